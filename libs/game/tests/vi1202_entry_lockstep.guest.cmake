# Guest code of the vi1202 entry's lockstep test, written from its steps at
# its guest address.
korv_guest_code(TARGET game_test_support NAME vi1202_entry_lockstep SOURCES vi1202_entry_lockstep.s
  BASE 0x80321300
  LDFLAGS --defsym=lbAudioAx_80023694=0x80023694 --defsym=lbAudioAx_800236DC=0x800236DC
          --defsym=efLib_Init=0x8005B4B8 --defsym=efAsync_LoadSync=0x8006737C
          --defsym=lbAudioAx_80023F28=0x80023F28 --defsym=lbAudioAx_80024E50=0x80024E50
          --defsym=lbArchive_LoadSymbols=0x80016C64 --defsym=Toy_803124BC=0x803124BC
          --defsym=GObj_Create=0x803901F0 --defsym=lb_80011AC4=0x80011AC4
          --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=lb_80013B14=0x80013B14 --defsym=GObj_SetupGXLinkMax=0x8039075C
          --defsym=TUL_CObjAddAnim=0x803678CC --defsym=TUL_CObjReqAnim=0x80367B08
          --defsym=TUL_CObjAnim=0x80367AB8 --defsym=TUL_GObj_SetupProc=0x8038FD54
          --defsym=un_80321178=0x80321178 --defsym=TUL_JObjLoadJoint=0x80370E44
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=lb_8000C1C0=0x8000C1C0 --defsym=lb_8000C290=0x8000C290
          --defsym=Toy_803060BC=0x803060BC --defsym=TUL_JObjSetMtxDirty=0x800C6AFC)
