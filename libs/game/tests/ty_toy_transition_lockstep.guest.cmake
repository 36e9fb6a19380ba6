# Guest code of the trophy viewer transitions' lockstep test, written from
# their steps at their guest address; the camera's getters and setters and
# the other callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_transition_lockstep SOURCES ty_toy_transition_lockstep.s
  BASE 0x80308F04
  LDFLAGS --defsym=TUL_CObjGetTop=0x80369C50 --defsym=TUL_CObjGetBottom=0x80369D18
          --defsym=TUL_CObjGetRight=0x80369EB8 --defsym=TUL_CObjGetLeft=0x80369DE4
          --defsym=TUL_CObjSetTop=0x80369CE4 --defsym=TUL_CObjSetBottom=0x80369DB0
          --defsym=TUL_CObjSetRight=0x80369F54 --defsym=TUL_CObjSetLeft=0x80369E84
          --defsym=TUL_PadRenewStatus=0x80377CE8 --defsym=TUL_CObjGetInterest=0x803686AC
          --defsym=TUL_CObjSetInterest=0x80368718 --defsym=_Toy_80308DC8=0x80308DC8
          --defsym=_Toy_80307828=0x80307828 --defsym=_Toy_803102C4=0x803102C4 --defsym=__assert=0x80388220)
