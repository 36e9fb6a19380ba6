# Guest code of the coming-soon scene's lockstep test: the model proc, entry and
# exit, written from their steps at their guest addresses; their callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_coming_soon_lockstep SOURCES gm_coming_soon_lockstep.s
  BASE 0x801A0B60
  LDFLAGS --defsym=lb_80011AC4=0x80011AC4 --defsym=lb_80011E24=0x80011E24
          --defsym=lbArchive_80016DBC=0x80016DBC --defsym=lbArchive_80016EFC=0x80016EFC
          --defsym=lbAudioAx_800236DC=0x800236DC --defsym=gm_8016895C=0x8016895C
          --defsym=gm_GetButtonsTriggered=0x801A36A0 --defsym=gm_801A4B60=0x801A4B60
          --defsym=TUL_CObjLoadDesc=0x8036A590 --defsym=TUL_JObjReqAnimAll=0x8036F8BC
          --defsym=TUL_JObjAnimAll=0x80370928 --defsym=TUL_JObjLoadJoint=0x80370E44
          --defsym=__assert=0x80388220 --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=GObj_Create=0x803901F0
          --defsym=GObj_SetupGXLink=0x8039069C --defsym=GObj_SetupGXLinkMax=0x8039075C
          --defsym=TUL_GObjObject_80390A70=0x80390A70)
