#!/usr/bin/env bash
# Prueft, dass jede C++-Datei so aussieht, wie .clang-format es will; mit --fix
# formatiert es sie. Dazu: der Kern der Plattform bindet nichts aus der Qt-Anbindung ein.
set -euo pipefail
cd "$(dirname "$0")/.."
bash skripte/pakete.sh clang-format
mapfile -t dateien < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${dateien[@]}"
else
    clang-format --dry-run --Werror "${dateien[@]}"
    echo "Format: ${#dateien[@]} Dateien wie .clang-format"
fi

# Die Schichten: der Kern der Plattform kennt nur Qt Core, nie die Qt-Anbindung.
if grep -rnE '#include ["<](plattform/qt/|Q(Widget|Application|Gui|Painter|Font|Icon)\b)' src/plattform/kern; then
    echo "Der Kern bindet die Qt-Anbindung ein (oben)." >&2
    exit 1
fi
