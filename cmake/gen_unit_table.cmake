# Writes the C++ unit table from the names of the unit files.
#
#   cmake -DUNIT_LIST=<file> -DOUTPUT=<file.cpp> -P gen_unit_table.cmake
#
# UNIT_LIST holds one unit file name per line. A file is named by its unit's
# path with "__" for "/": vessark__os__init____start.cpp is the unit
# vessark/os/init/__start (underscores right after a separator begin the next
# component). Its register function is
# korv::game::tu::u_<path with "_" for "/">::register_tu. The table is sorted
# by unit name in byte order; OUTPUT is rewritten only when it changes.

cmake_minimum_required(VERSION 3.25)

if(NOT UNIT_LIST OR NOT OUTPUT)
  message(FATAL_ERROR "usage: cmake -DUNIT_LIST=<file> -DOUTPUT=<file.cpp> -P gen_unit_table.cmake")
endif()

# vantor__ft__fighter -> vantor/ft/fighter
function(unit_name_of stem out)
  set(name "")
  set(rest "${stem}")
  while(TRUE)
    # Leading underscores belong to the component; the separator comes after.
    set(lead_length 0)
    if(rest MATCHES "^(_+)")
      string(LENGTH "${CMAKE_MATCH_1}" lead_length)
    endif()
    string(SUBSTRING "${rest}" ${lead_length} -1 tail)
    string(FIND "${tail}" "__" at)
    if(at EQUAL -1)
      string(APPEND name "${rest}")
      break()
    endif()
    math(EXPR component_end "${lead_length} + ${at}")
    math(EXPR next "${component_end} + 2")
    string(SUBSTRING "${rest}" 0 ${component_end} component)
    string(SUBSTRING "${rest}" ${next} -1 rest)
    string(APPEND name "${component}/")
  endwhile()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

file(STRINGS "${UNIT_LIST}" unit_files)
set(names "")
foreach(file_name IN LISTS unit_files)
  if(NOT file_name MATCHES "^(.+)\\.cpp$")
    message(FATAL_ERROR "unit table: ${file_name} is not a unit file (NAME.cpp)")
  endif()
  unit_name_of("${CMAKE_MATCH_1}" name)
  if(NOT name MATCHES "^[A-Za-z0-9_]+(/[A-Za-z0-9_]+)*$")
    message(FATAL_ERROR "unit table: ${file_name} does not name a unit path (got \"${name}\")")
  endif()
  string(REPLACE "/" "_" ident "${name}")
  if(DEFINED owner_of_${ident})
    message(FATAL_ERROR "unit table: ${owner_of_${ident}} and ${name} share the namespace u_${ident}")
  endif()
  set(owner_of_${ident} "${name}")
  list(APPEND names "${name}")
endforeach()
list(SORT names COMPARE STRING CASE SENSITIVE)

set(declarations "")
set(entries "")
foreach(name IN LISTS names)
  string(REPLACE "/" "_" ident "${name}")
  string(APPEND declarations "namespace korv::game::tu::u_${ident} {\nvoid register_tu(korv::rt::Cpu&);\n}\n")
  string(APPEND entries "    {\"${name}\", &korv::game::tu::u_${ident}::register_tu},\n")
endforeach()

set(text "// Generated at build time from the names of the unit files; do not edit.\n#include \"game/unit_table.h\"\n\n")
if(names)
  string(APPEND text "${declarations}\nnamespace korv::game {\nnamespace {\n\nconstexpr Unit kUnits[] = {\n${entries}};\n\n}  // namespace\n\n")
  string(APPEND text "std::span<const Unit> unit_table() { return kUnits; }\n\n}  // namespace korv::game\n")
else()
  string(APPEND text "namespace korv::game {\n\nstd::span<const Unit> unit_table() { return {}; }\n\n}  // namespace korv::game\n")
endif()

file(WRITE "${OUTPUT}.new" "${text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
