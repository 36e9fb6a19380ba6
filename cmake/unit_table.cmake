# korv_unit_table(TARGET target NAME name UNIT_FILES files...)
#
# Adds to `target` the generated source that defines korv::game::unit_table()
# from the names of the unit files (gen_unit_table.cmake). The names are kept
# in a list file that changes only when a unit file appears or goes, so the
# table is regenerated exactly then.
set(KORV_GEN_UNIT_TABLE ${CMAKE_CURRENT_LIST_DIR}/gen_unit_table.cmake)

function(korv_unit_table)
  cmake_parse_arguments(U "" "TARGET;NAME" "UNIT_FILES" ${ARGN})
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${U_NAME}.units)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${U_NAME}.cpp)
  set(names "")
  foreach(unit_file IN LISTS U_UNIT_FILES)
    get_filename_component(file_name ${unit_file} NAME)
    string(APPEND names "${file_name}\n")
  endforeach()
  file(WRITE ${list_file}.new "${names}")
  file(COPY_FILE ${list_file}.new ${list_file} ONLY_IF_DIFFERENT)
  file(REMOVE ${list_file}.new)
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DUNIT_LIST=${list_file} -DOUTPUT=${source} -P ${KORV_GEN_UNIT_TABLE}
    DEPENDS ${list_file} ${KORV_GEN_UNIT_TABLE}
    COMMENT "Generating the unit table ${U_NAME}")
  target_sources(${U_TARGET} PRIVATE ${source})
endfunction()
