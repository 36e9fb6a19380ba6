# Guest code of the cut-scene camera procs' lockstep test, written from their
# steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cut_scene_camera_cues_lockstep SOURCES cut_scene_camera_cues_lockstep.s
  BASE 0x8031D80C
  LDFLAGS --defsym=TUL_CObjAnim=0x80367AB8 --defsym=vi_8031C9B4=0x8031C9B4 --defsym=lb_800145F4=0x800145F4
          --defsym=gm_801A4B60=0x801A4B60)
