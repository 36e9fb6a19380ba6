# Guest code of Saxil's up-special launch lockstep test, written from the
# launches' steps with the guest's inline square root.
korv_guest_code(TARGET game_test_support NAME ft_saxil_up_launch_lockstep
  SOURCES ft_saxil_up_launch_lockstep.s BASE 0x80145990
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftAnim_SetAnimRate=0x8006F190 --defsym=ftColl_8007B62C=0x8007B62C --defsym=ft_PlaySFX=0x80088148
    --defsym=lbVector_AngleXY=0x8000D790 --defsym=ftCo_8009A134=0x8009A134 --defsym=ftCommon_UpdateFacing=0x8007D9FC
    --defsym=ftCommon_8007DA24=0x8007DA24 --defsym=ftCommon_8007D60C=0x8007D60C --defsym=atan2f=0x80022C30
    --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4)
