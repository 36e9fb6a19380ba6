# korv_test_batches(TARGET target SIZE n SOURCES ... HEADERS ...)
#
# Compiles the sources of a test target in unity batches of about n files,
# the HEADERS precompiled: most of a test file's cost is the headers every
# test includes and the framework's templates they instantiate, which are
# then parsed once and emitted once a batch instead of once a file.
#
# Files that open the same namespace often use the same names in their
# anonymous namespaces, so no two of them share a batch: the files, grouped by
# the first namespace they open, are dealt out to the batches in turn, and
# there are at least as many batches as the largest group has files. The
# namespace is read when CMake configures. A file that cannot share a batch
# sets SKIP_UNITY_BUILD_INCLUSION; one with definitions of its own
# (COMPILE_DEFINITIONS) is compiled alone anyway.
function(korv_test_batches)
  cmake_parse_arguments(U "" "TARGET;SIZE" "SOURCES;HEADERS" ${ARGN})
  set(keys)
  foreach(src IN LISTS U_SOURCES)
    file(STRINGS ${src} opening REGEX "^namespace [A-Za-z0-9_:]+ {" LIMIT_COUNT 1)
    string(MAKE_C_IDENTIFIER "ns_${opening}" key)
    list(APPEND keys ${key})
    list(APPEND ${key} ${src})
  endforeach()
  list(REMOVE_DUPLICATES keys)
  list(SORT keys)
  list(LENGTH U_SOURCES files)
  math(EXPR batches "(${files} + ${U_SIZE} - 1) / ${U_SIZE}")
  foreach(key IN LISTS keys)
    list(LENGTH ${key} group)
    if(group GREATER batches)
      set(batches ${group})
    endif()
  endforeach()
  set(i 0)
  foreach(key IN LISTS keys)
    foreach(src IN LISTS ${key})
      math(EXPR batch "${i} % ${batches}")
      set_source_files_properties(${src} TARGET_DIRECTORY ${U_TARGET} PROPERTIES UNITY_GROUP b${batch})
      math(EXPR i "${i} + 1")
    endforeach()
  endforeach()
  set_target_properties(${U_TARGET} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  target_precompile_headers(${U_TARGET} PRIVATE ${U_HEADERS})
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    # ccache takes a precompiled header only when told to trust its macros
    # and time stamps.
    set_target_properties(${U_TARGET} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros;${CMAKE_CXX_COMPILER_LAUNCHER}")
  endif()
  if(NOT MSVC)
    # A batch includes its files by absolute path: __FILE__ relative to the
    # checkout keeps the failure texts short and the cache shared between
    # clones in other folders.
    target_compile_options(${U_TARGET} PRIVATE -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 at -O3 takes some moves of a std::string inside a growing vector
    # for out-of-bounds copies, depending on what else a translation unit
    # inlines: which batch a test lands in would decide whether it builds.
    target_compile_options(${U_TARGET} PRIVATE -Wno-array-bounds -Wno-stringop-overread -Wno-stringop-overflow
                           -Wno-restrict)
  endif()
endfunction()
