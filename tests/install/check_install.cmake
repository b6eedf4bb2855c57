# Installs the build in BUILD_DIR into PREFIX (emptied first) and checks every
# file of the install: the two programs, the menu entry, the software-centre
# metadata, the type of the puzzle files the entry opens, the icon at each
# size of the hicolor theme, the man pages of both programs, the copyright
# file and the changelog.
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

# The dialog's command line, past the toolkit's own options (which the
# toolkit takes out): help is printed, an unknown option refused, and
# neither opens a window.
if(found_vexa)
  execute_process(COMMAND "${found_vexa}" -platform offscreen -style fusion --help
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT output MATCHES "--help")
    fail("bin/vexa -platform offscreen -style fusion --help: exit ${status}, said: ${output}${errors}")
  endif()
  execute_process(COMMAND "${found_vexa}" -platform offscreen --frobnicate RESULT_VARIABLE status
    OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 2 OR NOT errors MATCHES "frobnicate")
    fail("bin/vexa -platform offscreen --frobnicate: exit ${status}, said: ${output}${errors}")
  endif()
endif()

# The menu entry, named by the application's id.
set(entry "${PREFIX}/share/applications/org.vexa.Vexa.desktop")
if(NOT EXISTS "${entry}")
  fail("share/applications/org.vexa.Vexa.desktop: missing")
else()
  file(READ "${entry}" content)
  # "%f": a file opened with Vexa is handed to it.
  foreach(line "[Desktop Entry]" "Type=Application" "Name=Vexa" "Exec=vexa %f" "Icon=vexa")
    string(FIND "\n${content}" "\n${line}\n" at)
    if(at EQUAL -1)
      fail("org.vexa.Vexa.desktop: no line \"${line}\"")
    endif()
  endforeach()
  # Kept out of the list above: their semicolons would split it.
  string(FIND "${content}" "\nCategories=Game;LogicGame;\n" at)
  if(at EQUAL -1)
    fail("org.vexa.Vexa.desktop: no line \"Categories=Game;LogicGame;\"")
  endif()
  string(FIND "${content}" "\nMimeType=application/x-sudoku-sdk;\n" at)
  if(at EQUAL -1)
    fail("org.vexa.Vexa.desktop: no line \"MimeType=application/x-sudoku-sdk;\"")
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

# The software-centre metadata: the id, the menu entry it launches, the file
# type and the programs it provides, valid by AppStream's own checker.
set(metainfo "${PREFIX}/share/metainfo/org.vexa.Vexa.metainfo.xml")
if(NOT EXISTS "${metainfo}")
  fail("share/metainfo/org.vexa.Vexa.metainfo.xml: missing")
else()
  file(READ "${metainfo}" content)
  foreach(part "<id>org.vexa.Vexa</id>" "<launchable type=\"desktop-id\">org.vexa.Vexa.desktop</launchable>"
      "<mediatype>application/x-sudoku-sdk</mediatype>" "<binary>vexa</binary>" "<binary>vexa-cli</binary>"
      "<summary xml:lang=\"ja\">" "<content_rating type=\"oars-1.1\"")
    string(FIND "${content}" "${part}" at)
    if(at EQUAL -1)
      fail("org.vexa.Vexa.metainfo.xml: no ${part}")
    endif()
  endforeach()
  find_program(appstreamcli appstreamcli NO_CACHE)
  if(appstreamcli)
    execute_process(COMMAND "${appstreamcli}" validate --no-net --no-color "${metainfo}"
      RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
      fail("appstreamcli validate: exit ${status}, said: ${output}")
    endif()
  else()
    message(STATUS "appstreamcli not found: the metadata was not validated")
  endif()
endif()

# The type of the puzzle files, which the menu entry declares: named in
# English and Japanese, matched by "*.sdk".
set(types "${PREFIX}/share/mime/packages/vexa-sdk.xml")
if(NOT EXISTS "${types}")
  fail("share/mime/packages/vexa-sdk.xml: missing")
else()
  file(READ "${types}" content)
  foreach(part "<mime-type type=\"application/x-sudoku-sdk\">" "<glob pattern=\"*.sdk\"/>"
      "<comment>Sudoku puzzle</comment>" "<comment xml:lang=\"ja\">数独問題</comment>")
    string(FIND "${content}" "${part}" at)
    if(at EQUAL -1)
      fail("vexa-sdk.xml: no ${part}")
    endif()
  endforeach()
  find_program(xmllint xmllint NO_CACHE)
  if(xmllint)
    execute_process(COMMAND "${xmllint}" --noout "${types}" RESULT_VARIABLE status
      OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
      fail("vexa-sdk.xml is not well-formed XML: ${output}")
    endif()
  else()
    message(STATUS "xmllint not found: vexa-sdk.xml was not parsed as XML")
  endif()
  # What a desktop makes of it: update-mime-database, run on a copy (the
  # install itself stays as cmake left it), must file "*.sdk" under the type.
  find_program(mime_updater update-mime-database NO_CACHE)
  if(mime_updater)
    # A data folder of its own, on the search path: otherwise the tool
    # warns that nobody looks there, and a real warning would drown.
    set(data_copy "${PREFIX}-mime-check")
    set(mime_copy "${data_copy}/mime")
    file(REMOVE_RECURSE "${data_copy}")
    file(COPY "${types}" DESTINATION "${mime_copy}/packages")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "XDG_DATA_DIRS=${data_copy}"
      "${mime_updater}" "${mime_copy}" RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(globs "")
    if(EXISTS "${mime_copy}/globs")
      file(READ "${mime_copy}/globs" globs)
    endif()
    string(FIND "${globs}" "\napplication/x-sudoku-sdk:*.sdk\n" at)
    if(NOT status EQUAL 0 OR NOT output STREQUAL "" OR at EQUAL -1)
      fail("update-mime-database: exit ${status}, said: ${output}; globs: ${globs}")
    endif()
    file(REMOVE_RECURSE "${data_copy}")
  else()
    message(STATUS "update-mime-database not found: the type was not compiled")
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

# The man pages and the changelog, each as written and compressed with
# gzip -9n: no name and no time in the header (so the same text gives the
# same bytes), best compression, then the text itself.
find_program(gzip_program gzip REQUIRED NO_CACHE)
foreach(installed_and_source
    "share/man/man1/vexa.1.gz:docs/vexa.1"
    "share/man/man1/vexa-cli.1.gz:docs/vexa-cli.1"
    "share/doc/vexa/changelog.gz:packaging/debian/changelog")
  string(REPLACE ":" ";" installed_and_source "${installed_and_source}")
  list(GET installed_and_source 0 installed)
  list(GET installed_and_source 1 source)
  if(NOT EXISTS "${PREFIX}/${installed}")
    fail("${installed}: missing")
    continue()
  endif()
  # Magic, deflate, no flags, time 0, "maximum compression", Unix.
  file(READ "${PREFIX}/${installed}" header LIMIT 10 HEX)
  if(NOT header STREQUAL "1f8b0800000000000203")
    fail("${installed}: not compressed with gzip -9n (header ${header})")
  endif()
  execute_process(COMMAND "${gzip_program}" -dc "${PREFIX}/${installed}" RESULT_VARIABLE status
    OUTPUT_VARIABLE text)
  file(READ "${SOURCE_DIR}/${source}" expected)
  if(NOT status EQUAL 0 OR NOT text STREQUAL expected)
    fail("${installed}: does not decompress to ${source}")
  endif()
endforeach()

# The copyright file, as written; lintian's overrides only in the package.
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SOURCE_DIR}/packaging/debian/copyright"
  "${PREFIX}/share/doc/vexa/copyright" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  fail("share/doc/vexa/copyright: missing or not packaging/debian/copyright")
endif()
if(EXISTS "${PREFIX}/share/lintian")
  fail("share/lintian: installed without VEXA_DEB_PACKAGE")
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "The install into ${PREFIX} is incomplete:${failures}")
endif()
message(STATUS "Installed and checked: ${PREFIX}")
