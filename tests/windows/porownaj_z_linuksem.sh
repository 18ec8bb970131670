#!/usr/bin/env bash
# Runs the Linux kresto-cli and the Windows kresto-cli.exe (under Wine) on the same sceneries
# and compares what they write, byte for byte: latarnie.scm, lista_inc.txt, the report and
# the plans of the lamp run, and the CSV of the check.
#   porownaj_z_linuksem.sh LINUX_CLI WINDOWS_CLI WORK_FOLDER SOURCE_FOLDER
# The cases: the demo (with a folder whose name Windows-1250 cannot hold, which nothing names),
# a scenery on the rounding and clearance boundaries (granice.sh), and the bench sceneries S
# and M when bench/run has generated them.
#
# Each system reads the scenery with its file names stored as its disk holds them: Wine shows
# a Linux disk's UTF-8 names as the letters they spell, and cannot show a name stored as
# Windows-1250 bytes, so the Windows build reads the scenery as it is; the Linux build reads a
# copy whose names are stored as the Windows-1250 bytes that the scenery texts spell, so that
# it finds each file as spelled, as Windows does (a name Windows-1250 cannot hold stays).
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
cp -a "$zrodla/demo" "$praca/demo_scenerie"
mkdir -p "$praca/demo_scenerie/Scenery/obiekty/Москва"
printf '// budynek\r\n' >"$praca/demo_scenerie/Scenery/obiekty/Москва/dom.inc"
dodaj demo "$praca/demo_scenerie" "$zrodla/demo/kresto.ini" brzozowo.scn zielona_dolina.scn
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

# The simulator folder for the Linux build: a copy with its names in Windows-1250 bytes, or the
# folder itself when every name is ASCII.
dla_linuksa() {
  local zrodlo=$1 kopia=$2
  if [ -z "$(LC_ALL=C find "$zrodlo" -name '*[! -~]*' -print -quit)" ]; then
    echo "$zrodlo"
    return
  fi
  rm -rf "$kopia"
  cp -a "$zrodlo" "$kopia"
  local sciezka nazwa bajty
  # The deepest first, so that a folder is renamed after everything in it.
  while IFS= read -r -d '' sciezka; do
    nazwa=$(basename "$sciezka")
    if bajty=$(printf '%s' "$nazwa" | iconv -f UTF-8 -t CP1250 2>/dev/null); then
      mv "$sciezka" "$(dirname "$sciezka")/$bajty"
    fi
  done < <(LC_ALL=C find "$kopia" -depth -name '*[! -~]*' -print0)
  echo "$kopia"
}

bledy=0
for p in "${przypadki[@]}"; do
  read -r nazwa symulator szablon sceny <<<"$p"
  for system in linux windows; do
    d="$praca/$nazwa/$system"
    mkdir -p "$d"
    if [ $system = linux ]; then
      ini "$szablon" "$(dla_linuksa "$symulator" "$praca/$nazwa/symulator_linuksa")" "$d/kresto.ini"
      program=("$linux")
      folder=$d
    else
      # Wine sees this machine's root as drive Z:.
      ini "$szablon" "Z:${symulator//\//\\}" "$d/kresto.ini"
      # Wine reads the command line's bytes in the locale's character set; the names are UTF-8.
      program=(env LC_ALL=C.UTF-8 "$wine_run" "$windows")
      folder="Z:${d//\//\\}"
    fi
    # shellcheck disable=SC2086
    "${program[@]}" lamps --program-dir "$folder" --quiet --report "$folder/raport_łąka.csv" \
      --plan "$folder/plan_łąka.svg" \
      $sceny >"$d/lamps.out" 2>&1 || echo "rc=$?" >>"$d/lamps.out"
    # shellcheck disable=SC2086
    "${program[@]}" listing --program-dir "$folder" --quiet $sceny >"$d/listing.out" 2>&1 || echo "rc=$?" >>"$d/listing.out"
    # shellcheck disable=SC2086
    "${program[@]}" check --program-dir "$folder" --format csv $sceny >"$d/check.csv" 2>"$d/check.out" || echo "rc=$?" >>"$d/check.out"
  done
  # What the builds wrote: the run's files, the report and the plans, the check's CSV.
  mapfile -t wyniki < <( (
    printf '%s\n' latarnie.scm lista_inc.txt check.csv
    ls "$praca/$nazwa/linux" "$praca/$nazwa/windows"
  ) | grep -v -e '\.out$' -e '^kresto\.ini$' -e '^$' -e ':$' | sort -u)
  for plik in "${wyniki[@]}"; do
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
  for polecenie in lamps listing check; do
    if ! cmp -s "$praca/$nazwa/linux/$polecenie.out" "$praca/$nazwa/windows/$polecenie.out"; then
      echo "$nazwa $polecenie: the messages differ"
      diff "$praca/$nazwa/linux/$polecenie.out" <(tr -d '\r' <"$praca/$nazwa/windows/$polecenie.out") | head -5 || true
      bledy=$((bledy + 1))
    fi
  done
done
[ $bledy -eq 0 ] || { echo "$bledy differences"; exit 1; }
echo "The Linux and the Windows build write the same bytes."
