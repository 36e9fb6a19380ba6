# Guest code of the held and thrown victim's lockstep tests, written from the
# functions' steps at their guest addresses: the pulled victim and the joint
# binding; the held, escape-jump and pummelled states; CaptureCut and the
# grab release; the thrown victim; and the damage landing check.
set(ft_held_callees --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftCommon_8007DB58=0x8007DB58
  --defsym=ftCo_8009750C=0x8009750C --defsym=ftCo_800DD168=0x800DD168 --defsym=Player_80033BB8=0x80033BB8
  --defsym=Player_GetHandicap=0x80033798 --defsym=ftCommon_InitGrab=0x8007DBCC --defsym=ftAnim_8006EBA4=0x8006EBA4
  --defsym=ftCommon_8007E2FC=0x8007E2FC --defsym=ftCommon_8007E2F4=0x8007E2F4 --defsym=lb_8000B1CC=0x8000B1CC
  --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=ft_80083C00=0x80083C00 --defsym=ft_8008403C=0x8008403C
  --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftCommon_UnlockECB=0x8007D5BC
  --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
  --defsym=ftParts_JObjSetRotation=0x8007584C --defsym=lb_8000C1C0=0x8000C1C0 --defsym=ftAnim_8006F368=0x8006F368
  --defsym=ftAnim_8006DF0C=0x8006DF0C --defsym=ftCommon_GrabMash=0x8007DC08 --defsym=ftAnim_SetAnimRate=0x8006F190
  --defsym=ftCo_800DA698=0x800DA698 --defsym=ftCommon_8007EBAC=0x8007EBAC --defsym=it_802A7840=0x802A7840
  --defsym=it_802BAA94=0x802BAA94 --defsym=ftColl_8007B0C0=0x8007B0C0 --defsym=ftColl_HurtboxInit=0x8007B5AC
  --defsym=ftCommon_GetModelScale=0x8007F694 --defsym=ftUv_Init_8012BAC0=0x8012BAC0
  --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ftCommon_Fall=0x8007D494
  --defsym=ftCommon_CalcSelfAccel_Drift=0x8007D268 --defsym=ftCo_AirCatchHit_Coll=0x80082B78
  --defsym=ftCo_SpecialAir_CheckInput=0x8009665C --defsym=ftCo_80095328=0x80095328 --defsym=ftCo_800D7100=0x800D7100
  --defsym=ftCo_800C3B10=0x800C3B10 --defsym=ftCo_80099A58=0x80099A58
  --defsym=ftCo_AttackAir_CheckItemThrowInput=0x8008CD68 --defsym=ftCo_800D705C=0x800D705C
  --defsym=ftCo_800CB870=0x800CB870 --defsym=ftCommon_8007D92C=0x8007D92C --defsym=ft_80084DB0=0x80084DB0
  --defsym=ftCommon_CalcGroundAccel_Deaccel=0x8007C930
  --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74 --defsym=ft_80083910=0x80083910
  --defsym=ft_800841B8=0x800841B8 --defsym=Fighter_UnkSetFlag_8006CFBC=0x8006CFBC
  --defsym=Fighter_UpdateModelScale=0x80067BB4 --defsym=lb_8000C390=0x8000C390 --defsym=mpLib_80054ED8=0x80054ED8
  --defsym=mpLib_8005199C_Floor=0x8005199C --defsym=mpLinesConnected=0x80054F68
  --defsym=mpLib_8004DD90_Floor=0x8004DD90 --defsym=mpColl_80043680=0x80043680 --defsym=mpColl_80043670=0x80043670
  --defsym=mpColl_80048654=0x80048654 --defsym=mpColl_800477E0=0x800477E0 --defsym=ftColl_8007B62C=0x8007B62C
  --defsym=ftColl_8007891C=0x8007891C --defsym=ftColl_80079C70=0x80079C70 --defsym=ftColl_80078710=0x80078710
  --defsym=Fighter_UnkTakeDamage_8006CC30=0x8006CC30 --defsym=ftCo_Damage_CalcKnockback=0x8008D930
  --defsym=ftCo_8008E908=0x8008E908 --defsym=ftCommon_8007E358=0x8007E358 --defsym=ftCommon_8007E3EC=0x8007E3EC
  --defsym=pl_80040614=0x80040614 --defsym=ftCamera_UpdateCameraBox=0x800761C8
  --defsym=ftCamera_800762F4=0x800762F4 --defsym=ftColl_8007B8CC=0x8007B8CC --defsym=ftCo_8008DCE0=0x8008DCE0
  --defsym=ftCo_8008E5A4=0x8008E5A4 --defsym=ftCo_80098928=0x80098928 --defsym=ftCo_8009872C=0x8009872C
  --defsym=ftCo_80097D40=0x80097D40)
set(ft_held_units --defsym=fn_800DAA40=0x800DAA40 --defsym=fn_800DAD18=0x800DAD18 --defsym=ftCo_800DB368=0x800DB368
  --defsym=ftCo_800DB464=0x800DB464 --defsym=ftCo_CaptureCut_Enter=0x800DC750 --defsym=ftCo_800DC920=0x800DC920)
korv_guest_code(TARGET game_test_support NAME ft_held_pulled SOURCES ft_held_pulled.s BASE 0x800DA824
  LDFLAGS ${ft_held_callees})
korv_guest_code(TARGET game_test_support NAME ft_held_wait SOURCES ft_held_wait.s BASE 0x800DB5D8
  LDFLAGS ${ft_held_callees} ${ft_held_units})
korv_guest_code(TARGET game_test_support NAME ft_held_cut SOURCES ft_held_cut.s BASE 0x800DC750
  LDFLAGS ${ft_held_callees})
korv_guest_code(TARGET game_test_support NAME ft_thrown_victim SOURCES ft_thrown_victim.s BASE 0x800DE3FC
  LDFLAGS ${ft_held_callees} ${ft_held_units} --defsym=fn_800DC070=0x800DC070 --defsym=fn_800DC044=0x800DC044)
korv_guest_code(TARGET game_test_support NAME ft_thrown_landing SOURCES ft_thrown_landing.s BASE 0x80090184
  LDFLAGS ${ft_held_callees})
