# Guest code of the cut-scene helpers' and scene procs' lockstep test,
# written from their steps at their guest addresses; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME vi_scene_procs_lockstep SOURCES vi_scene_procs_lockstep.s
  BASE 0x8031C99C
  LDFLAGS --defsym=gm_8017E440=0x8017E440 --defsym=gm_801678F8=0x801678F8 --defsym=Camera_800310A0=0x800310A0
          --defsym=Camera_800313E0=0x800313E0 --defsym=TUL_GObj_80390ED0=0x80390ED0
          --defsym=gm_8017E430=0x8017E430 --defsym=gm_GetButtonsTriggered=0x801A36A0
          --defsym=lbAudioAx_800236DC=0x800236DC --defsym=lbAudioAx_80023694=0x80023694
          --defsym=lb_800145F4=0x800145F4 --defsym=gm_801A4B60=0x801A4B60 --defsym=TUL_JObjAnimAll=0x80370928
          --defsym=lbShadow_8000F38C=0x8000F38C --defsym=TUL_CObjSetCurrent=0x80368458
          --defsym=TUL_SetEraseColor=0x80374A88 --defsym=TUL_CObjEraseScreen=0x803676F8
          --defsym=TUL_CObjEndCurrent=0x80368608 --defsym=TUL_CObjAnim=0x80367AB8
          --defsym=gm_IsCKindUnlocked=0x80164840 --defsym=lbAudioAx_800237A8=0x800237A8)
