#!/usr/bin/env bash
# Builds the sanitizer build (CMake preset "asan", build-asan/) and lets
# vexa-monkey drive the real dialog with random input for SECONDS (default
# 60). Any crash, broken check or sanitizer report fails the run.
#
#   tools/monkey.sh [SECONDS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
seed=${2:-$(date +%s)}
bash tools/install-deps.sh
bash tools/configure.sh asan >/dev/null
cmake --build --preset asan -j"$(nproc)" --target vexa-monkey

reports=build-asan/monkey-reports
rm -rf "$reports"
mkdir -p "$reports"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:log_path=$PWD/$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$PWD/$reports/ubsan"
status=0
build-asan/tests/monkey/vexa-monkey --seconds "$seconds" --seed "$seed" || status=$?
if compgen -G "$reports/*" >/dev/null; then
  cat "$reports"/* >&2
  echo "monkey.sh: sanitizer report (seed $seed)" >&2
  status=1
fi
[ "$status" -eq 0 ] || echo "monkey.sh: failed with status $status (seed $seed)" >&2
exit "$status"
