# The records grid cursor's per-frame process, written from its steps at its
# guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_diagram_grid_cursor_lockstep SOURCES mn_diagram_grid_cursor_lockstep.s
  BASE 0x80243038
  LDFLAGS --defsym=TUL_GObjFree=0x80390228 --defsym=lb_80011E24=0x80011E24 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
