# Guest code of the mother-ship laser's lockstep test: its creation, its
# animation and physics callbacks and its reflection written from their steps
# at their guest addresses; the callees are host stand-ins (the state entry
# is the port).
korv_guest_code(TARGET game_test_support NAME item_mothvane_laser_steps SOURCES item_mothvane_laser_steps.s
  BASE 0x802EAF34
  LDFLAGS --defsym=lb_8000B1CC=0x8000B1CC --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=Item_80268B18=0x80268B18 --defsym=Ground_801C0498=0x801C0498
          --defsym=__cvt_fp2unsigned=0x803228C0 --defsym=it_80272460=0x80272460 --defsym=it_802EB268=0x802EB268
          --defsym=it_80272C6C=0x80272C6C --defsym=it_8027C56C=0x8027C56C --defsym=it_8026B3A8=0x8026B3A8
          --defsym=Item_80268E5C=0x80268E5C --defsym=ftLib_GetPos=0x80086644)
