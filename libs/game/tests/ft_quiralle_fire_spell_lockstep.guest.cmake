# Guest code of Quiralle's reflector air entry and physics and of the fire
# spell's animations, release check and physics, written from the functions'
# steps at their guest addresses; the callees are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_quiralle_fire_spell_lockstep SOURCES ft_quiralle_fire_spell_lockstep.s
  BASE 0x8013A9A4
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftCommon_Fall=0x8007D494 --defsym=ftCommon_CalcSelfAccel_DeaccelQuickAir=0x8007CF58
    --defsym=ftColl_8007AEF8=0x8007AEF8 --defsym=lb_8000B1CC=0x8000B1CC --defsym=it_802C3BAC=0x802C3BAC
    --defsym=efSync_Spawn=0x8005FDDC --defsym=ftAnim_IsFramesRemaining=0x8006F238
    --defsym=itQuirallePyrewisp_GetOwner=0x802C3AF0 --defsym=ftPartSetRotX=0x8007592C
    --defsym=ft_8008A2BC=0x8008A2BC --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ftCo_80096900=0x80096900
    --defsym=ft_80084F3C=0x80084F3C --defsym=ftCommon_CalcSelfAccel_Deaccel=0x8007CE94)
