#!/usr/bin/env bash
# The Windows kresto-cli.exe (under Wine) with links in its program folder where it writes its
# own files: Linux symbolic links, which Wine follows without showing a reparse point, and hard
# links. Each run must fail with its message, name the file, and leave every other file as it
# was: the file linked to, the scenery, and the place a dangling link leads to. A program folder
# whose name Windows-1250 cannot hold is refused before anything runs.
#   folder_programu.sh WINDOWS_CLI WORK_FOLDER SOURCE_FOLDER
set -euo pipefail
windows=$1 praca=$2
zrodla=$(cd "$3" && pwd)
wine_run="$zrodla/cmake/wine-run"
rm -rf "$praca"
mkdir -p "$praca"
praca=$(cd "$praca" && pwd)

# Wine sees this machine's root as drive Z:.
z() { printf 'Z:%s' "${1//\//\\}"; }

# A fresh program folder beside a fresh copy of the demo and a file of somebody else's.
przygotuj() {
  rm -rf "$praca/sim" "$praca/p" "$praca/cudzy.scm" "$praca/brak.scm"
  cp -a "$zrodla/demo" "$praca/sim"
  mkdir -p "$praca/p"
  FOLDER=$(z "$praca/sim") awk 'BEGIN { RS = "\r\n"; ORS = "\r\n" } { if (poprzedni == "[Sciezka dostepu]") $0 = ENVIRON["FOLDER"]; poprzedni = $0; print }' \
    "$zrodla/demo/kresto.ini" >"$praca/p/kresto.ini"
  printf 'include cudzy.inc end\r\n' >"$praca/cudzy.scm"
}

# Every file outside the program folder, with its bytes.
stan() {
  (cd "$praca" && find sim cudzy.scm -type f -exec sha256sum {} + | sort)
  if [ -e "$praca/brak.scm" ]; then echo "brak.scm made"; fi
}

uruchom() {
  local polecenie=$1 folder=${2:-$praca/p}
  # Wine reads the command line's bytes in the locale's character set; the names are UTF-8.
  LC_ALL=C.UTF-8 "$wine_run" "$windows" "$polecenie" --program-dir "$(z "$folder")" --quiet zielona_dolina.scn \
    brzozowo.scn >"$praca/wyjscie" 2>&1
}

bledy=0
zle() {
  echo "$1: $2"
  sed 's/^/    /' "$praca/wyjscie"
  bledy=$((bledy + 1))
}

# Without a link both runs end well: what follows fails because of the links alone.
for polecenie in lamps listing; do
  przygotuj
  if ! uruchom $polecenie; then zle "no link, $polecenie" "the run failed"; fi
done

# A program folder whose name Windows-1250 cannot hold has no program text: a text made of its
# UTF-8 bytes would name another folder. It is refused before anything runs.
przygotuj
mkdir "$praca/Москва"
cp "$praca/p/kresto.ini" "$praca/Москва/"
kod=0
uruchom lamps "$praca/Москва" || kod=$?
if [ $kod -ne 2 ] || ! grep -q "program folder '.*Москва' has a letter outside Windows-1250" "$praca/wyjscie"; then
  zle "program folder outside Windows-1250" "exit status $kod"
elif [ "$(ls "$praca/Москва")" != kresto.ini ]; then
  zle "program folder outside Windows-1250" "a file was written"
else
  echo "program folder outside Windows-1250: refused"
fi
rm -rf "$praca/Москва"

# NAME FILE KIND COMMAND: KIND is where the link leads, or "hard" for a second name.
przypadki=(
  "latarnie_to_another_file latarnie.scm ../cudzy.scm lamps"
  "latarnie_to_the_scenery latarnie.scm ../sim/Scenery/zielona_dolina.scn lamps"
  "latarnie_hard latarnie.scm hard lamps"
  "objects_to_the_scenery aaa.aaa ../sim/Scenery/zielona_dolina.scn lamps"
  "objects_to_a_folder aaa.aaa ../sim/Scenery/zielona_dolina lamps"
  "objects_hard aaa.aaa hard lamps"
  "cells_to_another_file aaa.aab ../cudzy.scm lamps"
  "cells_dangling aaa.aab ../brak.scm lamps"
  "list_to_another_file lista_inc.txt ../cudzy.scm listing"
  "list_dangling lista_inc.txt ../brak.scm listing"
  "list_hard lista_inc.txt hard listing"
)
for p in "${przypadki[@]}"; do
  read -r nazwa plik cel polecenie <<<"$p"
  przygotuj
  if [ "$cel" = hard ]; then
    ln "$praca/cudzy.scm" "$praca/p/$plik"
  else
    ln -s "$cel" "$praca/p/$plik"
  fi
  przed=$(stan)
  kod=0
  uruchom "$polecenie" || kod=$?
  if [ $kod -ne 1 ]; then
    zle "$nazwa" "exit status $kod, not 1"
  elif ! grep -q "p\\\\$plik: [a-zA-Z]*: " "$praca/wyjscie"; then
    zle "$nazwa" "the message does not name $plik and why"
  elif [ "$(stan)" != "$przed" ]; then
    zle "$nazwa" "a file outside the program folder changed"
  elif [ "$cel" = hard ] && [ "$(stat -c %h "$praca/p/$plik")" != 2 ]; then
    zle "$nazwa" "the second name is gone"
  elif [ "$cel" != hard ] && [ ! -L "$praca/p/$plik" ]; then
    zle "$nazwa" "the link is gone"
  else
    echo "$nazwa: refused, nothing else touched"
  fi
done
[ $bledy -eq 0 ] || { echo "$bledy failures"; exit 1; }
echo "No link in the program folder was written, cut or deleted through."
