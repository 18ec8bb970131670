#!/usr/bin/env bash
# Runs the Linux kresto-cli and the Windows kresto-cli.exe (under Wine) on the same sceneries
# and compares what they write, byte for byte: latarnie.scm and lista_inc.txt.
#   porownaj_z_linuksem.sh LINUX_CLI WINDOWS_CLI WORK_FOLDER SOURCE_FOLDER
# The cases: the demo, a scenery on the rounding and clearance boundaries (granice.sh), and the
# bench sceneries S and M when bench/run has generated them.
set -euo pipefail
linux=$1 windows=$2 praca=$3
zrodla=$(cd "$4" && pwd)
wine_run="$zrodla/cmake/wine-run"
rm -rf "$praca"
mkdir -p "$praca"
praca=$(cd "$praca" && pwd)

# NAME SIMULATOR_FOLDER INI_TEMPLATE SCENERY...
przypadki=()
dodaj() { przypadki+=("$*"); }
dodaj demo "$zrodla/demo" "$zrodla/demo/kresto.ini" brzozowo.scn zielona_dolina.scn
"$zrodla/tests/windows/granice.sh" "$praca/granice"
dodaj granice "$praca/granice/symulator" "$praca/granice/kresto.ini" granice.scn
for b in S M; do
  if [ -f "$zrodla/bench/data/$b/kresto.ini" ] && [ -d "$zrodla/bench/data/$b/symulator" ]; then
    dodaj "bench_$b" "$zrodla/bench/data/$b/symulator" "$zrodla/bench/data/$b/kresto.ini" bench.scn
  fi
done

# Writes the template with its simulator folder line replaced.
ini() {
  # The folder through the environment: awk -v would take its backslashes as escapes.
  FOLDER="$2" awk 'BEGIN { RS = "\r\n"; ORS = "\r\n" } { if (poprzedni == "[Sciezka dostepu]") $0 = ENVIRON["FOLDER"]; poprzedni = $0; print }' "$1" >"$3"
}

bledy=0
for p in "${przypadki[@]}"; do
  read -r nazwa symulator szablon sceny <<<"$p"
  for system in linux windows; do
    d="$praca/$nazwa/$system"
    mkdir -p "$d"
    if [ $system = linux ]; then
      ini "$szablon" "$symulator" "$d/kresto.ini"
      program=("$linux")
      folder=$d
    else
      # Wine sees this machine's root as drive Z:.
      ini "$szablon" "Z:${symulator//\//\\}" "$d/kresto.ini"
      program=("$wine_run" "$windows")
      folder="Z:${d//\//\\}"
    fi
    for polecenie in lamps listing; do
      # shellcheck disable=SC2086
      "${program[@]}" $polecenie --program-dir "$folder" --quiet $sceny >"$d/$polecenie.out" 2>&1 || echo "rc=$?" >>"$d/$polecenie.out"
    done
  done
  for plik in latarnie.scm lista_inc.txt; do
    a="$praca/$nazwa/linux/$plik" b="$praca/$nazwa/windows/$plik"
    if [ ! -e "$a" ] && [ ! -e "$b" ]; then
      echo "$nazwa $plik: written by neither"
    elif cmp -s "$a" "$b"; then
      echo "$nazwa $plik: identical ($(wc -l <"$a") lines, sha256 $(sha256sum <"$a" | cut -c1-16))"
    else
      echo "$nazwa $plik: DIFFERENT"
      diff <(tr -d '\r' <"$a" 2>/dev/null) <(tr -d '\r' <"$b" 2>/dev/null) | head -5 || true
      bledy=$((bledy + 1))
    fi
  done
  for polecenie in lamps listing; do
    if ! cmp -s "$praca/$nazwa/linux/$polecenie.out" "$praca/$nazwa/windows/$polecenie.out"; then
      echo "$nazwa $polecenie: the messages differ"
      diff "$praca/$nazwa/linux/$polecenie.out" <(tr -d '\r' <"$praca/$nazwa/windows/$polecenie.out") | head -5 || true
      bledy=$((bledy + 1))
    fi
  done
done
[ $bledy -eq 0 ] || { echo "$bledy differences"; exit 1; }
echo "The Linux and the Windows build write the same bytes."
