#!/usr/bin/env bash
# Installs what is missing, builds Vexa and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
# The preset runs the dialog's tests offscreen and shows a failure's output.
ctest --preset default -j"$(nproc)"
