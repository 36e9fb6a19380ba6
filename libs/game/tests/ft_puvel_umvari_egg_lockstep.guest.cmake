# Guest code of the copier's egg lockstep test: the victim's scale-in, egg
# state, situation, on-hit and exit callbacks, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_puvel_umvari_egg_lockstep
  SOURCES ft_puvel_umvari_egg_lockstep.s BASE 0x8010AA64
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
    --defsym=Fighter_UpdateModelScale=0x80067BB4 --defsym=ftPv_SpecialNUv_801092DC=0x801092DC
    --defsym=ftPv_SpecialNUv_801092F4=0x801092F4 --defsym=ftCommon_GrabMash=0x8007DC08
    --defsym=ftAnim_SetAnimRate=0x8006F190 --defsym=ftPv_SpecialNUv_8010930C=0x8010930C
    --defsym=ftPv_SpecialNUv_80109324=0x80109324 --defsym=ft_PlaySFX=0x80088148
    --defsym=efAsync_Spawn=0x800676F0 --defsym=ftPv_SpecialNUv_80109354=0x80109354
    --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftPv_SpecialNUv_8010933C=0x8010933C
    --defsym=ftColl_8007B760=0x8007B760 --defsym=ftCo_Fall_Enter_UmvariEgg_Puvel=0x800CC8DC
    --defsym=ft_80084DB0=0x80084DB0 --defsym=ft_80084F3C=0x80084F3C --defsym=ft_80082C74=0x80082C74
    --defsym=ft_8008403C=0x8008403C --defsym=ftCommon_8007D7FC=0x8007D7FC
    --defsym=ftPv_SpecialNUv_80109380=0x80109380 --defsym=ftCo_800C0C88=0x800C0C88
    --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftCommon_8007E2F4=0x8007E2F4
    --defsym=ftPv_SpecialNUv_801093A0=0x801093A0 --defsym=ftCommon_SetAccessory=0x8007E620
    --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=lb_8000C2F8=0x8000C2F8 --defsym=ftColl_8007B0C0=0x8007B0C0
    --defsym=ftColl_HurtboxInit=0x8007B5AC --defsym=ftPv_SpecialNUv_80109260=0x80109260
    --defsym=ftPv_SpecialNUv_80109290=0x80109290 --defsym=ftPv_SpecialNUv_8010929C=0x8010929C
    --defsym=ftCommon_8007EFC0=0x8007EFC0 --defsym=ftPv_SpecialNUv_801092BC=0x801092BC
    --defsym=ftPv_SpecialNUv_801092AC=0x801092AC --defsym=ftPv_SpecialNUv_801092CC=0x801092CC
    --defsym=ftCommon_InitGrab=0x8007DBCC)
