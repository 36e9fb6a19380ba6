# Compiles the sources of a test target in unity batches of about n files,
# the HEADERS precompiled: most of a test file's cost is the headers every
# test includes and the framework's templates they instantiate, which are
# then parsed once and emitted once a batch instead of once a file.
#
# Files that open the same namespace often use the same names in their
# anonymous namespaces, or reach each other's through using-directives, so no
# two of them share a batch. Files of the namespace SHARED (which the tests of
# many units open) are kept apart only when they declare the same name at its
# top. Each file, in order, goes to the first batch that has room and none of
# its keys. Namespaces and names are read when CMake configures, from the
# lines that begin with a declaration; a file whose clash they miss sets
# SKIP_UNITY_BUILD_INCLUSION. A file with definitions of its own
# (COMPILE_DEFINITIONS) is compiled alone anyway.
#
# korv_test_batches(TARGET target SOURCES ... [SIZE n] [SHARED namespace]
#                   [HEADERS ... | PCH_FROM target])
# SIZE defaults to 16, SHARED to the namespace most of the sources open,
# HEADERS to the test framework's; PCH_FROM takes the precompiled headers of
# another target built with the same flags instead of building them again.

# The keys of a source in its batch (identifiers): the first namespace it
# opens, or in the namespace `shared` the names it declares at its top.
function(korv_batch_keys src shared out)
  file(STRINGS ${src} opening REGEX "^namespace [A-Za-z0-9_:]+ {" LIMIT_COUNT 1)
  if(NOT opening STREQUAL "namespace ${shared} {")
    string(MAKE_C_IDENTIFIER "${opening}" key)
    set(${out} ${key} PARENT_SCOPE)
    return()
  endif()
  file(STRINGS ${src} declarations
       REGEX "^((constexpr|const|static|inline) )*[A-Za-z_][A-Za-z0-9_:<>]*[*&]? +[A-Za-z_][A-Za-z0-9_]* *[=({[;]|^(struct|class|using|enum|enum class) [A-Za-z_]")
  # The further lines of a declaration that goes on over several
  # ("constexpr u32 kA = 1,\n    kB = 2;"); an assignment inside a function
  # reads the same and only keeps two files apart that could have shared.
  file(STRINGS ${src} continued REGEX "^ +[A-Za-z_][A-Za-z0-9_]* *= [^=]")
  foreach(line IN LISTS continued)
    string(REGEX REPLACE "^ +" ", " line "${line}")
    list(APPEND declarations "${line}")
  endforeach()
  set(names)
  foreach(line IN LISTS declarations)
    if(line MATCHES "^(struct|class|enum class|enum) ([A-Za-z_][A-Za-z0-9_]*)")
      set(name ${CMAKE_MATCH_2})
    elseif(line MATCHES "^using ([A-Za-z_][A-Za-z0-9_]*) =")
      set(name ${CMAKE_MATCH_1})
    elseif(line MATCHES "^using ")
      continue()  # using-declarations and directives may repeat
    elseif(line MATCHES "^[^=({[;]* ([A-Za-z_][A-Za-z0-9_]*) *[=({[;]")
      set(name ${CMAKE_MATCH_1})
    elseif(NOT line MATCHES "^, ")
      continue()
    else()
      set(name)
    endif()
    # and the further declarators of "constexpr u32 A = 1, B = 2;"
    string(REGEX MATCHALL ", *[A-Za-z_][A-Za-z0-9_]* *=" more "${line}")
    string(REGEX REPLACE "[, =]" "" more "${more}")
    foreach(name IN LISTS name more)
      string(MAKE_C_IDENTIFIER "${opening}_${name}" name)
      list(APPEND names ${name})
    endforeach()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# The namespace that most of SOURCES open first.
function(korv_common_namespace out)
  set(common)
  set(most 0)
  foreach(src IN LISTS ARGN)
    file(STRINGS ${src} opening REGEX "^namespace [A-Za-z0-9_:]+ {" LIMIT_COUNT 1)
    string(REGEX REPLACE "^namespace ([A-Za-z0-9_:]+) {.*" "\\1" name "${opening}")
    string(MAKE_C_IDENTIFIER "n_${name}" var)
    if(NOT DEFINED ${var})
      set(${var} 0)
    endif()
    math(EXPR ${var} "${${var}} + 1")
    if(${var} GREATER most)
      set(most ${${var}})
      set(common ${name})
    endif()
  endforeach()
  set(${out} ${common} PARENT_SCOPE)
endfunction()

function(korv_test_batches)
  cmake_parse_arguments(U "" "TARGET;SIZE;SHARED;PCH_FROM" "SOURCES;HEADERS" ${ARGN})
  if(NOT U_SIZE)
    set(U_SIZE 16)
  endif()
  if(NOT U_SHARED)
    korv_common_namespace(U_SHARED ${U_SOURCES})
  endif()
  if(NOT U_HEADERS)
    set(U_HEADERS <gtest/gtest.h>)
  endif()
  set(batches 0)
  foreach(src IN LISTS U_SOURCES)
    korv_batch_keys(${src} "${U_SHARED}" names)
    set(batch 0)
    while(batch LESS batches)
      set(fits ON)
      if(NOT size_${batch} LESS U_SIZE)
        set(fits OFF)
      endif()
      foreach(name IN LISTS names)
        if(fits AND DEFINED taken_${batch}_${name})
          set(fits OFF)
        endif()
      endforeach()
      if(fits)
        break()
      endif()
      math(EXPR batch "${batch} + 1")
    endwhile()
    if(batch EQUAL batches)
      math(EXPR batches "${batches} + 1")
      set(size_${batch} 0)
    endif()
    math(EXPR size_${batch} "${size_${batch}} + 1")
    foreach(name IN LISTS names)
      set(taken_${batch}_${name} ON)
    endforeach()
    set_source_files_properties(${src} TARGET_DIRECTORY ${U_TARGET} PROPERTIES UNITY_GROUP b${batch})
  endforeach()
  set_target_properties(${U_TARGET} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  if(U_PCH_FROM)
    target_precompile_headers(${U_TARGET} REUSE_FROM ${U_PCH_FROM})
  else()
    target_precompile_headers(${U_TARGET} PRIVATE ${U_HEADERS})
  endif()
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
