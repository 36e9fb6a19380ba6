# Guest code of the grab and throw lockstep tests: the grab start, the
# holder's pull, hold, pummel and release, and the throw unit, written from
# their steps at their guest addresses; callees are host stand-ins.
set(ft_grab_callees
  --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_SetAnimRate=0x8006F190
  --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=it_802A7840=0x802A7840 --defsym=it_802BAA94=0x802BAA94
  --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ftCommon_CalcGroundAccel_Deaccel=0x8007C930
  --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74 --defsym=ft_800841B8=0x800841B8
  --defsym=ftCo_800DC920=0x800DC920 --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=lb_8000B1CC=0x8000B1CC
  --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=efAsync_Spawn=0x800676F0
  --defsym=ftCommon_8007EBAC=0x8007EBAC --defsym=ftCommon_8007E2F4=0x8007E2F4 --defsym=fn_800DB6C8=0x800DB6C8
  --defsym=ftCo_800DD1E4=0x800DD1E4 --defsym=it_802A7AAC=0x802A7AAC --defsym=it_802BAC3C=0x802BAC3C
  --defsym=ftCo_CaptureCut_Enter=0x800DC750 --defsym=ftCommon_8007D92C=0x8007D92C
  --defsym=ft_80084DB0=0x80084DB0 --defsym=ft_80084104=0x80084104 --defsym=ft_8008370C=0x8008370C
  --defsym=ftCo_800951D0=0x800951D0 --defsym=ftCo_80095254=0x80095254 --defsym=ftCo_800952DC=0x800952DC
  --defsym=fn_800D952C=0x800D952C --defsym=ftpickupitem_800948A8=0x800948A8
  --defsym=ftpickupitem_80094694=0x80094694 --defsym=ftCommon_8007E2D0=0x8007E2D0
  --defsym=fn_800D8EC8=0x800D8EC8 --defsym=fn_800D9558=0x800D9558 --defsym=fn_800D9228=0x800D9228
  --defsym=fn_800D9930=0x800D9930 --defsym=ft_8008A2BC=0x8008A2BC --defsym=ft_80085030=0x80085030
  --defsym=fn_800D949C=0x800D949C --defsym=fn_800D9C64=0x800D9C64 --defsym=ftCo_800DA698=0x800DA698
  --defsym=fn_800DA1D8=0x800DA1D8 --defsym=fn_800DA054=0x800DA054 --defsym=ftCo_800D8C54=0x800D8C54
  --defsym=fn_800D8E94=0x800D8E94 --defsym=fn_800DA4C0=0x800DA4C0 --defsym=fn_800DA4FC=0x800DA4FC
  --defsym=fn_800DA2B0=0x800DA2B0
  --defsym=ftCo_800DF7F4=0x800DF7F4 --defsym=ftCo_800DF844=0x800DF844 --defsym=ftCo_800DF878=0x800DF878
  --defsym=ftCo_800DE3FC=0x800DE3FC --defsym=ftKh_Init_CreateThrowGrappleBeam=0x801287C4
  --defsym=ftColl_8007B7A4=0x8007B7A4 --defsym=pl_80040614=0x80040614 --defsym=ftCo_800DE7C0=0x800DE7C0
  --defsym=ftCo_800DE920=0x800DE920 --defsym=ftCo_800DE974=0x800DE974 --defsym=ftCommon_8007D7FC=0x8007D7FC
  --defsym=mpLineGetFlags=0x80054CEC --defsym=ftCamera_800762F4=0x800762F4
  --defsym=ftCamera_UpdateCameraBox=0x800761C8 --defsym=ftSx_SpecialN_Shoot=0x80148B78
  --defsym=ftQn_Throw_Anim=0x800E6CDC --defsym=ftCo_8009B56C=0x8009B56C --defsym=ft_80085134=0x80085134
  --defsym=ft_80085004=0x80085004 --defsym=ft_80083C00=0x80083C00 --defsym=ft_80083B68=0x80083B68
  --defsym=ft_80083CE4=0x80083CE4 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
  --defsym=ftColl_8007891C=0x8007891C --defsym=ftColl_8007B62C=0x8007B62C --defsym=ftColl_8007B868=0x8007B868
  --defsym=ftColl_80076640=0x80076640 --defsym=Player_GetDefenseRatio=0x800339E0
  --defsym=Player_GetAttackRatio=0x800338F4 --defsym=gm_8016B248=0x8016B248 --defsym=ftColl_80079AB0=0x80079AB0
  --defsym=ftColl_80078710=0x80078710 --defsym=ftCommon_8007EE0C=0x8007EE0C
  --defsym=ftCo_Damage_CalcKnockback=0x8008D930 --defsym=ftCommon_8007D5D4=0x8007D5D4
  --defsym=lb_8000C390=0x8000C390 --defsym=mpColl_80043670=0x80043670 --defsym=ftCommon_UnlockECB=0x8007D5BC
  --defsym=mpColl_800471F8=0x800471F8 --defsym=ftCo_800DCFD4=0x800DCFD4 --defsym=lbColl_80008D30=0x80008D30
  --defsym=ftColl_800788D4=0x800788D4 --defsym=Fighter_UnkTakeDamage_8006CC30=0x8006CC30
  --defsym=ftCo_8008E908=0x8008E908 --defsym=ftCo_800DDDE4=0x800DDDE4 --defsym=ftCo_800DE2A8=0x800DE2A8
  --defsym=ftCo_800DD4B0=0x800DD4B0 --defsym=ftCo_800DD398=0x800DD398 --defsym=ftCo_800DD724=0x800DD724)
korv_guest_code(TARGET game_test_support NAME ft_grab_start SOURCES ft_grab_start.s BASE 0x800D8990
  LDFLAGS ${ft_grab_callees})
korv_guest_code(TARGET game_test_support NAME ft_grab_hold SOURCES ft_grab_hold.s BASE 0x800D9CE8
  LDFLAGS ${ft_grab_callees})
korv_guest_code(TARGET game_test_support NAME ft_throws SOURCES ft_throws.s BASE 0x800DD100
  LDFLAGS ${ft_grab_callees})
