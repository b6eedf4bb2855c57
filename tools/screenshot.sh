#!/usr/bin/env bash
# Remakes docs/screenshot.png and docs/screenshot-en.png: the dialog under
# Xvfb, in Japanese and in English, after the first puzzle of
# data/samples/sample.txt was typed in and analysed once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
puzzle=$(grep -v '^#' data/samples/sample.txt | head -n 1 | tr '0' '.')
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
# The dialog writes its solution record into the working directory.
# The language follows the desktop's: Japanese with none set, English for en_US.
shoot() {
  (cd "$workdir" && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$1" \
    xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
    "$OLDPWD/build/tests/dialog/vexa-screenshot" "$OLDPWD/docs/$2" "$puzzle")
}
shoot C screenshot.png
shoot en_US.UTF-8 screenshot-en.png
