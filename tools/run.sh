#!/usr/bin/env bash
# Installs what is missing, builds Vexa and runs it on the sample puzzle.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
exec build/src/vexa-cli --record build/kaito.txt data/samples/sample.txt "$@"
