#!/usr/bin/env bash
# Die Tests auf einem echten Schreibtisch: das Programm unter Xvfb mit openbox,
# einem eigenen Sitzungsbus und dem AT-SPI-Bus, bedient mit echten Tasten ueber
# den X-Server und gelesen wie von einem Bildschirmleser. Startet und stoppt
# alles selbst. Aufruf: bash skripte/desktoptest.sh [PROGRAMM [FALL ...]]
set -euo pipefail
cd "$(dirname "$0")/.."
bash skripte/pakete.sh xvfb openbox dbus at-spi2-core python3-pyatspi python3-dbus \
    python3-gi xdotool x11-utils imagemagick qt6-gtk-platformtheme
programm=${1:-build-test/src/paukaro}
[ $# -gt 0 ] && shift
exec timeout 600 dbus-run-session -- /usr/bin/python3 tests/desktop/desktoptest.py "$programm" "$@"
