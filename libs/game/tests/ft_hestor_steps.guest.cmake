# Guest code of Hestor's lockstep tests, written from the functions' steps at
# their guest addresses; the callees are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_hestor_steps SOURCES ft_hestor_steps.s BASE 0x800EAD84
  LDFLAGS --defsym=ftCo_80092ED8=0x80092ED8 --defsym=ft_PlaySFX=0x80088148 --defsym=ftColl_8007AFF8=0x8007AFF8
  --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftColl_8007B064=0x8007B064
  --defsym=ftColl_8007ABD0=0x8007ABD0 --defsym=ftCo_AttackAir_Anim=0x8008D010 --defsym=ftAnim_8006EBA4=0x8006EBA4
  --defsym=ftCommon_Fall=0x8007D494 --defsym=ftCommon_CalcSelfAccel_DriftSimple=0x8007D344
  --defsym=ft_80084F3C=0x80084F3C --defsym=atan2f=0x80022C30 --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4
  --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=lb_8000B1CC=0x8000B1CC --defsym=it_802A8398=0x802A8398
  --defsym=ftParts_80074A4C=0x80074A4C --defsym=itIsHeavy=0x8026B2B4 --defsym=itGetHoldKind=0x8026B320
  --defsym=ftAnim_80070FB4=0x80070FB4 --defsym=ftAnim_80070CC4=0x80070CC4 --defsym=ftAnim_80070C48=0x80070C48
  --defsym=ftAnim_800704F0=0x800704F0 --defsym=itHestorArrow_802A850C=0x802A850C
  --defsym=ftHt_Init_BoomerangExists=0x800EAD64 --defsym=ftpickupitem_80094818=0x80094818
  --defsym=ft_80082708=0x80082708 --defsym=ft_80081D0C=0x80081D0C --defsym=ftCommon_8007D5D4=0x8007D5D4
  --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=efSync_Spawn=0x8005FDDC --defsym=itGetKind=0x8026B300
  --defsym=ftCo_800957F4=0x800957F4 --defsym=it_8029DD58=0x8029DD58 --defsym=ftAnim_SetAnimRate=0x8006F190
  --defsym=it_802AF1A4=0x802AF1A4 --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ftCo_80096900=0x80096900
  --defsym=it_802A013C=0x802A013C --defsym=it_8029FDBC=0x8029FDBC --defsym=it_802A0534=0x802A0534
  --defsym=it_802A83E0=0x802A83E0 --defsym=ft_8008A2BC=0x8008A2BC --defsym=ftAnim_IsFramesRemaining=0x8006F238)
