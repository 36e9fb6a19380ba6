# Guest code of the copier and trophy cut-scenes' frame tests for their
# lockstep test, written from their steps at their guest addresses; their
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME vi_scene_frame_tests_lockstep SOURCES vi_scene_frame_tests_lockstep.s
  BASE 0x8031DD14
  LDFLAGS --defsym=TUL_CObjAnim=0x80367AB8 --defsym=vi_8031C9B4=0x8031C9B4 --defsym=lbAudioAx_800237A8=0x800237A8
          --defsym=lb_800145F4=0x800145F4 --defsym=gm_801A4B60=0x801A4B60 --defsym=TUL_JObjAnimAll=0x80370928
          --defsym=mn_8022F298=0x8022F298 --defsym=lb_80011E24=0x80011E24 --defsym=__assert=0x80388220
          --defsym=efSync_Spawn=0x8005FDDC --defsym=un_8031F9D8=0x8031F9D8 --defsym=TUL_GObjFree=0x80390228
          --defsym=un_803205F4=0x803205F4)
