# Guest code of the copier's up special lockstep test: the wave spawner and
# the callbacks of the move's eight states, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_puvel_upspecial_lockstep
  SOURCES ft_puvel_upspecial_lockstep.s BASE 0x800F21E8
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC
    --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftCommon_8007D60C=0x8007D60C
    --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=ftCommon_UpdateFacing=0x8007D9FC
    --defsym=ftCommon_CalcGroundAccel_AccelToLStickX=0x8007CADC
    --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74
    --defsym=ftCommon_CalcSelfAccel_DriftSimple_NoFriction=0x8007D3A8 --defsym=ft_80084FA8=0x80084FA8
    --defsym=ft_80085134=0x80085134 --defsym=ft_80082708=0x80082708 --defsym=ft_80081D0C=0x80081D0C
    --defsym=ft_80082578=0x80082578 --defsym=ft_CheckGroundAndLedge=0x800822A4
    --defsym=ftCliffCommon_80081298=0x80081298 --defsym=ftCliffCommon_80081370=0x80081370
    --defsym=ftPartSetRotX=0x8007592C --defsym=ftPartSetRotY=0x80075AF0 --defsym=ftCo_Fall_Enter=0x800CC730
    --defsym=efSync_Spawn=0x8005FDDC --defsym=efLib_SetFlags=0x8005B704 --defsym=lb_8000B1CC=0x8000B1CC
    --defsym=atan2f=0x80022C30 --defsym=it_8029BAB8=0x8029BAB8)
