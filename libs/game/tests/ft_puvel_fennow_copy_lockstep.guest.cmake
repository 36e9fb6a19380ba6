# Guest code of the copying kind's rolling charge lockstep test, written from
# the steps of its functions at their guest addresses; the callees are the
# test's stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_puvel_fennow_copy_lockstep
  SOURCES ft_puvel_fennow_copy_lockstep.s BASE 0x80100E0C
  LDFLAGS --defsym=ft_80088510=0x80088510 --defsym=__assert=0x80388220
    --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=ftAnim_IsFramesRemaining=0x8006F238
    --defsym=ft_8008A2BC=0x8008A2BC --defsym=ftPartSetRotY=0x80075AF0 --defsym=ftPartSetRotX=0x8007592C
    --defsym=ftColl_8007AFF8=0x8007AFF8 --defsym=Fighter_ChangeMotionState=0x800693AC
    --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ft_PlaySFX=0x80088148 --defsym=ftCo_800BFFAC=0x800BFFAC
    --defsym=ftColl_8007ABD0=0x8007ABD0
    --defsym=atan2f=0x80022C30 --defsym=efSync_Spawn=0x8005FDDC --defsym=Camera_RequestQuake=0x80030E44
    --defsym=ftCommon_8007EBAC=0x8007EBAC --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=ft_80082888=0x80082888
    --defsym=ft_8008239C=0x8008239C --defsym=ftCliffCommon_80081298=0x80081298
    --defsym=ftCliffCommon_80081370=0x80081370
    --defsym=ftPv_SpecialNFw_801010D4=0x801010D4)
