#!/usr/bin/env bash
# Baut Paukaro und startet es.
set -euo pipefail
cd "$(dirname "$0")/.."
bash skripte/pakete.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j2 --target paukaro
exec ./build/src/paukaro
