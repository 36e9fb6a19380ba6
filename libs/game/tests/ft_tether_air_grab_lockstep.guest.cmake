# Guest code of the tether air grab's lockstep tests: the ledge reach, the
# animation step and the physics, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_tether_air_grab_lockstep SOURCES ft_tether_air_grab_lockstep.s
  BASE 0x800C3A14
  LDFLAGS --defsym=mpColl_80044164=0x80044164 --defsym=mpColl_800443C4=0x800443C4
    --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=lb_8000B1CC=0x8000B1CC --defsym=it_802A2BA4=0x802A2BA4
    --defsym=ftCo_800968C8=0x800968C8 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetupMatrixSub=0x80373078
    --defsym=mpCheckAllRemap=0x800524DC --defsym=it_802A2B10=0x802A2B10 --defsym=it_802A78B8=0x802A78B8
    --defsym=ft_PlaySFX=0x80088148 --defsym=it_802A77DC=0x802A77DC --defsym=it_802B7C18=0x802B7C18
    --defsym=it_802B7B84=0x802B7B84 --defsym=it_802BAAE4=0x802BAAE4 --defsym=it_802BAA58=0x802BAA58
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ftCommon_CheckFallFast=0x8007D528
    --defsym=ftCommon_FallFast=0x8007D4E4 --defsym=ftCommon_Fall=0x8007D494
    --defsym=ftCommon_CalcSelfAccel_Drift=0x8007D268)
