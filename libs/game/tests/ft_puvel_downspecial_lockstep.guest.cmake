# Guest code of the copier's down special lockstep test: the stone's
# routines, its entries and the callbacks of its six states, written from
# their steps.
korv_guest_code(TARGET game_test_support NAME ft_puvel_downspecial_lockstep
  SOURCES ft_puvel_downspecial_lockstep.s BASE 0x800F331C
  LDFLAGS --defsym=ftParts_80074B0C=0x80074B0C --defsym=ftCommon_8007F5CC=0x8007F5CC --defsym=TUL_Randi=0x80380580
    --defsym=atan2f=0x80022C30 --defsym=mpCheckAllRemap=0x800524DC --defsym=lbVector_Normalize=0x8000D2EC
    --defsym=ft_GetGroundFrictionMultiplier=0x80084A40 --defsym=ftPartSetRotX=0x8007592C
    --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_SetAnimRate=0x8006F190
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=efSync_Spawn=0x8005FDDC --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ftCo_80096900=0x80096900
    --defsym=ft_80084FA8=0x80084FA8 --defsym=ft_80085134=0x80085134 --defsym=ft_80082708=0x80082708
    --defsym=ft_80081D0C=0x80081D0C --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftCommon_8007D7FC=0x8007D7FC
    --defsym=ft_PlaySFX=0x80088148 --defsym=Camera_RequestQuake=0x80030E44 --defsym=ftCommon_8007EBAC=0x8007EBAC
    --defsym=efLib_DestroyAll=0x8005B880)
