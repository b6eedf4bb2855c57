#!/usr/bin/env bash
# Configures the build of a CMake preset (CMakePresets.json): default,
# debug, asan, scalar or fuzz. With VEXA_WERROR=ON in the environment, as
# CI sets it, every warning is an error.
#
#   tools/configure.sh PRESET [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
shift
cmake --preset "$preset" -DVEXA_WERROR="${VEXA_WERROR:-OFF}" "$@"
