#!/usr/bin/env bash
# Installs what the fuzz targets need besides tools/install-deps.sh: clang 14
# with its libFuzzer and sanitizer runtimes, and llvm-symbolizer so that
# reports name files and lines. Asks apt only when something is missing.
set -euo pipefail

packages=(clang-14 libclang-rt-14-dev llvm-14)

missing=()
for pkg in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
