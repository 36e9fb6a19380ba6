# The SHA-1 of the main executable that the program parses (the release's
# main.dol), as 40 lower-case hexadecimal characters. The value that matches
# no executable leaves every run without a parsed executable; a user who
# knows the digest of their release sets it when configuring:
#
#   cmake -S . -B build -DKORV_MAIN_DOL_SHA1=<40 lower-case hexadecimal digits>
#
#   korv_check_dol_digest(value)           fails the configuration unless value is a digest
#   korv_write_dol_digest_source(value file)  writes the C++ source that defines it
#
# In script mode it writes the source for the digest of an executable file
# (-DDOL=<file>), for builds that test with an executable made at build
# time, or for a given digest (-DDIGEST=<value>), checking it as the
# configuration does:
#
#   cmake -DDOL=<file>|-DDIGEST=<value> -DOUTPUT=<file.cpp> -P main_dol_digest.cmake

set(KORV_NO_DOL_DIGEST "0000000000000000000000000000000000000000")

function(korv_check_dol_digest value)
  if(NOT value MATCHES "^[0-9a-f]+$")
    message(FATAL_ERROR "KORV_MAIN_DOL_SHA1 must be 40 lower-case hexadecimal characters, not \"${value}\"")
  endif()
  string(LENGTH "${value}" length)
  if(NOT length EQUAL 40)
    message(FATAL_ERROR "KORV_MAIN_DOL_SHA1 must be 40 lower-case hexadecimal characters, not ${length}")
  endif()
endfunction()

function(korv_write_dol_digest_source value file)
  korv_check_dol_digest("${value}")
  set(text "// Generated from the build's main-executable digest; do not edit.\n#include \"disc/open_disc.h\"\n\n")
  string(APPEND text "namespace korv::disc {\n\nconst std::string_view kExpectedMainDolSha1 = \"${value}\";\n\n")
  string(APPEND text "}  // namespace korv::disc\n")
  file(WRITE "${file}.new" "${text}")
  file(COPY_FILE "${file}.new" "${file}" ONLY_IF_DIFFERENT)
  file(REMOVE "${file}.new")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  if(DEFINED DOL AND DEFINED OUTPUT)
    file(SHA1 "${DOL}" digest)
    korv_write_dol_digest_source("${digest}" "${OUTPUT}")
  elseif(DEFINED DIGEST AND DEFINED OUTPUT)
    korv_write_dol_digest_source("${DIGEST}" "${OUTPUT}")
  else()
    message(FATAL_ERROR "usage: cmake -DDOL=<file>|-DDIGEST=<value> -DOUTPUT=<file.cpp> -P main_dol_digest.cmake")
  endif()
endif()
