#!/usr/bin/env bash
# Installs what is missing, builds Vexa and opens its dialog. The solution
# record kaito.txt is written to the repository root (the working directory).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are empty)." >&2
  echo "Start it from a desktop session, or under Xvfb: xvfb-run -a bash tools/run.sh" >&2
  exit 1
fi
exec build/bin/vexa "$@"
