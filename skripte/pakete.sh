#!/usr/bin/env bash
# Installiert fehlende Debian-Pakete (als root direkt, sonst mit sudo).
set -euo pipefail
pakete=(cmake g++ make qt6-base-dev qt6-translations-l10n libgl-dev fonts-dejavu-core fonts-liberation2 "$@")
fehlt=()
for p in "${pakete[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || fehlt+=("$p")
done
if [ ${#fehlt[@]} -gt 0 ]; then
    als_root=()
    [ "$(id -u)" -eq 0 ] || als_root=(sudo)
    echo "Installiere: ${fehlt[*]}"
    "${als_root[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y -q --no-install-recommends "${fehlt[@]}"
fi
