// Teren wspólny obu scenerii: drzewa i krzewy
node 1000 0 sosna_01 model -450 0 150 0 drzewa/sosna.t3d none
node 1000 0 sosna_02 model 620 0 -140 0 drzewa/sosna.t3d none
include wspolne/krzew.inc 700 0 180 0 end
include wspolne/krzew.inc 1400 0 -160 30 end
