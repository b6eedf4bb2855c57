#!/usr/bin/env bash
# Checks that every C++ file of the repository matches .clang-format
# (Debian's clang-format, installed by tools/install-deps.sh). Prints the
# places that differ and exits 1 if any does; `clang-format -i FILE` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run --Werror
echo "check-format.sh: every C++ file matches .clang-format"
