# The setup screen's option-row builder, written from its steps at its guest
# address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_tou_setup_option_rows_lockstep
  SOURCES gm_tou_setup_option_rows_lockstep.s
  BASE 0x80192BB0
  LDFLAGS --defsym=fn_8019035C=0x8019035C --defsym=fn_8018FBD8=0x8018FBD8 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
