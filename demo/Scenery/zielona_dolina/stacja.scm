// Stacja: dworzec (bez latarni w konfiguracji), magazyn przy torze bocznym, peron
include budynki/dworzec.inc tynk_cegla.bmp 0 0.3 -25 0 end
include budynki/magazyn.inc blacha_szara.bmp 150 0.2 -22 0 end
node -1 0 peron_1 model -60 0.0 -8 0 stacja/peron.t3d beton.bmp
node -1 0 lawka_1 model 10 0.3 -12 0 stacja/lawka.t3d none
//include budynki/magazyn.inc blacha_szara.bmp 400 0.2 -22 0 end
