# Guest code of the capture-state lockstep tests, written from the functions'
# steps at their guest addresses.
set(ft_capture_setup_callees --defsym=ftCommon_8007DB58=0x8007DB58 --defsym=ftCo_8009750C=0x8009750C
  --defsym=ftCo_800DD168=0x800DD168 --defsym=Fighter_ChangeMotionState=0x800693AC
  --defsym=ftCommon_8007E2FC=0x8007E2FC --defsym=ftCommon_8007E2F4=0x8007E2F4 --defsym=ftCommon_InitGrab=0x8007DBCC
  --defsym=ftCommon_GrabMash=0x8007DC08 --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=ftCommon_8007D5D4=0x8007D5D4
  --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=Player_80033BB8=0x80033BB8 --defsym=Player_GetHandicap=0x80033798
  --defsym=ftCommon_8007EBAC=0x8007EBAC --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
  --defsym=ftCo_800DB368=0x800DB368 --defsym=ftCo_800DA698=0x800DA698 --defsym=ftCo_CaptureCut_Enter=0x800DC750
  --defsym=Fighter_UpdateModelScale=0x80067BB4 --defsym=ftColl_8007B62C=0x8007B62C)
korv_guest_code(TARGET game_test_support NAME ft_capture_enemy_seize SOURCES ft_capture_enemy_seize.s BASE 0x800C7590
  LDFLAGS ${ft_capture_setup_callees} --defsym=ftCo_8008DCE0=0x8008DCE0 --defsym=it_802EAAEC=0x802EAAEC
    --defsym=Camera_RequestQuake=0x80030E44 --defsym=it_802EAE80=0x802EAE80 --defsym=ft_8008403C=0x8008403C
    --defsym=ftCo_80090780=0x80090780 --defsym=ftCo_800C7A30=0x800C7A30)
korv_guest_code(TARGET game_test_support NAME ft_capture_enemy_swallow SOURCES ft_capture_enemy_swallow.s
  BASE 0x800C78B0
  LDFLAGS ${ft_capture_setup_callees} --defsym=it_802DBA68=0x802DBA68 --defsym=it_802DB9F4=0x802DB9F4
    --defsym=it_8026B294=0x8026B294 --defsym=mpColl_80043670=0x80043670 --defsym=mpColl_800471F8=0x800471F8
    --defsym=lbColl_80008D30=0x80008D30 --defsym=ftColl_800788D4=0x800788D4 --defsym=ftColl_80079EA8=0x80079EA8
    --defsym=Fighter_UnkTakeDamage_8006CC30=0x8006CC30 --defsym=ftCo_Damage_CalcKnockback=0x8008D930
    --defsym=ftCo_8008E908=0x8008E908 --defsym=Fighter_TakeDamage_8006CC7C=0x8006CC7C)
korv_guest_code(TARGET game_test_support NAME ft_capture_drazen SOURCES ft_capture_drazen.s BASE 0x800BC438
  LDFLAGS ${ft_capture_setup_callees} --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=ftAnim_SetAnimRate=0x8006F190
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ftDz_SpecialS_80132DC0=0x80132DC0
    --defsym=ftDz_SpecialS_80132DD0=0x80132DD0 --defsym=ftDz_SpecialS_80132DE0=0x80132DE0
    --defsym=ftDz_SpecialS_80132DF0=0x80132DF0 --defsym=ftDz_SpecialS_80132E00=0x80132E00
    --defsym=ftDz_SpecialS_80132E10=0x80132E10 --defsym=ftDz_SpecialS_80132E20=0x80132E20)
korv_guest_code(TARGET game_test_support NAME ft_capture_puvel SOURCES ft_capture_puvel.s BASE 0x800BD19C
  LDFLAGS ${ft_capture_setup_callees} --defsym=sqrtf__Ff=0x8000D5BC --defsym=ftPv_SpecialN_800F5B4C=0x800F5B4C
    --defsym=ftPv_SpecialN_800F5B3C=0x800F5B3C --defsym=ftPv_SpecialN_800F5B5C=0x800F5B5C
    --defsym=ftPv_SpecialN_800F5B20=0x800F5B20 --defsym=ftPv_SpecialN_800F5AF0=0x800F5AF0
    --defsym=ftPv_SpecialN_800F5A38=0x800F5A38 --defsym=ftPv_SpecialN_800F5A04=0x800F5A04
    --defsym=ftPv_SpecialN_800F5B00=0x800F5B00 --defsym=ftPv_SpecialN_800F5B10=0x800F5B10
    --defsym=ftPv_SpecialN_800F5A60=0x800F5A60 --defsym=ftPv_SpecialN_800F597C=0x800F597C
    --defsym=ftPv_SpecialN_800F598C=0x800F598C --defsym=ftPv_SpecialN_800F5954=0x800F5954)
korv_guest_code(TARGET game_test_support NAME ft_capture_holds SOURCES ft_capture_holds.s BASE 0x800BCE64
  LDFLAGS ${ft_capture_setup_callees} --defsym=ftCo_800BD0E8=0x800BD0E8)
korv_guest_code(TARGET game_test_support NAME ft_capture_rovard SOURCES ft_capture_rovard.s BASE 0x8009CA0C
  LDFLAGS ${ft_capture_setup_callees} --defsym=ft_80083B68=0x80083B68)
korv_guest_code(TARGET game_test_support NAME ft_capture_umvari SOURCES ft_capture_umvari.s BASE 0x800BBB8C
  LDFLAGS ${ft_capture_setup_callees})
korv_guest_code(TARGET game_test_support NAME ft_capture_egg SOURCES ft_capture_egg.s BASE 0x800BBC88
  LDFLAGS ${ft_capture_setup_callees} --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=ftAnim_SetAnimRate=0x8006F190
    --defsym=ftUv_SpecialN_8012CDD4=0x8012CDD4 --defsym=ftCommon_SetAccessory=0x8007E620
    --defsym=lb_8000C2F8=0x8000C2F8 --defsym=ftColl_8007B0C0=0x8007B0C0 --defsym=ftColl_HurtboxInit=0x8007B5AC
    --defsym=ftUv_SpecialN_SetupItemVel=0x8012CC94 --defsym=ftUv_SpecialN_GetFacingDir=0x8012CCC4
    --defsym=ftUv_SpecialN_GetDatAttr18=0x8012CCD0 --defsym=ftCommon_8007EFC0=0x8007EFC0
    --defsym=ftUv_SpecialN_GetDatAttr20=0x8012CCF0 --defsym=ftUv_SpecialN_GetDatAttr1C=0x8012CCE0
    --defsym=ftUv_SpecialN_GetDatAttr24=0x8012CD00 --defsym=ftUv_SpecialN_GetExtAttr28=0x8012CD10
    --defsym=ftUv_SpecialN_GetExtAttr2C=0x8012CD28 --defsym=ftUv_SpecialN_8012CD40=0x8012CD40
    --defsym=ftUv_SpecialN_GetExtAttr34=0x8012CD58 --defsym=ft_PlaySFX=0x80088148 --defsym=efAsync_Spawn=0x800676F0
    --defsym=ftUv_SpecialN_8012CD88=0x8012CD88 --defsym=ftUv_SpecialN_GetExtAttr38=0x8012CD70
    --defsym=ftColl_8007B760=0x8007B760 --defsym=ftCo_Fall_Enter_UmvariEgg=0x800CC830
    --defsym=ft_80084DB0=0x80084DB0 --defsym=ft_80084F3C=0x80084F3C --defsym=ft_80082C74=0x80082C74
    --defsym=ft_8008403C=0x8008403C --defsym=ftUv_SpecialN_8012CDB4=0x8012CDB4 --defsym=ftCo_800C0C88=0x800C0C88)
korv_guest_code(TARGET game_test_support NAME ft_capture_star SOURCES ft_capture_star.s BASE 0x800BDA50
  LDFLAGS ${ft_capture_setup_callees} --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=ft_800824A0=0x800824A0
    --defsym=ftPv_SpecialN_800F58AC=0x800F58AC --defsym=ftPv_SpecialN_800F58D8=0x800F58D8
    --defsym=ftPv_SpecialN_800F5A88=0x800F5A88 --defsym=ftPv_SpecialN_800F5AB0=0x800F5AB0
    --defsym=ftPv_SpecialN_800F5898=0x800F5898 --defsym=ftCommon_SetAccessory=0x8007E620
    --defsym=ftCommon_8007EFC0=0x8007EFC0 --defsym=lb_8000C2F8=0x8000C2F8 --defsym=__cvt_fp2unsigned=0x803228C0
    --defsym=ftColl_8007ABD0=0x8007ABD0 --defsym=ftColl_8007AFF8=0x8007AFF8 --defsym=ftPv_SpecialN_800F5820=0x800F5820
    --defsym=ftPv_SpecialN_800F5AC0=0x800F5AC0 --defsym=ftPv_SpecialN_800F5AD8=0x800F5AD8
    --defsym=lbVector_Mirror=0x8000DC6C --defsym=ftPv_SpecialN_800F190C=0x800F190C
    --defsym=ftPv_SpecialN_800EEEC4=0x800EEEC4 --defsym=ftPv_SpecialN_800F5874=0x800F5874
    --defsym=ftPv_SpecialN_800F5A98=0x800F5A98 --defsym=ftPv_SpecialN_800F5A70=0x800F5A70
    --defsym=ftCo_Fall_Enter=0x800CC730)
korv_guest_code(TARGET game_test_support NAME ft_capture_copy_kind SOURCES ft_capture_copy_kind.s BASE 0x800BD9E0
  LDFLAGS --defsym=ftCo_800BDA50=0x800BDA50)
