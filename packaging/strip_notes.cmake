# Run by CPack after the install into its staging folder and before packing
# (CPACK_PRE_BUILD_SCRIPTS): takes out of the stripped programs the sections
# that Debian's own packaging strips as well, the compilers' version notes
# (.comment) and the old-style .note, which nothing at run time reads.
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*")
if(NOT programs)
  message(FATAL_ERROR "no programs in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin")
endif()
foreach(program IN LISTS programs)
  execute_process(COMMAND "${CPACK_VEXA_OBJCOPY}" --remove-section=.comment --remove-section=.note "${program}"
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "objcopy ${program}: exit ${status}: ${errors}")
  endif()
endforeach()
