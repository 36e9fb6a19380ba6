# Guest code of the results page input's lockstep test: the manual and the
# automatic paging and scrolling, written from their steps at their guest
# addresses (constants from a pool the test writes below r2; the callees are
# stand-ins of the test).
korv_guest_code(TARGET game_test_support NAME results_page_input_lockstep
  SOURCES results_page_input_lockstep.s BASE 0x80177B7C
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/results_page_input_lockstep.ld
  --defsym=fn_801748EC=0x801748EC --defsym=fn_80174A60=0x80174A60 --defsym=fn_80174380=0x80174380)
