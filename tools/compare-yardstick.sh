#!/usr/bin/env bash
# Times `vexa-cli --no-row-limit` against another solver (a "yardstick"
# built by the user outside this repository) on one puzzle file, as whole
# processes, in interleaved rounds whose order swaps every round. Prints the
# median wall time of each, the time of each on the file's first puzzle
# alone (mostly start-up), and the medians of the per-round ratios, as run
# and with the first-puzzle time taken off both; with the load average
# before and after: on a shared machine only the ratios mean much.
#
#   tools/compare-yardstick.sh YARDSTICK PUZZLE_FILE [ROUNDS]
#
# PUZZLE_FILE holds one puzzle per line, and many of them: on a few, start-up
# swamps the solving (time those in one process, as vexa-bench does).
# YARDSTICK is run as `YARDSTICK PUZZLE_FILE` and should find every solution
# of every puzzle, as vexa-cli does, and exit 0; its output is discarded.
# Vexa is run as `build/bin/vexa-cli --no-row-limit --csv --record /dev/null
# PUZZLE_FILE` (build it first with tools/build.sh).
set -euo pipefail
if [ $# -lt 2 ]; then
  sed -n '10,19s/^# \{0,1\}//p' "$0" >&2
  exit 2
fi
yardstick=$1
file=$2
rounds=${3:-11}
vexa="$(dirname "$0")/../build/bin/vexa-cli"
first="$(mktemp)"
trap 'rm -f "$first"' EXIT
head -n 1 "$file" > "$first"

# Microseconds of one run of a command, its output discarded.
micros() {
  local start end
  start=$(date +%s%N)
  if ! "$@" > /dev/null 2>&1; then
    echo "compare-yardstick.sh: failed: $*" >&2
    return 1
  fi
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
vexa_times=() yard_times=() vexa_one=() yard_one=() ratios=() net_ratios=()
for ((round = 0; round < rounds; ++round)); do
  if ((round % 2 == 0)); then
    v=$(micros "$vexa" --no-row-limit --csv --record /dev/null "$file")
    y=$(micros "$yardstick" "$file")
  else
    y=$(micros "$yardstick" "$file")
    v=$(micros "$vexa" --no-row-limit --csv --record /dev/null "$file")
  fi
  v1=$(micros "$vexa" --no-row-limit --csv --record /dev/null "$first")
  y1=$(micros "$yardstick" "$first")
  vexa_times+=("$v") yard_times+=("$y") vexa_one+=("$v1") yard_one+=("$y1")
  ratios+=("$(awk -v v="$v" -v y="$y" 'BEGIN { printf "%.3f", v / y }')")
  # On a short file start-up is most of a run, and noise can make the
  # difference negative: such a round gives no ratio.
  if ((v > v1 && y > y1)); then
    net_ratios+=("$(awk -v v=$((v - v1)) -v y=$((y - y1)) 'BEGIN { printf "%.3f", v / y }')")
  fi
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$file, $rounds rounds, medians in µs:"
echo "  vexa-cli --no-row-limit: $(printf '%s\n' "${vexa_times[@]}" | median) (first puzzle alone: $(printf '%s\n' "${vexa_one[@]}" | median))"
echo "  yardstick:               $(printf '%s\n' "${yard_times[@]}" | median) (first puzzle alone: $(printf '%s\n' "${yard_one[@]}" | median))"
net="none"
((${#net_ratios[@]} > 0)) && net=$(printf '%s\n' "${net_ratios[@]}" | median)
echo "  Vexa / yardstick:        $(printf '%s\n' "${ratios[@]}" | median) as run;" \
  "$net less the first puzzle's time (${#net_ratios[@]} of $rounds rounds)"
