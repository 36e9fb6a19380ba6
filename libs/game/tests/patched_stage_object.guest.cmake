# The stage map object's creation, written from its steps, with the playback
# code that clears the new record.
korv_guest_code(TARGET game_test_support NAME patched_stage_object SOURCES patched_stage_object.s BASE 0x801C14D0
  LDFLAGS --defsym=lb_8000F9F8=0x8000F9F8 --defsym=lb_80013B14=0x80013B14 --defsym=Ground_801C2BBC=0x801C2BBC
          --defsym=Ground_801C2BD4=0x801C2BD4 --defsym=Ground_801C34AC=0x801C34AC --defsym=Ground_801C3FA4=0x801C3FA4
          --defsym=grDatFiles_GetArchive=0x801C6324 --defsym=grDatFiles_801C6330=0x801C6330
          --defsym=grMaterial_801C95C4=0x801C95C4 --defsym=PSMTXIdentity=0x803421A4 --defsym=OSReport=0x803456A8
          --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=TUL_JObjAddNext=0x80371A04 --defsym=TUL_JObjAlloc=0x8037210C
          --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=__assert=0x80388220 --defsym=TUL_GObj_SetupProc=0x8038FD54
          --defsym=GObj_Create=0x803901F0 --defsym=TUL_GObjFree=0x80390228 --defsym=GObj_SetupGXLinkMax=0x8039075C
          --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=GObj_InitUserData=0x80390B68)
