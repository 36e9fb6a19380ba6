# Runs korv-run for one case and compares its exit code and standard error
# exactly. cmake -DPROGRAM=<korv-run> -DCASE=<case file> -P expect_run.cmake
#
# The case file sets ARGS (the arguments), ENV (NAME=VALUE items), CODE and
# either STDERR (the whole expected text) or STDERR_MATCH (a regular
# expression for it). KORV_DISC is unset unless ENV sets it. Optional:
# STDOUT_HAS (a file whose text standard output must contain), STDOUT_MATCH
# (a regular expression standard output must match), REMOVE (files deleted
# before the run), FIFOS (named pipes made before the run), SAME_FILES
# (pairs of files that must be equal byte for byte after the run) and CHECK
# (a command that must succeed after the run). A run that has not ended
# after a minute fails the case.
include(${CASE})
foreach(file IN LISTS REMOVE FIFOS)
  file(REMOVE ${file})
endforeach()
foreach(fifo IN LISTS FIFOS)
  execute_process(COMMAND mkfifo ${fifo} RESULT_VARIABLE made)
  if(made)
    message(FATAL_ERROR "mkfifo ${fifo} failed: ${made}")
  endif()
endforeach()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=KORV_DISC ${ENV} ${PROGRAM} ${ARGS}
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)
foreach(fifo IN LISTS FIFOS)
  file(REMOVE ${fifo})
endforeach()
set(failed "")
if(NOT code STREQUAL CODE)
  string(APPEND failed "exit code ${code}, expected ${CODE}\n")
endif()
if(DEFINED STDERR AND NOT err STREQUAL STDERR)
  string(APPEND failed "standard error differs; expected:\n[${STDERR}]\n")
endif()
if(DEFINED STDERR_MATCH AND NOT err MATCHES "${STDERR_MATCH}")
  string(APPEND failed "standard error does not match ${STDERR_MATCH}\n")
endif()
if(DEFINED STDOUT_HAS)
  file(READ ${STDOUT_HAS} expected_out)
  string(FIND "${out}" "${expected_out}" at)
  if(at EQUAL -1)
    string(APPEND failed "standard output lacks the text of ${STDOUT_HAS}:\n[${expected_out}]\n")
  endif()
endif()
if(DEFINED STDOUT_MATCH AND NOT out MATCHES "${STDOUT_MATCH}")
  string(APPEND failed "standard output does not match ${STDOUT_MATCH}\n")
endif()
while(SAME_FILES)
  list(POP_FRONT SAME_FILES made expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${made} ${expected} RESULT_VARIABLE differ)
  if(differ)
    string(APPEND failed "${made} differs from ${expected}\n")
  endif()
endwhile()
if(CHECK)
  execute_process(COMMAND ${CHECK} RESULT_VARIABLE check_code ERROR_VARIABLE check_err)
  if(check_code)
    string(APPEND failed "check failed (${check_code}): ${check_err}")
  endif()
endif()
if(failed)
  message(FATAL_ERROR "${failed}standard error was:\n[${err}]\nstandard output was:\n[${out}]")
endif()
