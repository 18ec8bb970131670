// Tory stacji: szlak (tor 2), tor przy dworcu (tor 1, koñczy siê koz³em pod dworcem), zwrotnica,
// ³uk do obrotnicy i tor niewidoczny pod miastem.
node -1 0 szlak_01 track normal 140 1.435 0.2 25 25 0 flat vis
szyny/szyna_nowa.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
-400 0 -13 0 //point 1
0 0 0 //control vector 1
0 0 0 //control vector 2
-260 0 -13 0 //point 2
0 //radius
endtrack
node -1 0 szlak_02 track normal 30 1.435 0.2 25 25 0 flat vis
szyny/szyna_nowa.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
-260 0 -13 0 //point 1
0 6.55651e-007 0 //control vector 1
0 6.55651e-007 0 //control vector 2
-230 0 -13 0 //point 2
0 //radius
endtrack
node -1 0 zw_1 track switch 40.3 1.435 0.2 25 25 0 flat vis
szyny/szyna_nowa.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
-230 0 -13 0	//point 1
0 0 0
0 0 0
-190 0 -13 0	//point 2
0 //radius
-230 0 -13 0	//point 3
13.4 0 0
-13.4 0 0
-190 0 0 0	//point 4
300 //radius
endtrack
node -1 0 szlak_04 track normal 90 1.435 0.2 25 25 0 flat vis
szyny/szyna_nowa.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
-190 0 -13 0 //point 1
0 6.55651e-007 0 //control vector 1
0 6.55651e-007 0 //control vector 2
-100 0 -13 0 //point 2
0 //radius
endtrack
node -1 0 szlak_05 track normal 100 1.435 0.2 25 25 0 flat vis
szyny/szyna_nowa.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
-100 0 -13 0 //point 1
0 0 0 //control vector 1
0 0 0 //control vector 2
0 0 -13 0 //point 2
0 //radius
endtrack
node -1 0 szlak_06 track normal 100 1.435 0.2 25 25 0 flat vis
szyny/szyna_nowa.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
0 0 -13 0 //point 1
0 6.55651e-007 0 //control vector 1
0 6.55651e-007 0 //control vector 2
100 0 -13 0 //point 2
0 //radius
endtrack
node -1 0 szlak_07 track normal 100 1.435 0.2 25 25 0 flat vis
szyny/szyna_nowa.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
100 0 -13 0 //point 1
0 0 0 //control vector 1
0 0 0 //control vector 2
200 0 -13 0 //point 2
0 //radius
endtrack
node	-1	0	tor1_01	track	normal	90	1.435	0.2	25	25	0	flat	vis
szyny/szyna_nowa.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
-190 0 0 0 //point 1
0 0 0 //control vector 1
0 0 0 //control vector 2
-100 0 0 0 //point 2
0 //radius
endtrack
node -1 0 tor1_02 track normal 60 1.435 0.2 25 25 0 flat vis
szyny/szyna_nowa.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
-100 0 0 0 //point 1
0.0 0.0 0.0 //control vector 1
0.0 0.0 0.0 //control vector 2
-40 0 0 0 //point 2
0 //radius
endtrack
// £uk do obrotnicy
node -1 0 luk_obrotnica track normal 80.2 1.435 0.2 25 25 0 flat vis
szyny/szyna_nowa.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
-260 0 -13 0 //point 1
0 0 30 //control vector 1
12 0 -12 //control vector 2
-281.5 0 61.5 0 //point 2
0 //radius
endtrack// Tor niewidoczny (œcie¿ka pomocnicza) przed kamienicami: nie liczy siê jako tor
node -1 0 pomocniczy track normal 120 1.435 0.2 25 25 0 flat unvis
0 0 83 0 //point 1
0 0 0
0 0 0
120 0 83 0 //point 2
0
endtrack
