#!/usr/bin/env bash
# Baut die Fuzz-Ziele mit clang und libFuzzer und laesst jedes eine feste Zeit
# laufen, ausgehend von seinem Korpus in tests/fuzz/korpus. Ein Absturz bricht ab;
# libFuzzer druckt dann den Reproduzierer (crash-...) und wo er liegt.
#   bash skripte/fuzzen.sh [Sekunden je Ziel, Vorgabe 30] [parallele Laeufe, Vorgabe 1]
set -euo pipefail
cd "$(dirname "$0")/.."
sekunden="${1:-30}"
laeufe="${2:-1}"
bash skripte/pakete.sh clang libclang-rt-14-dev

CXX=clang++ CC=clang cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAUKARO_FUZZ=ON >/dev/null
cmake --build build-fuzz -j2 --target fuzz_lektion_lesen fuzz_lektion_schreiben fuzz_einstellungen

projekt="$PWD"
arbeit="$(mktemp -d)"
trap 'rm -rf "$arbeit"' EXIT
for paar in lektion_lesen:lektion lektion_schreiben:schreiben einstellungen:einstellungen; do
    ziel="${paar%%:*}"
    woerter="${paar##*:}"
    # Neue Eingaben landen im Arbeitsordner, der Korpus im Projekt bleibt, wie er ist.
    mkdir -p "$arbeit/$ziel"
    echo "== fuzz_$ziel: $sekunden s, $laeufe Lauf/Laeufe"
    status=0
    # libFuzzer legt die Protokolle seiner Laeufe (fuzz-N.log) im aktuellen Ordner
    # ab: dort, im Arbeitsordner, und nicht im Projekt.
    (cd "$arbeit" && "$projekt"/build-fuzz/tests/fuzz/fuzz_"$ziel" -max_total_time="$sekunden" \
        -print_final_stats=1 -dict="$projekt"/tests/fuzz/"$woerter".dict \
        -artifact_prefix="$projekt/build-fuzz/" -jobs="$laeufe" -workers="$laeufe" \
        "$arbeit/$ziel" "$projekt"/tests/fuzz/korpus/"$ziel") >"$arbeit/$ziel.log" 2>&1 || status=$?
    grep -E "^(Done|stat::|==[0-9]+==|SUMMARY|artifact|Test unit|MS:|    #)" "$arbeit/$ziel.log" | head -n 40 || true
    if [ "$status" -ne 0 ]; then
        echo "fuzz_$ziel ist gescheitert (Status $status); Reproduzierer in build-fuzz/" >&2
        exit 1
    fi
done
echo "Fuzzen: 3 passed, 0 failed"
