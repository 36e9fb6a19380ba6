# Guest code of the floating-platform stage's layout lockstep test: the
# layout step written from its steps at its guest address (its factory's
# guest code is the init test's); its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_nimbury_layout_lockstep SOURCES stage_nimbury_layout_lockstep.s
  BASE 0x802125F0
  LDFLAGS --defsym=setupStageCallbacks=0x80211E08 --defsym=__assert=0x80388220
          --defsym=Ground_801C33C0=0x801C33C0 --defsym=Ground_801C3FA4=0x801C3FA4
          --defsym=TUL_JObjGetFlags=0x80371CE8 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
