# Compresses one file as Debian wants man pages and changelogs compressed:
# gzip -9n, the best compression and no name or time stamp in the header, so
# that the same text gives the same bytes on every build.
#
#   cmake -D INPUT=... -D OUTPUT=... -P GzipFile.cmake
cmake_minimum_required(VERSION 3.25)

find_program(gzip_program gzip REQUIRED NO_CACHE)
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${gzip_program}" -9n -c "${INPUT}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "gzip -9n ${INPUT}: exit ${status}")
endif()
