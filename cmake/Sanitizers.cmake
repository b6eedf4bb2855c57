# Instrumented builds. Both apply to every target of the project, tests
# included, so a fault anywhere in the engine or the drivers is reported.
#
# VEXA_SANITIZE: AddressSanitizer + UndefinedBehaviorSanitizer (g++ or clang).
#   Every report aborts the process (-fno-sanitize-recover=all), so a test
#   that trips one fails. _GLIBCXX_ASSERTIONS adds bounds checks to
#   std::array::operator[]: an index one past a cell's nine flags stays inside
#   the Cell record, where AddressSanitizer cannot see it.
# VEXA_FUZZ: the same, plus libFuzzer's coverage instrumentation (clang only);
#   the fuzz targets in fuzz/ are then built as libFuzzer programs.
option(VEXA_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VEXA_FUZZ "Build the libFuzzer targets (clang only; implies the sanitizers)" OFF)

if(VEXA_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "VEXA_FUZZ needs clang (libFuzzer); configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

if(VEXA_SANITIZE OR VEXA_FUZZ)
  set(vexa_sanitizers address,undefined)
  if(VEXA_FUZZ)
    set(vexa_sanitizers fuzzer-no-link,${vexa_sanitizers})
  endif()
  add_compile_options(-fsanitize=${vexa_sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
