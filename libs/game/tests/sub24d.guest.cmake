# Guest code of the fighter edge-span, model-helper and process lockstep tests:
# functions written from their steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME sub24d_edge_span SOURCES sub24d_edge_span.s BASE 0x80081938
  LDFLAGS --defsym=it_8026BC68=0x8026BC68 --defsym=lb_80014638=0x80014638 --defsym=ftCo_800C703C=0x800C703C)
korv_guest_code(TARGET game_test_support NAME sub24d_model SOURCES sub24d_model.s BASE 0x800686E4
  LDFLAGS --defsym=ftPartsPObjSetDefaultClass=0x80074148 --defsym=TUL_JObjLoadJoint=0x80370E44
    --defsym=ftPartsPObjClearDefaultClass=0x80074170 --defsym=ftParts_80073758=0x80073758
    --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=ftParts_GetBoneIndex=0x8007500C
    --defsym=lb_8000B1CC=0x8000B1CC --defsym=__assert=0x80388220)
korv_guest_code(TARGET game_test_support NAME sub24d_processes SOURCES sub24d_processes.s BASE 0x8006C0F0
  LDFLAGS --defsym=TUL_JObjSetupMatrix=0x80007D68 --defsym=TUL_MtxInverse=0x80379310 --defsym=TUL_MtxSRT=0x8037A250
    --defsym=PSMTXConcat=0x80342204 --defsym=ftCommon_GetModelScale=0x8007F694 --defsym=__assert=0x80388220
    --defsym=ft_80089B08=0x80089B08 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=gm_8016B1C4=0x8016B1C4
    --defsym=ftColl_8007BA0C=0x8007BA0C --defsym=ftColl_80078A2C=0x80078A2C --defsym=ftColl_80078754=0x80078754
    --defsym=ftColl_8007BC90=0x8007BC90 --defsym=ft_PlaySFX=0x80088148 --defsym=it_8027B4A4=0x8027B4A4)
