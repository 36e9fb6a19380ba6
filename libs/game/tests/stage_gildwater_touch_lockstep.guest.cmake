# Guest code of the gildwater touch platforms' lockstep test: their per-frame
# states, written from their steps at their guest address; their callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_gildwater_touch_lockstep SOURCES stage_gildwater_touch_lockstep.s
  BASE 0x80200154
  LDFLAGS --defsym=grWa_804D4790=0x804D4790 --defsym=grGildwater_80201B60=0x80201B60
          --defsym=grAnime_801C7BA0=0x801C7BA0 --defsym=grAnime_801C7A94=0x801C7A94
          --defsym=grAnime_801C83D0=0x801C83D0 --defsym=mpLib_80057BC0=0x80057BC0
          --defsym=mpLib_80055E9C=0x80055E9C --defsym=mpLib_80057424=0x80057424 --defsym=mpJointListAdd=0x80057638
          --defsym=Ground_UpdateMapColl=0x801C2FE0)
