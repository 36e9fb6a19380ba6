# Guest code of the status-state lockstep tests: the hit-lag turn-around, the
# wall tech with its jump input and collision callback, and the tech-input
# tests, written from their steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME ft_status_turn_around SOURCES ft_status_turn_around.s BASE 0x800C3598
  LDFLAGS --defsym=Fighter_UnkRecursiveFunc_8006D044=0x8006D044 --defsym=ftCo_Damage_CalcVel=0x8008DC0C
    --defsym=ftCo_Damage_CalcAngle=0x8008D7F0 --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4
    --defsym=ftCommon_800804FC=0x800804FC --defsym=ftParts_GetBoneIndex=0x8007500C
    --defsym=ftPartSetRotY=0x80075AF0 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220)
korv_guest_code(TARGET game_test_support NAME ft_status_wall_tech SOURCES ft_status_wall_tech.s BASE 0x800C1D38
  LDFLAGS --defsym=ftCo_800986B0=0x800986B0 --defsym=ft_80083318=0x80083318 --defsym=ft_800831CC=0x800831CC
    --defsym=ftCommon_8007E2FC=0x8007E2FC --defsym=ftPv_SpecialN_800F1F1C=0x800F1F1C
    --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=efAsync_Spawn=0x800676F0 --defsym=ft_80081F2C=0x80081F2C
    --defsym=ft_800881D8=0x800881D8 --defsym=ftCommon_8007EBAC=0x8007EBAC --defsym=ft_PlaySFX=0x80088148
    --defsym=ftCo_800BFFD0=0x800BFFD0 --defsym=ftColl_8007B760=0x8007B760 --defsym=ftAnim_SetAnimRate=0x8006F190
    --defsym=powf=0x8000CEE0 --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ftCo_Fall_Enter=0x800CC730
    --defsym=ftCo_SpecialAir_CheckInput=0x8009665C --defsym=ftCo_80095328=0x80095328 --defsym=ftCo_800D7100=0x800D7100
    --defsym=ftCo_800C3B10=0x800C3B10 --defsym=ftCo_80099A58=0x80099A58
    --defsym=ftCo_AttackAir_CheckItemThrowInput=0x8008CD68 --defsym=ftCo_800D705C=0x800D705C
    --defsym=ftCo_800CB870=0x800CB870 --defsym=ftCo_800CEE70=0x800CEE70 --defsym=ftCommon_CheckFallFast=0x8007D528
    --defsym=ftCommon_FallFast=0x8007D4E4 --defsym=ftCommon_Fall=0x8007D494
    --defsym=ftCommon_CalcSelfAccel_AccelToVelClamped=0x8007D140)
set(ft_status_entry_callees --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ft_800881D8=0x800881D8
  --defsym=ft_PlaySFX=0x80088148 --defsym=efAsync_Spawn=0x800676F0 --defsym=ftCo_800BFFD0=0x800BFFD0
  --defsym=ftCommon_8007EBAC=0x8007EBAC --defsym=ftAnim_IsFramesRemaining=0x8006F238)
korv_guest_code(TARGET game_test_support NAME ft_status_tech_input SOURCES ft_status_tech_input.s BASE 0x800986B0
  LDFLAGS ${ft_status_entry_callees} --defsym=ftCo_800C5240=0x800C5240 --defsym=ftCommon_8007D7FC=0x8007D7FC
    --defsym=ftCommon_SetGroundedKnockbackIfLanded=0x8007CCE8)
korv_guest_code(TARGET game_test_support NAME ft_status_ceiling_tech SOURCES ft_status_ceiling_tech.s BASE 0x800C23A0
  LDFLAGS ${ft_status_entry_callees} --defsym=ftCo_800986B0=0x800986B0 --defsym=ftCommon_8007E2FC=0x8007E2FC
    --defsym=ftPv_SpecialN_800F1F1C=0x800F1F1C --defsym=ftCo_80090574=0x80090574 --defsym=ftCo_Fall_Enter=0x800CC730)
set(ft_status_hold_callees --defsym=ftCommon_8007DB58=0x8007DB58 --defsym=ftCo_8009750C=0x8009750C
  --defsym=ftCo_800DD168=0x800DD168 --defsym=Fighter_ChangeMotionState=0x800693AC
  --defsym=Player_80033BB8=0x80033BB8 --defsym=Player_GetHandicap=0x80033798 --defsym=ftCommon_InitGrab=0x8007DBCC
  --defsym=ftCommon_GrabMash=0x8007DC08)
korv_guest_code(TARGET game_test_support NAME ft_status_sleep SOURCES ft_status_sleep.s BASE 0x800C318C
  LDFLAGS ${ft_status_hold_callees} --defsym=ftCo_800C3480=0x800C3480 --defsym=ftCo_800C3390=0x800C3390
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ftCo_800C3598=0x800C3598)
korv_guest_code(TARGET game_test_support NAME ft_status_bind SOURCES ft_status_bind.s BASE 0x800C44CC
  LDFLAGS ${ft_status_hold_callees} --defsym=ftCo_80090780=0x80090780 --defsym=ft_8008A2BC=0x8008A2BC)
korv_guest_code(TARGET game_test_support NAME ft_status_burial SOURCES ft_status_burial.s BASE 0x800C0874
  LDFLAGS ${ft_status_hold_callees} --defsym=ftCo_8008DCE0=0x8008DCE0 --defsym=ftCommon_8007D7FC=0x8007D7FC
    --defsym=ftCommon_8007E2FC=0x8007E2FC --defsym=ftCommon_8007E2F4=0x8007E2F4 --defsym=ft_80084CB0=0x80084CB0
    --defsym=lb_8000B1CC=0x8000B1CC --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=efSync_Spawn=0x8005FDDC
    --defsym=ftCo_800C13BC=0x800C13BC --defsym=ftCo_800C124C=0x800C124C --defsym=ft_80082888=0x80082888
    --defsym=Ground_801C5700=0x801C5700 --defsym=ftCo_8009EB18=0x8009EB18 --defsym=ftColl_800765F0=0x800765F0
    --defsym=ftColl_80076640=0x80076640 --defsym=ftColl_80076764=0x80076764 --defsym=lbColl_80008D30=0x80008D30
    --defsym=ftColl_80078384=0x80078384 --defsym=pl_8003EC30=0x8003EC30 --defsym=mpLib_80054ED8=0x80054ED8
    --defsym=mpLineGetNormal=0x80054DFC --defsym=atan2f=0x80022C30 --defsym=__assert=0x80388220
    --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=mpGetSpeed=0x800567C0 --defsym=PSVECAdd=0x80342D54
    --defsym=ftCo_800C5240=0x800C5240 --defsym=ftCo_800C5A98=0x800C5A98 --defsym=ftCommon_8007D5D4=0x8007D5D4
    --defsym=ftColl_8007B7A4=0x8007B7A4 --defsym=ftAnim_IsFramesRemaining=0x8006F238
    --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ftCo_SpecialAir_CheckInput=0x8009665C
    --defsym=ftCo_80095328=0x80095328 --defsym=ftCo_800D7100=0x800D7100 --defsym=ftCo_800C3B10=0x800C3B10
    --defsym=ftCo_80099A58=0x80099A58 --defsym=ftCo_AttackAir_CheckItemThrowInput=0x8008CD68
    --defsym=ftCo_800D705C=0x800D705C --defsym=ftCo_800CB870=0x800CB870 --defsym=ftCommon_Fall=0x8007D494
    --defsym=ftCommon_CalcSelfAccel_Drift=0x8007D268 --defsym=ft_80082D40=0x80082D40
    --defsym=ftCo_AirCatchHit_Coll=0x80082B78)
korv_guest_code(TARGET game_test_support NAME ft_status_bounce SOURCES ft_status_bounce.s BASE 0x800C15F4
  LDFLAGS --defsym=ftPv_SpecialN_800F1F1C=0x800F1F1C --defsym=atan2f=0x80022C30 --defsym=efAsync_Spawn=0x800676F0
    --defsym=Camera_RequestQuake=0x80030E44 --defsym=lbVector_Add_xy=0x8000D4A0 --defsym=lbVector_Mirror=0x8000DC6C
    --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ft_80081F2C=0x80081F2C --defsym=ft_80082084=0x80082084
    --defsym=ftCommon_8007EBAC=0x8007EBAC --defsym=ftColl_8007B760=0x8007B760 --defsym=ftCo_80097630=0x80097630
    --defsym=ftCo_DamageFly_Anim=0x8008FD98 --defsym=ftCo_80090184=0x80090184 --defsym=ftCo_800C23A0=0x800C23A0
    --defsym=ftCo_800C1D38=0x800C1D38)
korv_guest_code(TARGET game_test_support NAME ft_status_screw SOURCES ft_status_screw.s BASE 0x800D2FA4
  LDFLAGS ${ft_status_hold_callees} --defsym=Fighter_ChangeMotionState=0x800693AC
    --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftCo_AirCatchHit_Coll=0x80082B78 --defsym=ft_80083B68=0x80083B68)
korv_guest_code(TARGET game_test_support NAME ft_status_dizzy SOURCES ft_status_dizzy.s BASE 0x80099010
  LDFLAGS ${ft_status_hold_callees} --defsym=ftCommon_8007EBAC=0x8007EBAC --defsym=ft_800885A8=0x800885A8
    --defsym=ft_8008A2BC=0x8008A2BC)
