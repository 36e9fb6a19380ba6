# Guest code of the visual-effect tests: effect-library functions written
# from their steps at their guest addresses, their callees' addresses given
# to the link.
korv_guest_code(TARGET game_test_support NAME sub38_lockstep SOURCES sub38_lockstep.s BASE 0x8005C900
  LDFLAGS --defsym=TUL_StateSetColorUpdate=0x80361D6C --defsym=psDispParticles=0x803A0088
          --defsym=tul_8039CEAC=0x8039CEAC --defsym=tul_8039EE24=0x8039EE24
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=sinf=0x803263D4 --defsym=cosf=0x80326240)
korv_guest_code(TARGET game_test_support NAME sub38_destroy SOURCES sub38_destroy.s BASE 0x8005B780
  LDFLAGS --defsym=TUL_JObjWalkTree=0x8036F0F0 --defsym=TUL_GObjFree=0x80390228)
korv_guest_code(TARGET game_test_support NAME sub38_create SOURCES sub38_create.s BASE 0x8005BE88
  LDFLAGS --defsym=efLib_RemoveLast=0x8005BBB4 --defsym=TUL_ObjAlloc=0x8037ABC8 --defsym=OSReport=0x803456A8
          --defsym=__assert=0x80388220 --defsym=GObj_Create=0x803901F0 --defsym=TUL_ObjFree=0x8037AD20
          --defsym=GObj_SetupGXLink=0x8039069C --defsym=GObj_InitUserData=0x80390B68
          --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=TUL_GObjFree=0x80390228
          --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=__cvt_fp2unsigned=0x803228C0
          --defsym=lb_80011C18=0x80011C18 --defsym=TUL_JObjAddAnimAll=0x8036FB5C
          --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_GObj_SetupProc=0x8038FD54)
korv_guest_code(TARGET game_test_support NAME sub38_alt SOURCES sub38_alt.s BASE 0x80061D70
  LDFLAGS --defsym=__va_arg=0x80322620 --defsym=efLib_CreateGenerator=0x8005C9FC
          --defsym=efLib_Create_Attach=0x8005C1B4 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=tul_8039EFAC=0x8039EFAC
          --defsym=TUL_JObjAnimAll=0x80370928 --defsym=TUL_Randi=0x80380580
          --defsym=efLib_Create_Attach=0x8005C1B4 --defsym=efLib_CreateGenerator_AppSRT_SetScale=0x8005CE48
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=efLib_SetTevKonstColor=0x8005F774
          --defsym=efLib_SetParamGfxId=0x8005F990)
korv_guest_code(TARGET game_test_support NAME sub38_async SOURCES sub38_async.s BASE 0x8006737C
  LDFLAGS --defsym=lbArchive_80017040=0x80017040 --defsym=psInitDataBankLoad=0x803984F4
          --defsym=psInitDataBank=0x803989A0 --defsym=lb_8000B1CC=0x8000B1CC --defsym=efSync_Spawn=0x8005FDDC
          --defsym=Camera_RequestQuake=0x80030E44 --defsym=OSReport=0x803456A8 --defsym=__assert=0x80388220
          --defsym=TUL_ObjFree=0x8037AD20)
korv_guest_code(TARGET game_test_support NAME sub38_dispatch SOURCES sub38_dispatch.s BASE 0x80063930
  LDFLAGS --defsym=__va_arg=0x80322620 --defsym=efLib_CreateGenerator=0x8005C9FC
          --defsym=efLib_CreateGenerator_AddAppSRT=0x8005CAB0
          --defsym=efLib_CreateGenerator_Translate_FacingDir=0x8005CB34
          --defsym=efLib_Create_Attach_Pos=0x8005C814 --defsym=TUL_Randf=0x80380528
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_JObjAnimAll=0x80370928 --defsym=TUL_Randi=0x80380580
          --defsym=efLib_Create_Attach=0x8005C1B4 --defsym=efLib_CreateGenerator_AppSRT_SetScale=0x8005CE48
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=efLib_SetTevKonstColor=0x8005F774
          --defsym=efLib_SetParamGfxId=0x8005F990)
