# korv_unity_batches(TARGET target SIZE n SOURCES ...)
#
# Compiles the sources of a test target in unity batches of at most n files:
# the headers and the inline code they instantiate are compiled once per batch
# instead of once per file. Files whose names share a prefix (up to the first
# "_") share a namespace and often the names in it, so a batch takes at most
# one file of each prefix: the k-th files of the prefixes form round k, cut
# into batches of even size. A file that cannot share a batch sets SKIP_UNITY_BUILD_INCLUSION.
function(korv_unity_batches)
  cmake_parse_arguments(U "" "TARGET;SIZE" "SOURCES" ${ARGN})
  if(NOT U_SOURCES)
    return()
  endif()
  set(rounds 0)
  foreach(src IN LISTS U_SOURCES)
    get_filename_component(name ${src} NAME)
    string(REGEX MATCH "^[^_]*" prefix ${name})
    string(MAKE_C_IDENTIFIER "${prefix}" prefix)
    if(NOT DEFINED seen_${prefix})
      set(seen_${prefix} 0)
    endif()
    set(round ${seen_${prefix}})
    math(EXPR seen_${prefix} "${round} + 1")
    list(APPEND round_${round} ${src})
    if(seen_${prefix} GREATER rounds)
      set(rounds ${seen_${prefix}})
    endif()
  endforeach()
  math(EXPR last_round "${rounds} - 1")
  foreach(round RANGE ${last_round})
    # Even batches: file i of a round of n files goes to batch i mod ceil(n / SIZE).
    list(LENGTH round_${round} files)
    math(EXPR batches "(${files} + ${U_SIZE} - 1) / ${U_SIZE}")
    set(i 0)
    foreach(src IN LISTS round_${round})
      math(EXPR batch "${i} % ${batches}")
      set_source_files_properties(${src} TARGET_DIRECTORY ${U_TARGET} PROPERTIES UNITY_GROUP r${round}b${batch})
      math(EXPR i "${i} + 1")
    endforeach()
  endforeach()
  set_target_properties(${U_TARGET} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
