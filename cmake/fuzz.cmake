# libFuzzer targets for every file the program reads. A module lists its
# targets in its fuzz/CMakeLists.txt, one line each:
#
#   korv_fuzz_target(NAME name SOURCES a.cpp ... [LIBS ...] [DEFINES ...]
#                    [SEEDS command ...])
#
# The same line means two things. In the fuzz build (KORV_FUZZ=ON, clang
# with AddressSanitizer and UndefinedBehaviorSanitizer, configured and built
# by the CTest case fuzz_build into <build>/fuzz) it makes the program
# fuzz_<name>. In the test build it makes the CTest case fuzz_<name>, which
# runs that program for KORV_FUZZ_SECONDS from its seeds: the files SEEDS
# (a command, given a fresh seed folder as its last argument) writes, and
# the inputs in the folder crashes/<name> beside the line, where every crash
# a run has found is kept as a case.

set(KORV_FUZZ_SECONDS 10 CACHE STRING "How long each fuzz target runs in the tests, in seconds")
set(KORV_FUZZ_BUILD ${CMAKE_BINARY_DIR}/fuzz)
set(KORV_FUZZ_PROGRAMS bin)  # the fuzz build's folder of programs

if(KORV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "the fuzz build needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_custom_target(korv_fuzz_targets)
elseif(KORV_TESTS AND NOT WIN32)
  find_program(KORV_CLANGXX clang++)
  find_program(KORV_CLANG clang)
  if(KORV_CLANGXX AND KORV_CLANG)
    add_test(NAME fuzz_build
      COMMAND ${CMAKE_SOURCE_DIR}/testing/fuzz/build.sh ${CMAKE_SOURCE_DIR} ${KORV_FUZZ_BUILD} ${KORV_CLANG}
              ${KORV_CLANGXX})
    set_tests_properties(fuzz_build PROPERTIES FIXTURES_SETUP korv_fuzz_build TIMEOUT 1800 LABELS fuzz)
    set(KORV_FUZZ_RUNS ON)
  endif()
endif()

function(korv_fuzz_target)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS;DEFINES;SEEDS" ${ARGN})
  set(program fuzz_${F_NAME})
  if(KORV_FUZZ)
    add_executable(${program} ${F_SOURCES})
    target_include_directories(${program} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/libs
                                                  ${CMAKE_SOURCE_DIR}/tools)
    target_compile_definitions(${program} PRIVATE ${F_DEFINES})
    target_link_libraries(${program} PRIVATE ${F_LIBS} fmt::fmt)
    target_link_options(${program} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${KORV_FUZZ_PROGRAMS})
    add_dependencies(korv_fuzz_targets ${program})
  elseif(KORV_FUZZ_RUNS)
    set(crashes)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/crashes/${F_NAME})
      set(crashes ${CMAKE_CURRENT_SOURCE_DIR}/crashes/${F_NAME})
    endif()
    set(seeds)
    if(F_SEEDS)
      set(seeds -- ${F_SEEDS})
    endif()
    add_test(NAME ${program}
      COMMAND ${CMAKE_SOURCE_DIR}/testing/fuzz/run_target.sh ${KORV_FUZZ_BUILD}/${KORV_FUZZ_PROGRAMS}/${program}
              ${KORV_FUZZ_SECONDS} ${CMAKE_BINARY_DIR}/fuzz_runs/${F_NAME} ${crashes} ${seeds})
    set_tests_properties(${program} PROPERTIES FIXTURES_REQUIRED korv_fuzz_build TIMEOUT 600 LABELS fuzz)
  endif()
endfunction()
