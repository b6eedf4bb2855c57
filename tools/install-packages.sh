#!/usr/bin/env bash
# Installs the given Debian packages, asking apt only for those that are
# missing. apt's package lists are refreshed once, before the first install,
# unless the caller already did so and says so with VEXA_APT_UPDATED=1.
# Run as root (or with sudo).
# Usage: tools/install-packages.sh PACKAGE...
set -euo pipefail

missing=()
for pkg in "$@"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
[ "${VEXA_APT_UPDATED:-0}" = 1 ] || $SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
