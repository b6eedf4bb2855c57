#!/usr/bin/env bash
# Configures and builds Vexa in build/ (CMake preset "default": release,
# warnings on).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/configure.sh default
cmake --build --preset default -j"$(nproc)"
