# vexa_install_gzipped(FILE DESTINATION [RENAME NAME]): installs FILE into
# DESTINATION compressed with gzip -9n as NAME.gz (FILE's own name by
# default), the form Debian wants for man pages and changelogs. The
# compressed file is made as part of the build, beside the other outputs of
# the folder that calls this.
function(vexa_install_gzipped file destination)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "RENAME" "")
  get_filename_component(source "${file}" ABSOLUTE)
  if(arg_RENAME)
    set(name "${arg_RENAME}")
  else()
    get_filename_component(name "${source}" NAME)
  endif()
  set(output "${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name}.gz")
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -D "INPUT=${source}" -D "OUTPUT=${output}"
      -P "${PROJECT_SOURCE_DIR}/cmake/GzipFile.cmake"
    DEPENDS "${source}" "${PROJECT_SOURCE_DIR}/cmake/GzipFile.cmake"
    COMMENT "Compressing ${name}"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "gzip_${destination}_${name}" target)
  add_custom_target(${target} ALL DEPENDS "${output}")
  install(FILES "${output}" DESTINATION "${destination}")
endfunction()
