# Guest code of the staff roll's lockstep tests: the credit conditions, the
# scene's frame function, the animation procs and the overlay camera's render
# callback, written from their steps at their guest addresses; callees are
# stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_staffroll_lockstep SOURCES gm_staffroll_lockstep.s BASE 0x801AA644
  LDFLAGS --defsym=gmMainLib_8015EDD4=0x8015EDD4 --defsym=gm_IsCKindUnlocked=0x80164840
    --defsym=Toy_803048C0=0x803048C0 --defsym=lbAudioAx_80028B90=0x80028B90 --defsym=lbAudioAx_800236DC=0x800236DC
    --defsym=gm_801A4B60=0x801A4B60 --defsym=TUL_CObjAnim=0x80367AB8 --defsym=TUL_LObjAnimAll=0x80365678
    --defsym=TUL_JObjAnimAll=0x80370928 --defsym=TUL_GObj_803910D8=0x803910D8
    --defsym=TUL_CObjSetCurrent=0x80368458 --defsym=TUL_SisLib_803A84BC=0x803A84BC
    --defsym=TUL_CObjEndCurrent=0x80368608)
