// Dworzec 4 m od toru 1, wiaty na peronie wyspowym miêdzy torem 1 a szlakiem
include budynki/dworzec.inc tynk_zolty.bmp -30 0.3 10 0 end
include	budynki/wiata_peronowa.inc	blacha.bmp	-80	0.8	-6.5	0	end
include budynki/wiata_peronowa.inc blacha.bmp -5 0.8 -6.5 0 end
node -1 0 lawka_1 model -60 0.8 -6.5 0 stacja/lawka.t3d none
node -1 0 kiosk model -8 0.3 30 90 stacja/kiosk.t3d none
