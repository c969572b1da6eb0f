#!/usr/bin/env bash
# Die Tests auf einem echten Schreibtisch: das Programm unter Xvfb mit openbox,
# einem eigenen Sitzungsbus und dem AT-SPI-Bus, bedient mit echten Tasten ueber
# den X-Server und gelesen wie von einem Bildschirmleser, dann gehoert mit dem
# Bildschirmleser Orca. Startet und stoppt
# alles selbst. Aufruf: bash skripte/desktoptest.sh [PROGRAMM [FALL ...]]
set -euo pipefail
cd "$(dirname "$0")/.."
bash skripte/pakete.sh xvfb openbox dbus at-spi2-core python3-pyatspi python3-dbus \
    python3-gi xdotool x11-utils imagemagick qt6-gtk-platformtheme orca speech-dispatcher
programm=${1:-build-test/src/paukaro}
[ $# -gt 0 ] && shift
# Faelle mit Namen: nur die, in dem Teil, der sie kennt.
faelle=("$@")
desktop=() leser=()
for f in "${faelle[@]}"; do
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
exit $status
