# Draws the icon afresh and compares every size with the committed file.
# After a change to the drawing, refresh them with:
#   build/tools/icon_export/vexa-icon-export desktop/icons/hicolor
file(REMOVE_RECURSE ${OUT_DIR})
execute_process(COMMAND ${EXPORTER} ${OUT_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vexa-icon-export failed: ${status}")
endif()
foreach(size 32 48 256)
  set(name ${size}x${size}/apps/vexa.png)
  if(NOT EXISTS ${COMMITTED_DIR}/${name})
    message(FATAL_ERROR "missing committed icon ${name}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT_DIR}/${name} ${COMMITTED_DIR}/${name}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "desktop/icons/hicolor/${name} differs from the drawing; re-export it")
  endif()
endforeach()
