#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ (CMake preset "asan") and runs every test there.
#
# Every report fails the run: the sanitizers stop the process at the first
# one, and they write it to build-asan/sanitizer-reports/ rather than to the
# terminal, so that a report from a process whose exit status no test looks
# at (a vexa-cli run started by a test) is not lost. The reports are printed
# at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/configure.sh asan
cmake --build --preset asan -j"$(nproc)"

reports=build-asan/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
status=0
ctest --preset asan -j"$(nproc)" || status=$?
if compgen -G "$reports/*" >/dev/null; then
  for report in "$reports"/*; do
    echo "==== sanitizer report $report" >&2
    cat "$report" >&2
  done
  echo "test-sanitizers.sh: sanitizer reports found (see above)" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "test-sanitizers.sh: every test passed with no sanitizer report"
exit "$status"
