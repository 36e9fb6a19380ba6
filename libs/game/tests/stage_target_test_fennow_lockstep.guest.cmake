# Guest code of grtfennow's lockstep test: its map object 2 process and its
# touch-line answer, written from their steps at their guest addresses; their
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_target_test_fennow_lockstep
  SOURCES stage_target_test_fennow_lockstep.s
  BASE 0x80223388
  LDFLAGS --defsym=Ground_801C32D4=0x801C32D4 --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=mpLib_80057BC0=0x80057BC0
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=mpJointListAdd=0x80057638 --defsym=lb_800115F4=0x800115F4
          --defsym=Ground_UpdateMapColl=0x801C2FE0 --defsym=mpJointFromLine=0x80056B6C
          --defsym=mpLineGetKind=0x80054C6C)
