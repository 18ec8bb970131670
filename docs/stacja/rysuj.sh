#!/usr/bin/env bash
# Draws the plan of the station scenery of docs/stacja with today's rules (kresto_przed.ini) and
# with every rule for real sceneries on (kresto_po.ini) into docs/stacja_przed.png and
# docs/stacja_po.png, and prints each run's lamp count and the findings of `kresto-cli check`.
#
#   docs/stacja/rysuj.sh [KRESTO-CLI]
#
# KRESTO-CLI defaults to build/demo/bin/kresto-cli, else build/test/bin/kresto-cli. The SVG is
# turned into a PNG by rsvg-convert, headless chromium or ImageMagick, whichever is installed
# (this script installs nothing). The runs use a program folder of their own, removed at the end.
set -euo pipefail

stacja="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$stacja/../.." && pwd)"

cli="${1:-}"
if [[ -z "$cli" ]]; then
    for c in "$repo/build/demo/bin/kresto-cli" "$repo/build/test/bin/kresto-cli"; do
        if [[ -x "$c" ]]; then
            cli="$c"
            break
        fi
    done
fi
if [[ -z "$cli" || ! -x "$cli" ]]; then
    echo "rysuj.sh: no kresto-cli found; build one or name it: docs/stacja/rysuj.sh PATH/kresto-cli" >&2
    exit 2
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# SVG to PNG at the drawing's own size.
na_png() {
    local svg="$1" png="$2" szer wys
    szer="$(grep -o -m1 'width="[0-9.]*"' "$svg" | head -1 | tr -dc '0-9.')"
    wys="$(grep -o -m1 'height="[0-9.]*"' "$svg" | head -1 | tr -dc '0-9.')"
    szer="${szer%.*}"
    wys="${wys%.*}"
    if command -v rsvg-convert >/dev/null 2>&1; then
        rsvg-convert -w "$szer" -h "$wys" -b white -o "$png" "$svg"
    elif command -v chromium >/dev/null 2>&1; then
        local sandbox=()
        [[ "$(id -u)" == 0 ]] && sandbox=(--no-sandbox)
        timeout 120 chromium --headless --disable-gpu --no-first-run --disable-background-networking \
            --disable-component-update --disable-sync --hide-scrollbars --force-device-scale-factor=1 \
            "${sandbox[@]}" --user-data-dir="$tmp/profil" --screenshot="$png" \
            --window-size="$szer,$wys" "file://$svg" >/dev/null 2>&1
    elif command -v magick >/dev/null 2>&1; then
        magick -background white "$svg" "$png"
    elif command -v convert >/dev/null 2>&1; then
        convert -background white "$svg" "$png"
    else
        echo "rysuj.sh: neither rsvg-convert, chromium nor ImageMagick is installed; the plan stays $svg" >&2
        return 1
    fi
}

echo "kresto-cli: $cli"
for wariant in przed po; do
    prog="$tmp/$wariant"
    mkdir -p "$prog"
    # The configuration as written, but for the line after [Sciezka dostepu]: this folder.
    awk -v sciezka="$stacja" '
        BEGIN { RS = "\r\n"; ORS = "\r\n" }
        zamien { print sciezka; zamien = 0; next }
        /^\[Sciezka dostepu\]/ { zamien = 1 }
        { print }
    ' "$stacja/kresto_$wariant.ini" >"$prog/kresto.ini"

    echo
    echo "== kresto_$wariant.ini"
    status=0
    "$cli" lamps --program-dir "$prog" --quiet --plan "$prog/plan.svg" --report "$prog/raport.csv" \
        stacja.scn || status=$?
    lampy=0
    [[ -f "$prog/latarnie.scm" ]] && lampy="$(grep -c . "$prog/latarnie.scm" || true)"
    echo "lamps: $lampy (exit status $status)"
    # The report's outcome column, counted.
    if [[ -f "$prog/raport.csv" ]]; then
        awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "outcome") k = i; next }
                 k { n[$k]++ } END { for (o in n) printf "  %d buildings: %s\n", n[o], o }' \
            "$prog/raport.csv" | sort -k3
    fi
    echo "check:"
    "$cli" check --program-dir "$prog" --quiet stacja.scn | sed 's/^/  /' || true

    if na_png "$prog/plan.svg" "$prog/plan.png"; then
        cp "$prog/plan.png" "$repo/docs/stacja_$wariant.png"
        echo "plan: docs/stacja_$wariant.png"
    fi
done
