#!/usr/bin/env bash
# Prueft das Format, baut Paukaro mit Warnungen als Fehlern und fuehrt alle Tests aus,
# dann die Tests auf dem echten Schreibtisch (Xvfb, openbox, AT-SPI, Orca, Wayland),
# das Debian-Paket (gebaut, geprueft, installiert, benutzt, entfernt),
# danach dieselben Tests in einem Build mit AddressSanitizer und UBSan,
# zuletzt jedes Fuzz-Ziel 30 Sekunden lang.
set -euo pipefail
cd "$(dirname "$0")/.."
bash skripte/pakete.sh
bash skripte/format.sh

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DPAUKARO_WERROR=ON
cmake --build build-test -j2
ctest --test-dir build-test --output-on-failure -j2
bash skripte/desktoptest.sh build-test/src/paukaro
bash skripte/pakettest.sh

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPAUKARO_WERROR=ON -DPAUKARO_SANITIZE=ON
cmake --build build-asan -j2
ctest --test-dir build-asan --output-on-failure -j2

bash skripte/fuzzen.sh 30
