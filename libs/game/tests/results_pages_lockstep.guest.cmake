# Guest code of the results statistic pages' lockstep test: the row test,
# count, text destruction, scissor callback and rebuild of a panel's rows,
# and the panel colour, written from their steps at their guest addresses
# (constants from a pool the test writes below r2; the callees are stand-ins
# of the test).
korv_guest_code(TARGET game_test_support NAME results_pages_lockstep
  SOURCES results_pages_lockstep.s BASE 0x801743C4
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/results_pages_lockstep.ld
  --defsym=TUL_SisLib_803A5CC4=0x803A5CC4 --defsym=lbVector_WorldToScreen=0x8000E210 --defsym=lb_8000B1CC=0x8000B1CC
  --defsym=GXSetScissor=0x8034175C --defsym=TUL_SisLib_803A5ACC=0x803A5ACC --defsym=TUL_SisLib_803A6754=0x803A6754
  --defsym=fn_80174468=0x80174468 --defsym=gm_80160968=0x80160968)
