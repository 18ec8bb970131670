#!/usr/bin/env bash
# An installed kresto-cli takes the user's data folder as its program folder: installed into a
# prefix of its own, it makes $XDG_DATA_HOME/kresto (by default ~/.local/share/kresto) with a
# copy of the example kresto.ini on its first start, keeps an edited copy afterwards, and a
# build folder's program stays portable.
#   program_zainstalowany.sh BUILD_FOLDER WORK_FOLDER
set -euo pipefail
build=$1 praca=$2
rm -rf "$praca"
mkdir -p "$praca"
cmake --install "$build" --prefix "$praca/usr" --component Unspecified >/dev/null
cli="$praca/usr/bin/kresto-cli"
przyklad="$praca/usr/share/kresto/kresto.ini"
[ -x "$cli" ] && [ -f "$przyklad" ] || { echo "not installed: $cli, $przyklad"; exit 1; }

blad() { echo "FAIL: $*"; exit 1; }
# The example names a simulator folder that is not there: the run ends as not configured.
XDG_DATA_HOME="$praca/xdg" "$cli" listing x.scn >/dev/null 2>&1 && blad "exit 0 without a configuration"
cmp -s "$przyklad" "$praca/xdg/kresto/kresto.ini" || blad "no copy of the example in \$XDG_DATA_HOME/kresto"
# The outputs go there too: a simulator folder named in the copy is used.
mkdir -p "$praca/sym/Scenery"
printf 'include a.inc 1 0 1 0 end\r\n' >"$praca/sym/Scenery/s.scn"
printf '// a\r\n' >"$praca/sym/Scenery/a.inc"
FOLDER="$praca/sym" awk 'BEGIN { RS = "\r\n"; ORS = "\r\n" } { if (p == "[Sciezka dostepu]") $0 = ENVIRON["FOLDER"]; p = $0; print }' \
  "$przyklad" >"$praca/xdg/kresto/kresto.ini"
XDG_DATA_HOME="$praca/xdg" "$cli" listing -q s.scn || blad "the listing failed in the data folder"
[ "$(cat "$praca/xdg/kresto/lista_inc.txt")" = $'a.inc\r' ] || blad "no lista_inc.txt in the data folder"
# Without XDG_DATA_HOME: ~/.local/share/kresto.
env -u XDG_DATA_HOME HOME="$praca/dom" "$cli" listing x.scn >/dev/null 2>&1 || true
cmp -s "$przyklad" "$praca/dom/.local/share/kresto/kresto.ini" || blad "no copy in ~/.local/share/kresto"
# The user's own configuration stays.
printf 'moja\r\n' >"$praca/xdg/kresto/kresto.ini"
XDG_DATA_HOME="$praca/xdg" "$cli" listing x.scn >/dev/null 2>&1 || true
[ "$(cat "$praca/xdg/kresto/kresto.ini")" = $'moja\r' ] || blad "the user's kresto.ini was replaced"
# A program beside its own kresto.ini is portable, installed or not.
cp "$przyklad" "$praca/usr/bin/kresto.ini"
XDG_DATA_HOME="$praca/inne" "$cli" listing x.scn >/dev/null 2>&1 || true
[ ! -e "$praca/inne" ] || blad "a program with kresto.ini beside it used the data folder"
echo "installed program folder: ok"
