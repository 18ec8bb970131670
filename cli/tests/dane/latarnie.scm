include obiekty/latarnia.inc latarnia_00001 lampa_鄴速a.bmp 107 1.2 205 90 0 end
include obiekty/latarnia.inc latarnia_00002 lampa_鄴速a.bmp 100 1.2 205 90 0 end
include obiekty/latarnia.inc latarnia_00003 lampa_鄴速a.bmp 90 1.2 205 90 0 end
include obiekty/latarnia.inc latarnia_00004 lampa_鄴速a.bmp 90 1.2 195 90 0 end
include obiekty/latarnia.inc latarnia_00005 lampa_鄴速a.bmp 100 1.2 195 90 0 end
include obiekty/latarnia.inc latarnia_00006 lampa_鄴速a.bmp 110 1.2 195 90 0 end
include obiekty/latarnia.inc latarnia_00007 lampa_鄴速a.bmp 275 0.2 105.5 270 0 end
include obiekty/latarnia.inc latarnia_00008 lampa_鄴速a.bmp 243 0.2 105.5 270 0 end
