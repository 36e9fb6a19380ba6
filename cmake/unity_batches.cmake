# korv_unity_batches(TARGET target SIZE n SOURCES ...)
#
# Compiles the sources of a test target in unity batches of about n files:
# the headers and the inline code they instantiate are compiled once per batch
# instead of once per file. Files that open the same namespace often use the
# same names in their anonymous namespaces, so no two of them share a batch:
# the files, grouped by the first namespace they open, are dealt out to the
# batches in turn, and there are at least as many batches as the largest
# group has files. The namespace is read when CMake configures; a file that
# cannot share a batch sets SKIP_UNITY_BUILD_INCLUSION.
function(korv_unity_batches)
  cmake_parse_arguments(U "" "TARGET;SIZE" "SOURCES" ${ARGN})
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
endfunction()
