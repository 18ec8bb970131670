// Osiedle przy szlaku: dwa bloki i domy przy ulicy Lipowej
include budynki/blok_mieszkalny.inc tynk_bezowy.bmp -210 0.5 90 0 end
include budynki/blok_mieszkalny.inc tynk_bezowy.bmp -120 0.5 90 90 end
include budynki/dom_parterowy.inc tynk_bialy.bmp 300 0.1 60 90 end
include budynki/dom_parterowy.inc tynk_zolty.bmp 330 0.1 60 90 end
include budynki/dom_parterowy.inc tynk_bialy.bmp 360 0.1 60 90 end
// Lipa przed drugim domem: latarnia musi j¹ omin¹æ
node 500 0 lipa_1 model 337 0.1 52 0 drzewa/lipa.t3d none
