# Guest code of the light chain and scene lights lockstep test, written from
# their steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_lights_lockstep SOURCES ty_toy_lights_lockstep.s
  BASE 0x80306EEC
  LDFLAGS --defsym=TUL_LObjLoadDesc=0x803672DC --defsym=TUL_LObjAddAnimAll=0x803673D8
          --defsym=TUL_LObjReqAnimAll=0x803656F8 --defsym=TUL_LObjGetPosition=0x80366D70
          --defsym=TUL_LObjGetInterest=0x80366E38 --defsym=__assert=0x80388220 --defsym=OSReport=0x803456A8
          --defsym=TUL_ArchiveGetPublicAddress=0x80380358 --defsym=GObj_Create=0x803901F0
          --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=TUL_FogLoadDesc=0x8037DC38)
