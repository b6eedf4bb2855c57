#!/usr/bin/env bash
# Builds Vexa (release) and runs the benchmark over every puzzle set, then
# writes its table into the README's Performance section (between the
# marker comments, so that it can be run again).
# Usage: tools/bench.sh [PUZZLE_DIR] [extra vexa-bench options]
# PUZZLE_DIR defaults to ../shared/data/puzzles beside the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-../shared/data/puzzles}"
shift || true
bash tools/build.sh
table="$(mktemp)"
trap 'rm -f "$table"' EXIT
# The machine may be shared: say how busy it was, as the times depend on it.
load="$(cut -d' ' -f1-3 /proc/loadavg)"
build/bench/vexa-bench --dir "$dir" "$@" > "$table"
cat "$table"

begin='<!-- bench:begin -->'
end='<!-- bench:end -->'
{
  echo "$begin"
  echo
  echo "Measured by \`tools/bench.sh\` on $(nproc) cores ($(uname -m)), $(date -u +%Y-%m-%d), load average $load before the run:"
  echo
  cat "$table"
  echo
  echo "$end"
} > "$table.section"
if grep -q "$begin" README.md; then
  awk -v begin="$begin" -v end="$end" -v file="$table.section" '
    $0 == begin { while ((getline line < file) > 0) print line; skipping = 1; next }
    $0 == end { skipping = 0; next }
    !skipping { print }' README.md > README.md.new
  mv README.md.new README.md
else
  { echo; echo "## Performance"; echo; cat "$table.section"; } >> README.md
fi
rm -f "$table.section"
