#!/usr/bin/env bash
# Times two builds of vexa-cli side by side on one puzzle file, as whole
# processes, in interleaved rounds whose order swaps every round, and checks
# that both give the same output and the same record. Prints the median wall
# and CPU time (user + system) of each, and the medians of the per-round
# ratios NEW / OLD; with the load average before and after: on a shared
# machine only the ratios mean much.
#
#   tools/compare-builds.sh OLD_CLI NEW_CLI PUZZLE_FILE [ROUNDS] [-- VEXA_CLI_OPTIONS...]
#
# Each is run as `CLI --csv --record R PUZZLE_FILE` plus the options given
# after `--` (--no-row-limit, --jobs 2, ...), R being a fresh file in a
# scratch folder each time. ROUNDS defaults to 11.
set -euo pipefail
if [ $# -lt 3 ]; then
  sed -n '9,13s/^# \{0,1\}//p' "$0" >&2
  exit 2
fi
old=$1 new=$2 file=$3
shift 3
rounds=11
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
  rounds=$1
  shift
fi
[ $# -gt 0 ] && [ "$1" = "--" ] && shift
options=("$@")
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Milliseconds of CPU this shell's children have used, into cpu_total: the
# second line of `times` (user and system, as 0m1.234s). Worked out with the
# shell's own means: any other program run here would count as a child too.
children_cpu() {
  local first user system
  times > "$scratch/times"
  { read -r first; read -r user system; } < "$scratch/times"
  cpu_total=0
  for part in "$user" "$system"; do
    local minutes=${part%%m*} seconds=${part#*m}
    seconds=${seconds%s}
    cpu_total=$((cpu_total + 10#$minutes * 60000 + 10#${seconds%.*} * 1000 + 10#${seconds#*.}))
  done
}

# Runs one build; sets wall and cpu (ms). Its output and record are kept as
# $scratch/NAME.out and $scratch/NAME.record.
run() {
  local name=$1 cli=$2 start end cpu0 cpu1
  rm -f "$scratch/$name.record"
  children_cpu
  cpu0=$cpu_total
  # Bash's own clock: a `date` would be a child whose CPU counts too.
  start=$EPOCHREALTIME
  "$cli" --csv --record "$scratch/$name.record" "${options[@]}" "$file" > "$scratch/$name.out" 2>&1 || true
  end=$EPOCHREALTIME
  children_cpu
  cpu1=$cpu_total
  wall=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) * 1000 }')
  cpu=$(awk -v a="$cpu0" -v b="$cpu1" 'BEGIN { printf "%.3f", b - a }')
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
old_wall=() old_cpu=() new_wall=() new_cpu=() wall_ratios=() cpu_ratios=() differ=0
for ((round = 0; round < rounds; ++round)); do
  if ((round % 2 == 0)); then
    run old "$old"; ow=$wall oc=$cpu
    run new "$new"; nw=$wall nc=$cpu
  else
    run new "$new"; nw=$wall nc=$cpu
    run old "$old"; ow=$wall oc=$cpu
  fi
  if ! cmp -s "$scratch/old.out" "$scratch/new.out" || ! cmp -s "$scratch/old.record" "$scratch/new.record"; then
    differ=1
  fi
  old_wall+=("$ow") old_cpu+=("$oc") new_wall+=("$nw") new_cpu+=("$nc")
  wall_ratios+=("$(awk -v n="$nw" -v o="$ow" 'BEGIN { printf "%.4f", n / o }')")
  # CPU times come in milliseconds: a run that rounds to none gives no ratio.
  if awk -v o="$oc" 'BEGIN { exit !(o > 0) }'; then
    cpu_ratios+=("$(awk -v n="$nc" -v o="$oc" 'BEGIN { printf "%.4f", n / o }')")
  fi
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$file${options[*]:+ (${options[*]})}, $rounds rounds, medians in ms:"
echo "  old: wall $(printf '%s\n' "${old_wall[@]}" | median), CPU $(printf '%s\n' "${old_cpu[@]}" | median)"
echo "  new: wall $(printf '%s\n' "${new_wall[@]}" | median), CPU $(printf '%s\n' "${new_cpu[@]}" | median)"
cpu_ratio="none"
((${#cpu_ratios[@]} > 0)) && cpu_ratio=$(printf '%s\n' "${cpu_ratios[@]}" | median)
echo "  new / old: wall $(printf '%s\n' "${wall_ratios[@]}" | median), CPU $cpu_ratio"
if ((differ)); then
  echo "  OUTPUT OR RECORD DIFFERS between the builds" >&2
  exit 1
fi
echo "  output and record the same in every round"
