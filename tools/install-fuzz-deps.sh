#!/usr/bin/env bash
# Installs what the fuzz targets need besides tools/install-deps.sh: clang 14
# with its libFuzzer and sanitizer runtimes, and llvm-symbolizer so that
# reports name files and lines. Asks apt only when something is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh clang-14 libclang-rt-14-dev llvm-14
