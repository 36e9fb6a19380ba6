# Guest code of the shield lockstep tests: the input tests, the start-up,
# the hold, the stun, the display and the reflecting guard written from their
# steps at their guest addresses, callees as host stand-ins.
set(ft_shield_callees
  --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
  --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=Player_GetUnk45=0x80036538
  --defsym=efSync_Spawn=0x8005FDDC --defsym=lbGetJObjEndFrame=0x8000BE40
  --defsym=ftAnim_SetAnimRate=0x8006F190 --defsym=ftColl_8007B1B8=0x8007B1B8
  --defsym=ftCo_80093BC0=0x80093BC0 --defsym=ftAnim_IsFramesRemaining=0x8006F238
  --defsym=pl_8003E114=0x8003E114 --defsym=ftUv_Shield_8012C49C=0x8012C49C
  --defsym=ft_PlaySFX=0x80088148 --defsym=ftUv_Shield_8012C1D4=0x8012C1D4
  --defsym=ftCo_80091E78=0x80091E78 --defsym=ftCo_80091BC4=0x80091BC4
  --defsym=ftData_80085E50=0x80085E50 --defsym=ftAnim_8006F4C8=0x8006F4C8
  --defsym=ftAnim_80070710=0x80070710 --defsym=ftAnim_8006FB88=0x8006FB88
  --defsym=TUL_JObjAnimAll=0x80370928 --defsym=ftAnim_80070108=0x80070108
  --defsym=ftAnim_8006FE9C=0x8006FE9C --defsym=ftAnim_8006FF74=0x8006FF74
  --defsym=ftAnim_80070010=0x80070010 --defsym=ftAnim_8006FA58=0x8006FA58
  --defsym=efLib_SetParamAlpha=0x8005F864 --defsym=ftCommon_8007DB24=0x8007DB24
  --defsym=ftColl_CreateReflectHit=0x8007B23C --defsym=ftParts_80074B0C=0x80074B0C
  --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=ftUv_Shield_8012C850=0x8012C850
  --defsym=ftUv_Shield_8012C914=0x8012C914 --defsym=ftCo_8009515C=0x8009515C
  --defsym=ftCo_8009980C=0x8009980C --defsym=ftCo_8009917C=0x8009917C --defsym=ftCo_800D8B9C=0x800D8B9C
  --defsym=ftCo_Catch_CheckInput=0x800D8990 --defsym=ftCo_800CB024=0x800CB024
  --defsym=ftCo_8009A080=0x8009A080 --defsym=lb_8000B1CC=0x8000B1CC --defsym=ftCo_800925A4=0x800925A4
  --defsym=ftCo_80092158=0x80092158 --defsym=ftCo_80092450=0x80092450 --defsym=ftCo_800921DC=0x800921DC
  --defsym=ftCo_80093694=0x80093694 --defsym=ftCo_80092C54=0x80092C54
  --defsym=ftCo_SpecialS_CheckInput=0x80096540 --defsym=ftCo_Attack100_CheckInput=0x800D695C
  --defsym=ftCo_800D6824=0x800D6824 --defsym=ftCo_800D68C0=0x800D68C0
  --defsym=ftCo_AttackS4_CheckInput=0x8008BFC4 --defsym=ftCo_AttackHi4_CheckInput=0x8008C830
  --defsym=ftCo_AttackLw4_CheckInput=0x8008CB44 --defsym=ftCo_AttackS3_CheckInput=0x8008B658
  --defsym=ftCo_AttackHi3_CheckInput=0x8008B980 --defsym=ftCo_AttackLw3_CheckInput=0x8008BB44
  --defsym=ftCo_Attack1_CheckInput=0x8008A9F8 --defsym=ftUv_Init_8012BECC=0x8012BECC
  --defsym=ftCo_800939B4=0x800939B4 --defsym=ftCo_800923B4=0x800923B4 --defsym=ftCo_800924C0=0x800924C0
  --defsym=ftUv_Shield_8012C600=0x8012C600 --defsym=ftCo_800C36DC=0x800C36DC
  --defsym=ft_80084104=0x80084104 --defsym=ft_800845B4=0x800845B4)
korv_guest_code(TARGET game_test_support NAME ft_shield_stun SOURCES ft_shield_stun.s BASE 0x80092E50
  LDFLAGS ${ft_shield_callees})
korv_guest_code(TARGET game_test_support NAME ft_shield_display SOURCES ft_shield_display.s BASE 0x80091D58
  LDFLAGS ${ft_shield_callees})
korv_guest_code(TARGET game_test_support NAME ft_shield_reflect SOURCES ft_shield_reflect.s BASE 0x80093694
  LDFLAGS ${ft_shield_callees})
korv_guest_code(TARGET game_test_support NAME ft_shield_hold SOURCES ft_shield_hold.s BASE 0x800926DC
  LDFLAGS ${ft_shield_callees})
korv_guest_code(TARGET game_test_support NAME ft_shield_entry SOURCES ft_shield_entry.s BASE 0x80091A2C
  LDFLAGS ${ft_shield_callees})
korv_guest_code(TARGET game_test_support NAME ft_shield_startup SOURCES ft_shield_startup.s BASE 0x80092158
  LDFLAGS ${ft_shield_callees})
