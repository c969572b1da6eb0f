#!/usr/bin/env bash
# Das Paket, wie ein Benutzer es bekommt: bauen (skripte/paket.sh), mit apt-get
# installieren, als gewoehnlicher Benutzer unter Xvfb benutzen
# (tests/desktop/pakettest.py), wieder entfernen und pruefen, dass nichts davon
# ausserhalb der Dateien des Benutzers bleibt. Braucht root (oder sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
bash skripte/paket.sh
bash skripte/pakete.sh xvfb openbox dbus python3-dbus xdotool x11-utils
als_root=()
[ "$(id -u)" -eq 0 ] || als_root=(sudo)
deb=$(ls paket/paukaro_*.deb)
DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y -q "./$deb"
dateien=$(dpkg -L paukaro | while read -r f; do [ -f "$f" ] && echo "$f"; done)
status=0
timeout 180 dbus-run-session -- /usr/bin/python3 tests/desktop/pakettest.py || status=$?
DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get purge -y -q paukaro
for f in $dateien; do
    if [ -e "$f" ]; then echo "nach dem Entfernen noch da: $f" >&2; status=1; fi
done
if dpkg-query -W paukaro >/dev/null 2>&1; then echo "Paket noch installiert" >&2; status=1; fi
exit $status
