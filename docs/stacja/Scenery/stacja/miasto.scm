// Miasteczko: kamienice przy ul. Kolejowej (po³udniowa pierzeja), bloki i domy z modeli
include budynki/kamienica.inc tynk_bialy.bmp -170 0.1 75 0 end
include;budynki/kamienica.inc;tynk_bialy.bmp;-110;0.1;75;0;end
// Kamienica wysuniêta 2 m przed pierzejê, za ni¹ lipa przy ulicyinclude budynki/kamienica.inc tynk_szary.bmp -131 0.1 77 0 end
node 1000 0 lipa_1 model -120 0 84 0 drzewa/lipa.t3d none
include budynki/kamienica.inc tynk_bialy.bmp 20 0.1 75 0 end
include budynki/kamienica.inc tynk_bialy.bmp 60 0.1 75 0 end
include budynki/kamienica.inc tynk_bialy.bmp 100 0.1 75 0 end
// Dwa bloki koniec w koniec, 2 m przerwy
include budynki/blok.inc beton.bmp -40 0.1 115 0 end
include budynki/blok.inc beton.bmp 2 0.1 115 0 end
// Domy wstawione jako modele
node -1 0 dom_m1 model 45 0.1 104 0 budynki/dom_miejski.t3d none
node -1 0 dom_m2 model 70	0.1	104	0	budynki/dom_miejski.t3d none
node -1 0 dom_m3 model 95 0.1 104 0 budynki/dom_miejski.t3d none
node 1000 0 lipa_2 model 130 0 60 0 drzewa/lipa.t3d none
