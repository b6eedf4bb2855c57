#!/usr/bin/env bash
# Builds the plain C++ paths of the engine and the driver, without their
# SSE2 twins (CMake preset "scalar", VEXA_VECTOR off, build-scalar/), and
# runs the engine's, the driver's and the fuzz corpora's tests there: both
# paths must give the same results. The dialog's tests are left to the
# other builds.
#
# It also checks that the plain build holds no vector code: every source of
# the engine's libraries and the driver, preprocessed as the build compiles it, must be
# free of SSE2 intrinsics.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/configure.sh scalar
cmake --build --preset scalar -j"$(nproc)"

status=0
for source in src/{board,record,search,engine,formats,generator,presentation,cli}/*.cpp; do
  folder=$(basename "$(dirname "$source")")
  name=$(basename "$source")
  make -s -C "build-scalar/src/$folder" "$name.i" >/dev/null
  if grep -Eq '\b_mm_[a-z0-9_]+\(|\b__m128' "build-scalar/src/$folder/CMakeFiles/vexa_$folder.dir/$name.i"; then
    echo "test-scalar.sh: $source compiles SSE2 intrinsics in the plain build" >&2
    status=1
  fi
done

ctest --preset scalar -j"$(nproc)" || status=$?
[ "$status" -eq 0 ] && echo "test-scalar.sh: the plain paths pass every engine, driver and corpus test"
exit "$status"
