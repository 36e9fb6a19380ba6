# Guest code of the data deletion first question's lockstep test, written
# from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_datadel_answer_lockstep SOURCES mn_datadel_answer_lockstep.s
  BASE 0x8024F318
  LDFLAGS --defsym=mn_80229624=0x80229624 --defsym=lbAudioAx_80024030=0x80024030
          --defsym=lbAudioAx_800237A8=0x800237A8 --defsym=TUL_GObjProc_RemoveProc=0x8038FE24
          --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=fn_8024F1D4=0x8024F1D4 --defsym=fn_8024F840=0x8024F840
          --defsym=TUL_SisLib_803A5CC4=0x803A5CC4 --defsym=TUL_SisLib_803A5ACC=0x803A5ACC
          --defsym=TUL_SisLib_803A6368=0x803A6368 --defsym=mn_80231634=0x80231634 --defsym=lb_80011E24=0x80011E24
          --defsym=mn_8022F298=0x8022F298 --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=mn_8022F3D8=0x8022F3D8
          --defsym=TUL_JObjAnimAll=0x80370928 --defsym=gm_8016505C=0x8016505C --defsym=gmMainLib_8015F464=0x8015F464
          --defsym=gm_801729EC=0x801729EC --defsym=lbCardGame_SaveChanges=0x8001CE00
          --defsym=gmMainLib_8015DB80=0x8015DB80 --defsym=mnDataDel_8024E940=0x8024E940
          --defsym=gmMainLib_8015EEC8=0x8015EEC8 --defsym=gmMainLib_8015F150=0x8015F150
          --defsym=gmMainLib_8015F260=0x8015F260 --defsym=Toy_80311960=0x80311960
          --defsym=gmMainLib_8015F4BC=0x8015F4BC --defsym=gm_80174238=0x80174238)
