// Szlak przez Brzozowo
node -1 0 br_szlak_01 track normal 200 1.435 0.2 0.15 25 0 flat vis
szyny/szyna_stara.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
800 0 0 0
0 0 0
0 0 0
1000 0 0 0
0 0 0
endtrack
node -1 0 br_szlak_02 track normal 200 1.435 0.2 0.15 25 0 flat vis
szyny/szyna_stara.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
1000 0 0 0
0 0 0
0 0 0
1200 0 0 0
0 0 0
endtrack
node -1 0 br_szlak_03 track normal 200 1.435 0.2 0.15 25 0 flat vis
szyny/szyna_stara.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
1200 0 0 0
0 0 0
0 0 0
1400 0 0 0
0 0 0
endtrack
node -1 0 br_szlak_04 track normal 200 1.435 0.2 0.15 25 0 flat vis
szyny/szyna_stara.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
1400 0 0 0
0 0 0
0 0 0
1600 0 0 0
0 0 0
endtrack
