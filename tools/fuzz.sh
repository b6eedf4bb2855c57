#!/usr/bin/env bash
# Builds the libFuzzer targets (clang 14, CMake preset "fuzz", build-fuzz/) and
# runs each in turn for SECONDS (default 30).
#
#   tools/fuzz.sh [SECONDS] [TARGET...]     targets: puzzle_file cell_texts text_reader engine_board
#
# Each target starts from its seeds in fuzz/corpus/<target>/ and keeps what it
# learns in build-fuzz/corpus/<target>/. A finding (crash, sanitizer report,
# broken invariant, leak, an input running longer than FUZZ_TIMEOUT seconds,
# default 10) stops that target and is saved in build-fuzz/findings/<target>/;
# inputs slower than 2 s are saved there as slow-unit-* and listed. Prints
# the executions and findings of every target; exits 1 if anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(puzzle_file cell_texts text_reader engine_board)
timeout=${FUZZ_TIMEOUT:-10}

declare -A max_len=([puzzle_file]=1024 [cell_texts]=4096 [text_reader]=4096 [engine_board]=2431)

bash tools/install-deps.sh
bash tools/install-fuzz-deps.sh
bash tools/configure.sh fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
[ -x /usr/bin/llvm-symbolizer-14 ] && export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14

summary=()
found=0
for target in "${targets[@]}"; do
  [ -n "${max_len[$target]:-}" ] || { echo "fuzz.sh: unknown target $target" >&2; exit 2; }
  corpus=build-fuzz/corpus/$target
  findings=build-fuzz/findings/$target
  log=build-fuzz/findings/$target.log
  mkdir -p "$corpus" "$findings"
  rm -f "$findings"/*
  options=(-max_total_time="$seconds" -timeout="$timeout" -report_slow_units=2 -max_len="${max_len[$target]}"
           -print_final_stats=1 -artifact_prefix="$findings/")
  [ -f "fuzz/dict/$target.dict" ] && options+=(-dict="fuzz/dict/$target.dict")
  echo "== fuzz_$target for ${seconds}s"
  status=0
  "build-fuzz/fuzz/fuzz_$target" "${options[@]}" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?

  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  [ -n "$runs" ] || runs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
  units=$(find "$corpus" -type f | wc -l)
  slow=$(find "$findings" -name 'slow-unit-*' | wc -l)
  faults=$(find "$findings" -type f ! -name 'slow-unit-*' | wc -l)
  line="$target: ${runs:-0} executions, corpus $units inputs"
  if [ "$status" -ne 0 ] || [ "$faults" -gt 0 ]; then
    found=1
    line+=", FOUND: $(find "$findings" -type f ! -name 'slow-unit-*' -printf '%f ' ) (log: $log)"
    grep -E 'ERROR|invariant broken|runtime error|ALARM|Slowest unit' "$log" | head -5 >&2 || true
  else
    line+=", nothing found"
  fi
  [ "$slow" -gt 0 ] && line+=", $slow input(s) slower than 2 s in $findings"
  echo "$line"
  summary+=("$line")
done

echo
echo "Fuzzing summary (${seconds}s per target, timeout ${timeout}s):"
printf '  %s\n' "${summary[@]}"
exit "$found"
