// Tor szlakowy wzd³u¿ osi X
node -1 0 tor_1 track normal 300 1.435 0.2 0.15 25 0 flat vis
szyny/szyna.bmp 4 podsypka/tluczen.bmp 0.2 0.5 1.1
0 0 150 0
0 0 0
0 0 0
300 0 150 0
0 0 0
endtrack
