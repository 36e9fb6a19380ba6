# Fails when a macro that the ports' header defines has the name of a guest
# symbol (a function or data name or alias of the manifest): the preprocessor
# would rewrite that port or `at::` constant behind its back.
#   cmake -DMACROS=<g++ -dM -E output> -DMANIFEST=<data dir> -DSTAMP=<file> -P guest_name_macros.cmake
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${MACROS} defines REGEX "^#define ")
foreach(line IN LISTS defines)
  string(REGEX REPLACE "^#define ([A-Za-z_][A-Za-z0-9_]*).*" "\\1" name "${line}")
  set(macro_${name} 1)
endforeach()

set(clashes "")
foreach(table guest-functions.tsv guest-data.tsv)
  file(STRINGS ${MANIFEST}/${table} rows)
  list(POP_FRONT rows)
  foreach(row IN LISTS rows)
    string(REPLACE "\t" ";" cells "${row}")
    list(GET cells 1 name)
    list(GET cells 2 aliases)
    string(REPLACE "," ";" names "${name},${aliases}")
    foreach(guest_name IN LISTS names)
      if(guest_name AND DEFINED macro_${guest_name})
        list(APPEND clashes "${guest_name}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(clashes)
  list(REMOVE_DUPLICATES clashes)
  message(FATAL_ERROR "game/port.h defines macros named like guest symbols: ${clashes}")
endif()
file(WRITE ${STAMP} "")
