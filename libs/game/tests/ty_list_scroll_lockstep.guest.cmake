# Guest code of the trophy list's row step and step start, written from
# their steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_list_scroll_lockstep
  SOURCES ty_list_scroll_lockstep.s BASE 0x80312E88
  LDFLAGS --defsym=Toy_GetTrophyTotal=0x80304870 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=_tyList_80312904=0x80312904
          --defsym=_tyList_80313464=0x80313464)
