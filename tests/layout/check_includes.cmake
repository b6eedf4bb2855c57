# Reads the #include lines of every file under src/ and checks the folder
# graph they draw: each folder is one library and may include only the
# folders listed for it below, so the graph has no cycle and nothing points
# back at the programs, the dialog or the driver. Only the dialog and the
# programs include Qt.
#
#   cmake -D SOURCE_DIR=<repository>/src -P check_includes.cmake
cmake_minimum_required(VERSION 3.25)

set(allowed_board board)
set(allowed_record record board)
set(allowed_search search record board)
set(allowed_engine engine search record board)
set(allowed_formats formats board)
set(allowed_generator generator engine formats search record board)
set(allowed_presentation presentation engine search record board)
set(allowed_dialog dialog presentation generator engine formats search record board)
set(allowed_cli cli presentation generator engine formats search record board)
set(allowed_programs programs dialog cli presentation generator engine formats search record board)

set(failures "")
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
    continue()
  endif()
  if(NOT DEFINED allowed_${folder})
    string(APPEND failures "\n  src/${folder}: a folder the layout does not know; add its rule here")
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^/\"]+)/")
        if(NOT CMAKE_MATCH_1 IN_LIST allowed_${folder})
          string(APPEND failures "\n  src/${source} includes ${CMAKE_MATCH_1}/: ${line}")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*\"")
        string(APPEND failures "\n  src/${source}: include by folder/file, not a bare name: ${line}")
      elseif(NOT folder MATCHES "^(dialog|programs)$" AND line MATCHES "#[ \t]*include[ \t]*<Q")
        string(APPEND failures "\n  src/${source}: a Qt-free library includes Qt: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Include rules broken:${failures}")
endif()
