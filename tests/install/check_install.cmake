# Installs the build in BUILD_DIR into PREFIX (emptied first) and checks every
# file of the desktop install: the two programs, the menu entry, the icon at
# each size of the hicolor theme and the man page of vexa-cli.
#
#   cmake -D BUILD_DIR=... -D SOURCE_DIR=... -D PREFIX=... -P check_install.cmake
cmake_minimum_required(VERSION 3.25)

set(failures "")
macro(fail text)
  string(APPEND failures "\n  ${text}")
endmacro()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
endif()

# The programs, executable; the driver runs from where it was put.
foreach(program vexa vexa-cli)
  find_program(found_${program} ${program} PATHS "${PREFIX}/bin" NO_DEFAULT_PATH NO_CACHE)
  if(NOT found_${program})
    fail("bin/${program}: missing or not executable")
  endif()
endforeach()
if(found_vexa-cli)
  execute_process(COMMAND "${found_vexa-cli}" --help RESULT_VARIABLE status OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT status EQUAL 0 OR NOT output MATCHES "--record")
    fail("bin/vexa-cli --help: exit ${status}, said: ${output}")
  endif()
endif()

# The menu entry.
set(entry "${PREFIX}/share/applications/vexa.desktop")
if(NOT EXISTS "${entry}")
  fail("share/applications/vexa.desktop: missing")
else()
  file(READ "${entry}" content)
  foreach(line "[Desktop Entry]" "Type=Application" "Name=Vexa" "Exec=vexa" "Icon=vexa")
    string(FIND "\n${content}" "\n${line}\n" at)
    if(at EQUAL -1)
      fail("vexa.desktop: no line \"${line}\"")
    endif()
  endforeach()
  # Kept out of the list above: its semicolons would split it.
  string(FIND "${content}" "\nCategories=Game;LogicGame;\n" at)
  if(at EQUAL -1)
    fail("vexa.desktop: no line \"Categories=Game;LogicGame;\"")
  endif()
  find_program(validator desktop-file-validate NO_CACHE)
  if(validator)
    execute_process(COMMAND "${validator}" "${entry}" RESULT_VARIABLE status OUTPUT_VARIABLE output
      ERROR_VARIABLE output)
    if(NOT status EQUAL 0 OR NOT output STREQUAL "")
      fail("desktop-file-validate: exit ${status}, said: ${output}")
    endif()
  else()
    message(STATUS "desktop-file-validate not found: the entry's syntax was not validated")
  endif()
endif()

# The icon: a PNG of the stated size in each folder of the theme.
foreach(size_and_hex 32:00000020 48:00000030 256:00000100)
  string(REPLACE ":" ";" size_and_hex "${size_and_hex}")
  list(GET size_and_hex 0 size)
  list(GET size_and_hex 1 hex)
  set(icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/vexa.png")
  if(NOT EXISTS "${icon}")
    fail("share/icons/hicolor/${size}x${size}/apps/vexa.png: missing")
    continue()
  endif()
  # The signature, then the IHDR chunk's width and height.
  file(READ "${icon}" header LIMIT 24 HEX)
  if(NOT header STREQUAL "89504e470d0a1a0a0000000d49484452${hex}${hex}")
    fail("${size}x${size}/apps/vexa.png: not a ${size} x ${size} PNG (header ${header})")
  endif()
endforeach()

# The man page, as written.
set(page "${PREFIX}/share/man/man1/vexa-cli.1")
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SOURCE_DIR}/docs/vexa-cli.1" "${page}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  fail("share/man/man1/vexa-cli.1: missing or not the page of docs/")
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "The install into ${PREFIX} is incomplete:${failures}")
endif()
message(STATUS "Installed and checked: ${PREFIX}")
