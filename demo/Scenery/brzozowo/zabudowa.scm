// Zabudowa Brzozowa: dom przy przystanku i blok za przejazdem
include budynki/dom_parterowy.inc tynk_bialy.bmp 1050 0.2 -30 270 end
include budynki/blok_mieszkalny.inc tynk_bezowy.bmp 1200 0.4 -70 90 end
node -1 0 wiata model 1060 0.2 -8 0 przystanek/wiata.t3d none
