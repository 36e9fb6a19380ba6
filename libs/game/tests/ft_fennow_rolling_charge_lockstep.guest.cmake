# Guest code of Fennow's rolling charge lockstep test, written from the steps
# of its functions at their guest addresses; the callees are the test's
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_fennow_rolling_charge_lockstep
  SOURCES ft_fennow_rolling_charge_lockstep.s BASE 0x8013D658
  LDFLAGS --defsym=ft_80088510=0x80088510 --defsym=__assert=0x80388220
    --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=ftPartSetRotY=0x80075AF0
    --defsym=ftPartSetRotX=0x8007592C --defsym=Fighter_ChangeMotionState=0x800693AC
    --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=ft_PlaySFX=0x80088148
    --defsym=ftCo_800BFFD0=0x800BFFD0 --defsym=ftCommon_Fall=0x8007D494
    --defsym=ftColl_8007AFF8=0x8007AFF8 --defsym=ftCommon_8007D5D4=0x8007D5D4
    --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=ftCo_800BFFAC=0x800BFFAC
    --defsym=ftColl_8007ABD0=0x8007ABD0 --defsym=ftCommon_CalcSelfAccel_Drift=0x8007D268
    --defsym=ft_80082708=0x80082708 --defsym=ft_80081D0C=0x80081D0C
    --defsym=ftCommon_CalcGroundAccel_Deaccel=0x8007C930
    --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74 --defsym=ft_800824A0=0x800824A0
    --defsym=ft_8008A2BC=0x8008A2BC --defsym=ftCo_LandingFallSpecial_Enter=0x800D5CB0
    --defsym=atan2f=0x80022C30 --defsym=efSync_Spawn=0x8005FDDC
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ftAnim_SetAnimRate=0x8006F190
    --defsym=mpLib_800569EC=0x800569EC --defsym=ft_80082888=0x80082888 --defsym=ft_80082978=0x80082978
    --defsym=ftCo_80096900=0x80096900 --defsym=ftCo_Fall_Enter=0x800CC730
    --defsym=Camera_RequestQuake=0x80030E44 --defsym=ftCommon_8007EBAC=0x8007EBAC
    --defsym=ft_8008239C=0x8008239C --defsym=ftCliffCommon_80081298=0x80081298
    --defsym=ftCliffCommon_80081370=0x80081370 --defsym=ft_80089824=0x80089824
    --defsym=ft_800892A0=0x800892A0)
