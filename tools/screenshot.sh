#!/usr/bin/env bash
# Remakes docs/screenshot.png: the dialog under Xvfb after the first puzzle
# of data/samples/sample.txt was typed in and analysed once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
puzzle=$(grep -v '^#' data/samples/sample.txt | head -n 1 | tr '0' '.')
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
# The dialog writes its solution record into the working directory.
(cd "$workdir" && xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
  "$OLDPWD/build/tests/dialog/vexa-screenshot" "$OLDPWD/docs/screenshot.png" "$puzzle")
