# Guest code of the trophy scene's animation helpers, model proc, light
# chain, panel and background builds, base transitions, base choice, model
# slot and joint pose, written from their steps at their guest addresses;
# their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_scene_reader_models_lockstep
  SOURCES ty_toy_scene_reader_models_lockstep.s
  BASE 0x80306A48
  LDFLAGS --defsym=TUL_ArchiveGetPublicAddress=0x80380358 --defsym=TUL_JObjAddAnimAll=0x8036FB5C
          --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_JObjAnimAll=0x80370928 --defsym=lb_8000B09C=0x8000B09C
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_GObjProc_RemoveProc=0x8038FE24 --defsym=TUL_LObjLoadDesc=0x803672DC
          --defsym=TUL_LObjAddAnimAll=0x803673D8 --defsym=TUL_LObjReqAnimAll=0x803656F8
          --defsym=TUL_LObjGetPosition=0x80366D70 --defsym=TUL_LObjGetInterest=0x80366E38 --defsym=__assert=0x80388220
          --defsym=OSReport=0x803456A8 --defsym=TUL_GObjFree=0x80390228 --defsym=GObj_Create=0x803901F0
          --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=TUL_GObjObject_80390A70=0x80390A70
          --defsym=GObj_SetupGXLink=0x8039069C --defsym=lb_8001204C=0x8001204C
          --defsym=TUL_GObjProc_RemoveAllProcs=0x8038FED4 --defsym=TUL_GObj_SetupProc=0x8038FD54
          --defsym=TUL_GObj_80390CD4=0x80390CD4 --defsym=TUL_JObjRemoveAnimAll=0x8036F6B4
          --defsym=Toy_8030813C=0x8030813C --defsym=lbArchive_80016EFC=0x80016EFC
          --defsym=lbArchive_LoadSymbols=0x80016C64 --defsym=Toy_803060BC=0x803060BC --defsym=TUL_JObjReqAnim=0x8036F934
          --defsym=TUL_JObjAnim=0x80370780 --defsym=TUL_CObjGetInterest=0x803686AC
          --defsym=TUL_CObjGetEyePosition=0x80368784 --defsym=_Toy_80309338=0x80309338
          )
