#!/usr/bin/env bash
# Die Tests auf einem echten Schreibtisch: das Programm unter Xvfb mit openbox,
# einem eigenen Sitzungsbus und dem AT-SPI-Bus, bedient mit echten Tasten ueber
# den X-Server und gelesen wie von einem Bildschirmleser, dann gehoert mit dem
# Bildschirmleser Orca, zuletzt derselbe Weg auf einem Wayland-Schreibtisch (sway).
# Startet und stoppt alles selbst. Aufruf: bash skripte/desktoptest.sh [PROGRAMM [FALL ...]]
# (FALL "wayland": nur der Wayland-Teil)
set -euo pipefail
cd "$(dirname "$0")/.."
bash skripte/pakete.sh xvfb openbox dbus at-spi2-core python3-pyatspi python3-dbus \
    python3-gi xdotool x11-utils imagemagick qt6-gtk-platformtheme orca speech-dispatcher \
    sway qt6-wayland gcc pkg-config libwayland-dev libxkbcommon-dev xkb-data
programm=${1:-build-test/src/paukaro}
[ $# -gt 0 ] && shift
# Faelle mit Namen: nur die, in dem Teil, der sie kennt.
faelle=("$@")
desktop=() leser=()
wayland=0
for f in "${faelle[@]}"; do
    if [ "$f" = wayland ]; then wayland=1; continue; fi
    if grep -q "^def $f(" tests/desktop/bildschirmleser.py; then leser+=("$f"); else desktop+=("$f"); fi
done
status=0
if [ ${#faelle[@]} -eq 0 ] || [ ${#desktop[@]} -gt 0 ]; then
    timeout 600 dbus-run-session -- /usr/bin/python3 tests/desktop/desktoptest.py "$programm" \
        "${desktop[@]}" || status=$?
fi
# Dasselbe Programm, gehoert mit dem Bildschirmleser Orca.
if [ ${#faelle[@]} -eq 0 ] || [ ${#leser[@]} -gt 0 ]; then
    timeout 600 dbus-run-session -- /usr/bin/python3 tests/desktop/bildschirmleser.py "$programm" \
        "${leser[@]}" || status=$?
fi
# Wayland: die virtuelle Tastatur und der Zeiger, gebaut aus den Protokollen.
if [ ${#faelle[@]} -eq 0 ] || [ $wayland -eq 1 ]; then
    eingabe=$(mktemp -d /tmp/paukaro-eingabe-XXXXXX)
    chmod 755 "$eingabe"
    quelle=tests/desktop/wayland
    wayland-scanner client-header $quelle/virtuelle-tastatur.xml "$eingabe/virtual-keyboard-client.h"
    wayland-scanner private-code $quelle/virtuelle-tastatur.xml "$eingabe/virtual-keyboard.c"
    wayland-scanner client-header $quelle/virtueller-zeiger.xml "$eingabe/virtual-pointer-client.h"
    wayland-scanner private-code $quelle/virtueller-zeiger.xml "$eingabe/virtual-pointer.c"
    # shellcheck disable=SC2046
    cc -O1 -Wall -Werror -o "$eingabe/eingabe" -I"$eingabe" $quelle/eingabe.c \
        "$eingabe/virtual-keyboard.c" "$eingabe/virtual-pointer.c" \
        $(pkg-config --cflags --libs wayland-client xkbcommon)
    timeout 180 /usr/bin/python3 tests/desktop/wayland.py "$programm" "$eingabe/eingabe" || status=$?
    rm -rf "$eingabe"
fi
exit $status
