# Guest code of the old wenderly launch lockstep test: map object 5's
# process, its floating-point operands in the guest's order; its callees
# (the unit's creator among them) are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_oldwenderly_launch_lockstep
  SOURCES stage_oldwenderly_launch_lockstep.s
  BASE 0x80210D10
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=Ground_801C0498=0x801C0498 --defsym=Ground_801C3FA4=0x801C3FA4
          --defsym=Camera_800307D0=0x800307D0 --defsym=grAnime_801C7FF8=0x801C7FF8
          --defsym=grOldWenderly_802108B4=0x802108B4 --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=TUL_Randi=0x80380580 --defsym=TUL_Randf=0x80380528)
