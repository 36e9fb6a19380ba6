# Guest code of the first boss kind's walk reach lockstep test: its walk-loop
# animation callback written from its steps at its guest address; the
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_vastrum_walk_reach SOURCES ft_vastrum_walk_reach.s BASE 0x80151F00
  LDFLAGS --defsym=ftBossLib_8015C244=0x8015C244 --defsym=ftLib_GetCameraBonePos=0x800866DC
  --defsym=lbVector_Diff=0x8000D4F8 --defsym=ftVt_MS_349_80151CA8=0x80151CA8 --defsym=mpFloorGetLeft=0x80054158
  --defsym=ftVt_MS_351_801520D8=0x801520D8 --defsym=ftAnim_IsFramesRemaining=0x8006F238
  --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4)
