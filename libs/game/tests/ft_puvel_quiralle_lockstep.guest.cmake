# Guest code of the copier's reflector lockstep test: its effect callbacks,
# entries and the callbacks of its two states, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_puvel_quiralle_lockstep
  SOURCES ft_puvel_quiralle_lockstep.s BASE 0x80105A34
  LDFLAGS --defsym=efSync_Spawn=0x8005FDDC --defsym=Fighter_ChangeMotionState=0x800693AC
    --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=ftColl_CreateReflectHit=0x8007B23C
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC
    --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ft_80084F3C=0x80084F3C --defsym=ftColl_8007AEF8=0x8007AEF8
    --defsym=ftCommon_Fall=0x8007D494 --defsym=ftCommon_CalcSelfAccel_DeaccelQuickAir=0x8007CF58
    --defsym=ft_80082708=0x80082708 --defsym=ft_80081D0C=0x80081D0C --defsym=ftCommon_8007D5D4=0x8007D5D4
    --defsym=ftCommon_8007D7FC=0x8007D7FC)
