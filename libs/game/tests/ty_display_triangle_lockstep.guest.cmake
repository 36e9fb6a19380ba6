# Guest code of the trophy display's triangular arrangement lockstep test,
# written from its steps at its guest address; its callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_display_triangle_lockstep
  SOURCES ty_display_triangle_lockstep.s
  BASE 0x80319994
  LDFLAGS --defsym=memzero=0x8000C160 --defsym=_tyDisplay_8031830C=0x8031830C
          --defsym=_tyDisplay_80318714=0x80318714 --defsym=_tyDisplay_80318B1C=0x80318B1C
          --defsym=_tyDisplay_8031BC54=0x8031BC54 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
