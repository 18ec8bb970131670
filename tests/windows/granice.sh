#!/usr/bin/env bash
# Writes a scenery whose lamps sit on the rounding and clearance boundaries: a building at every
# whole degree (and at the halves between), heights that give every form of the lamp line's
# numbers, and obstacles at exactly the least distance from where lamps are tried.
#   granice.sh FOLDER   (FOLDER/kresto.ini names SYMULATOR as its simulator folder)
set -euo pipefail
out=$1
scen="$out/symulator/Scenery"
mkdir -p "$scen/budynki" "$scen/latarnie"
printf '// budynek\r\n' >"$scen/budynki/dom.inc"
printf '// budynek\r\n' >"$scen/budynki/blok.inc"
printf '// budynek\r\n' >"$scen/budynki/cien.inc"
printf '// latarnia\r\n' >"$scen/latarnie/l.inc"
awk 'BEGIN {
  ORS = "\r\n"
  # A straight track along x under every building, in pieces of 200.
  for (x = -400; x < 19000; x += 200) {
    print "node -1 0 t" x " track normal 200 1.435 0.2 0.15 25 0 flat vis"
    print "szyna.bmp 4 podsypka.bmp 0.2 0.5 1.1"
    print x " 0 0 0"; print "0 0 0"; print "0 0 0"; print (x + 200) " 0 0 0"; print "0 0 0"
    print "endtrack"
  }
  split("0 -0.1 0.00001 -0.00001 123456789012345.6 1000000000000000 12345678901234567 0.3 -0.35 0.33333333333333333 -0.099999 99999.995 0.000099 -4512.25", z, " ")
  n = 0
  for (k = 0; k < 720; ++k) {
    kat = k % 2 ? (k - 1) / 2 + 0.5 : k / 2
    x = 25 * k + 0.005 * (k % 3)
    y = (k % 2 ? -1 : 1) * (20 + 0.125 * (k % 5))
    h = z[k % 14 + 1]
    plik = k % 3 ? "budynki/dom.inc" : "budynki/BLOK.INC"
    print "include " plik " tex.bmp " x " " h " " y " " kat " end"
    # Obstacles 3-4-5 and 0.5 steps away from the building: lamp candidates move by 0.5.
    print "node -1 0 p" k " model " (x + 1.5) " 0 " (y + 2) " 0 a.t3d none"
    print "node -1 0 q" k " model " (x - 4) " 0 " (y + 7.5) " 0 a.t3d none"
    print "node -1 0 r" k " model " (x + 6) " 0 " (y - 4.5) " 0 a.t3d none"
  }
  # At 247 degrees the cosine of the C libraries differs in its last bit; this building puts
  # its first lamp where that bit decides the rounding to 0 or to 0.01.
  print "include budynki/cien.inc tex.bmp 4.3294390743144273 0 50 247 end"
}' >"$scen/granice.scm"
printf 'include granice.scm end\r\n' >"$scen/granice.scn"
printf '%s\r\n' \
  '[Sciezka dostepu]' 'SYMULATOR' '' \
  '[Uwzgledniany obszar scenerii]' '-1000000 1000000 -1000000 1000000' '' \
  '[Includ latarni]' 'latarnie/l.inc' '' \
  '[Skladnia includu]' 'n x z y r 0 t' '' \
  '[Kat doliczany]' '0.05' '' \
  '[Doliczana wspolrzedna wysokosciowa]' '0.1' '' \
  '[Tekstura]' 'none' '' \
  '[Minimalna odleglosc latarnia inne obiekty]' '2.5' '' \
  '[Maksymalny czas]' '5' '' \
  '[Includy budynkow]' 'budynki/dom.inc 90 12 9 3 5 1' 'budynki/blok.inc 0 14.5 7.25 2.5 4 2' 'budynki/cien.inc 0 8 4 2 2 2' >"$out/kresto.ini"
