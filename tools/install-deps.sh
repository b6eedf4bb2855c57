#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Vexa need,
# asking apt only when something is missing. Run as root (or with sudo).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake make pkg-config
  libgtest-dev libcli11-dev
  nlohmann-json3-dev
  qt6-base-dev qt6-tools-dev qt6-l10n-tools
  qt6-translations-l10n
  xvfb xauth fonts-ipafont-gothic
  desktop-file-utils shared-mime-info libxml2-utils appstream
  clang-format
)
bash tools/install-packages.sh "${packages[@]}"
