# Guest code of the boss beam's lockstep test: its state entry, animation
# callback, per-frame hook and floor update written from their steps at their
# guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_vastrum_laser_beam SOURCES item_vastrum_laser_beam.s
  BASE 0x802F0484
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=it_80272C6C=0x80272C6C --defsym=lb_8000C390=0x8000C390
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=it_80275788=0x80275788 --defsym=it_80275820=0x80275820
          --defsym=lb_8000B804=0x8000B804 --defsym=mpCheckMultiple=0x80051EC8 --defsym=efSync_Spawn=0x8005FDDC
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=it_802F063C=0x802F063C)
