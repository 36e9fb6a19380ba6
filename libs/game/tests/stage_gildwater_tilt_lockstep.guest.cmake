# Guest code of the gildwater main object's lockstep test: its tilt and its
# wind, written from their steps at their guest addresses; their callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_gildwater_tilt_lockstep SOURCES stage_gildwater_tilt_lockstep.s
  BASE 0x8020071C
  LDFLAGS --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=Ground_GetMapGObj=0x801C2BA4 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=lbl_804D4780=0x804D4780
          --defsym=lbl_803E50DC=0x803E50DC --defsym=lbl_803E4FC8=0x803E4FC8 --defsym=atan2f=0x80022C30
          --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4 --defsym=TUL_Randf=0x80380528)
