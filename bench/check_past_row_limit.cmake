# Runs vexa-bench on three small sets and checks the counts of the part past
# the row limit (never its times): it takes exactly the puzzles whose search
# overflowed, solves them with the limit off, and stops a search at
# --past-limit-solutions.
#
#   cmake -D BENCH=<vexa-bench> -D DATA=<tests/data> -D RECORD=<scratch file> -P check_past_row_limit.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND ${BENCH} --dir ${DATA} --sets row_limit_overflows edge_cases magictour_top1465_sample
          --naive-seconds 0 --past-limit-solutions 1000 --record ${RECORD}
  OUTPUT_VARIABLE output
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vexa-bench failed (${status}):\n${output}")
endif()

# Each row as its counts: set, puzzles, solved, stopped, solutions.
set(expected_rows
    # Every puzzle overflows; one has no solution; two have 770 and 2,832 solutions, the second
    # stopped at 1,000 (91 + 770 + 1,000).
    "| row_limit_overflows | 94 | 93 | 1 | 1861 | "
    # The empty grid (stopped at 1,000) and two 1s in a column (no solution); three others that
    # do not overflow are left out.
    "| edge_cases | 2 | 1 | 1 | 1000 | "
    # Nothing overflows: nothing to run again.
    "| magictour_top1465_sample | 0 | – | – | – | – | – | – |")
set(failures "")
foreach(row IN LISTS expected_rows)
  string(FIND "${output}" "${row}" at)
  if(at EQUAL -1)
    string(APPEND failures "\n  no row starting \"${row}\"")
  endif()
endforeach()
# The first table counts as many overflows: set, puzzles, overflows.
foreach(counts "row_limit_overflows;94;94" "edge_cases;5;2" "magictour_top1465_sample;20;0")
  list(GET counts 0 set)
  list(GET counts 1 puzzles)
  list(GET counts 2 overflows)
  if(NOT output MATCHES "\n\\| ${set} \\| ${puzzles} \\| [0-9]+ \\| [0-9 /]+ \\| [0-9]+ \\| ${overflows} \\|")
    string(APPEND failures "\n  the first table does not give ${set} ${puzzles} puzzles and ${overflows} overflows")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "vexa-bench's part past the row limit:${failures}\n\nOutput:\n${output}")
endif()
