# Guest code of the action-state change lockstep tests: the function at its
# guest address, its callees resolved at link time to their guest addresses
# (the tests register stand-ins there).
korv_guest_code(TARGET game_test_support NAME sub24e_cms_lock SOURCES sub24e_cms_lock.s BASE 0x800693AC
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
    --defsym=efAsync_QueueFlush=0x80067624 --defsym=ftColl_8007AFF8=0x8007AFF8 --defsym=ft_8007C114=0x8007C114
    --defsym=ftColl_8007B62C=0x8007B62C --defsym=ftColl_8007B0C0=0x8007B0C0 --defsym=ftColl_8007B4E0=0x8007B4E0
    --defsym=ftParts_80074A8C=0x80074A8C --defsym=ftAnim_80070654=0x80070654
    --defsym=ftGetParasolStatus=0x8007E994 --defsym=ftCommon_8007E83C=0x8007E83C
    --defsym=ftAnim_80070F28=0x80070F28 --defsym=ftAnim_80070E74=0x80070E74 --defsym=ftCommon_8007ECD4=0x8007ECD4
    --defsym=ftColl_8007B6EC=0x8007B6EC --defsym=ftColl_8007B760=0x8007B760 --defsym=ftCommon_8007E2F4=0x8007E2F4
    --defsym=mpClearFloorSkip=0x8004CBF4 --defsym=ftCo_800DEEA8=0x800DEEA8 --defsym=ftCommon_8007F578=0x8007F578
    --defsym=ftCo_800C0134=0x800C0134 --defsym=ftCommon_8007DB24=0x8007DB24
    --defsym=TUL_JObjRemoveAll=0x80371590 --defsym=pl_8003FE1C=0x8003FE1C --defsym=pl_80040330=0x80040330
    --defsym=ft_80088884=0x80088884 --defsym=ft_800888E0=0x800888E0 --defsym=ft_800887CC=0x800887CC
    --defsym=ftPartSetRotX=0x8007592C --defsym=ftPartSetRotY=0x80075AF0 --defsym=ftPartSetRotZ=0x80075CB4
    --defsym=ft_800890D0=0x800890D0 --defsym=ft_800895E0=0x800895E0 --defsym=ftCo_800C8B2C=0x800C8B2C
    --defsym=pl_80037C60=0x80037C60 --defsym=ftCo_8009E7B4=0x8009E7B4 --defsym=ftData_80085CD8=0x80085CD8
    --defsym=ftColl_8007B8CC=0x8007B8CC --defsym=ftAnim_8006EBE8=0x8006EBE8 --defsym=ftAnim_8006E9B4=0x8006E9B4
    --defsym=ftParts_JObjSetRotation=0x8007584C --defsym=ftAction_8007349C=0x8007349C
    --defsym=ftAction_80073354=0x80073354 --defsym=ftCo_800C0408=0x800C0408
    --defsym=ftAction_80073240=0x80073240 --defsym=ftAnim_80070758=0x80070758
    --defsym=ftCommon_ClampGroundVel=0x8007CC78)
korv_guest_code(TARGET game_test_support NAME sub24e_cms_lock_elsewhere SOURCES sub24e_cms_lock_elsewhere.s BASE 0x80123600
  LDFLAGS --defsym=__assert=0x80388220)
