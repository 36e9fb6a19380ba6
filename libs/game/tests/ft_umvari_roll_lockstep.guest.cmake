# Guest code of Umvari's rolling side-special lockstep test, written from the
# steps of its first air roll's animation and physics callbacks at their guest addresses; the callees are
# the test's stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_umvari_roll_lockstep
  SOURCES ft_umvari_roll_lockstep.s BASE 0x80130428
  LDFLAGS --defsym=mpLib_800569EC=0x800569EC
  --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74
  --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ft_PlaySFX=0x80088148
  --defsym=ftPartSetRotX=0x8007592C --defsym=ftPartSetRotY=0x80075AF0 --defsym=ftPartSetRotZ=0x80075CB4
  --defsym=ftCommon_Fall=0x8007D494 --defsym=ftUv_SpecialS_8012EB48=0x8012EB48
  --defsym=ftUv_SpecialS_8012F0DC=0x8012F0DC --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
