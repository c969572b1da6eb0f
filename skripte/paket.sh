#!/usr/bin/env bash
# Baut das Debian-Paket (dpkg-buildpackage mit debhelper, aus debian/) aus einer
# sauberen Kopie des Quellbaums und prueft es mit lintian, desktop-file-validate
# und appstreamcli. Ergebnis: paket/paukaro_<Version>_<Architektur>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash skripte/pakete.sh debhelper dpkg-dev fakeroot lintian desktop-file-utils appstream
arbeit=$(mktemp -d /tmp/paukaro-paket-XXXXXX)
trap 'rm -rf "$arbeit"' EXIT
mkdir "$arbeit/paukaro"
git ls-files -z | xargs -0 tar -cf - | tar -xf - -C "$arbeit/paukaro"
(cd "$arbeit/paukaro" && DEB_BUILD_OPTIONS="parallel=2 nocheck" dpkg-buildpackage -b -us -uc)
mkdir -p paket
rm -f paket/paukaro_*.deb
cp "$arbeit"/paukaro_*.deb paket/
deb=$(ls paket/paukaro_*.deb)
# Die drei Pruefer; jeder Fehler bricht ab.
lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$deb"
desktop-file-validate src/anwendung/paukaro.desktop
appstreamcli validate --no-net src/anwendung/de.paukaro.Paukaro.metainfo.xml
echo "Paket: $deb"
