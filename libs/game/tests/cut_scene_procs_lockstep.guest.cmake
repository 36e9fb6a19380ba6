# Guest code of the cut-scene procs' lockstep test, written from their steps
# at their guest addresses.
korv_guest_code(TARGET game_test_support NAME cut_scene_procs_lockstep SOURCES cut_scene_procs_lockstep.s
  BASE 0x8031E800
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_CObjAnim=0x80367AB8
          --defsym=vi_8031C9B4=0x8031C9B4 --defsym=lb_800145F4=0x800145F4 --defsym=gm_801A4B60=0x801A4B60)
