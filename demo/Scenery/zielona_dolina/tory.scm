// Tory stacji Zielona Dolina: tor g³ówny co 200 m, tor boczny przy magazynie
node -1 0 zd_glowny_01 track normal 200 1.435 0.2 0.15 25 0 flat vis
szyny/szyna_stara.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
-800 0 0 0
0 0 0
0 0 0
-600 0 0 0
0 0 0
endtrack
node -1 0 zd_glowny_02 track normal 200 1.435 0.2 0.15 25 0 flat vis
szyny/szyna_stara.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
-600 0 0 0
0 0 0
0 0 0
-400 0 0 0
0 0 0
endtrack
node -1 0 zd_glowny_03 track normal 200 1.435 0.2 0.15 25 0 flat vis
szyny/szyna_stara.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
-400 0 0 0
0 0 0
0 0 0
-200 0 0 0
0 0 0
endtrack
node -1 0 zd_glowny_04 track normal 200 1.435 0.2 0.15 25 0 flat vis
szyny/szyna_stara.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
-200 0 0 0
0 0 0
0 0 0
0 0 0 0
0 0 0
endtrack
node -1 0 zd_glowny_05 track normal 200 1.435 0.2 0.15 25 0 flat vis
szyny/szyna_stara.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
0 0 0 0
0 0 0
0 0 0
200 0 0 0
0 0 0
endtrack
node -1 0 zd_glowny_06 track normal 200 1.435 0.2 0.15 25 0 flat vis
szyny/szyna_stara.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
200 0 0 0
0 0 0
0 0 0
400 0 0 0
0 0 0
endtrack
node -1 0 zd_glowny_07 track normal 200 1.435 0.2 0.15 25 0 flat vis
szyny/szyna_stara.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
400 0 0 0
0 0 0
0 0 0
600 0 0 0
0 0 0
endtrack
node -1 0 zd_glowny_08 track normal 200 1.435 0.2 0.15 25 0 flat vis
szyny/szyna_stara.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
600 0 0 0
0 0 0
0 0 0
800 0 0 0
0 0 0
endtrack

// Tor boczny (³adunkowy)
node -1 0 zd_boczny_1 track normal 180 1.435 0.2 0.15 25 0 flat vis
szyny/szyna_stara.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
60 0 -5 0
0 0 0
0 0 0
240 0 -5 0
0 0 0
endtrack
// Po³¹czenie niewidoczne (bez podsypki i szyn)
node -1 0 zd_laczenie track normal 20.6155 1.435 0.2 0.15 25 0 flat novis
240 0 -5 0
0 0 0
0 0 0
260 0 0 0
0 0 0
endtrack
