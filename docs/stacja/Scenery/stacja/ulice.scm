// Ulica przez miasteczko (droga 8 m szerokoœci), na wschodzie skrêca na pó³noc
node -1 0 ul_kolejowa_1 track road 100 8 0.2 25 25 0 flat vis
droga/asfalt.bmp 4 droga/chodnik.bmp 0.2 0.5 1.1
-260 0 90 0 //point 1
0 0 0 //control vector 1
0 0 0 //control vector 2
-160 0 90 0 //point 2
0 //radius
endtrack
node -1 0 ul_kolejowa_2 track road 100 8 0.2 25 25 0 flat vis
droga/asfalt.bmp 4 droga/chodnik.bmp 0.2 0.5 1.1
-160 0 90 0
0 0 0
0 0 0
-60 0 90 0
0 //radius
endtrack
node -1 0 ul_kolejowa_3 track road 100 8 0.2 25 25 0 flat vis
droga/asfalt.bmp 4 droga/chodnik.bmp 0.2 0.5 1.1
-60 0 90 0
0 0 0
0 0 0
40 0 90 0
0 //radius
endtrack
node -1 0 ul_kolejowa_4 track road 80 8 0.2 25 25 0 flat vis
droga/asfalt.bmp 4 droga/chodnik.bmp 0.2 0.5 1.1
40 0 90 0
0 0 0
0 0 0
120 0 90 0
0 //radius
endtrack
node -1 0 ul_kolejowa_luk track road 76.3 8 0.2 25 25 0 flat vis
droga/asfalt.bmp 4 droga/chodnik.bmp 0.2 0.5 1.1
120 0 90 0 //point 1
30 0 0 //control vector 1
0 0 -30 //control vector 2
170 0 140 0 //point 2
0 //radius
endtrack
// Uliczka do dworca
node -1 0 ul_dworcowa track road 69 8 0.2 25 25 0 flat vis
droga/asfalt.bmp 4 droga/chodnik.bmp 0.2 0.5 1.1
-27 0 86 0 //point 1
0 0 0 //control vector 1
0 0 0 //control vector 2
-27 0 17 0 //point 2
0 //radius
endtrack
