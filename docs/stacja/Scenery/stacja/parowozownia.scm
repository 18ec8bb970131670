// Parowozownia wachlarzowa: cztery segmenty wokó³ obrotnicy, ka¿dy w jej œrodku
include budynki/parowozownia_segment.inc cegla.bmp -290 0 70 0 end
include budynki/parowozownia_segment.inc cegla.bmp -290 0 70 90 end
include budynki/parowozownia_segment.inc cegla.bmp -290 0 70 180 end
include budynki/parowozownia_segment.inc cegla.bmp -290 0 70 270 end
node -1 0 obrotnica model -290 0 70 0 stacja/obrotnica.t3d none
