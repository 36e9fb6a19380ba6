# Guest code of the shooting-item lockstep tests: the scope's charge step,
# interrupt hook and variant test, its rapid-fire animation, hooks and shot,
# and the held-item point, ray-gun hook, fire-item entry and flame stream,
# written from their steps at their guest addresses.
set(ft_item_shooting_callees
  --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
  --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ftAnim_SetAnimRate=0x8006F190
  --defsym=ftCommon_8007E7E4=0x8007E7E4 --defsym=ftCommon_8007EBAC=0x8007EBAC
  --defsym=ftCommon_8007ECD4=0x8007ECD4 --defsym=ft_PlaySFX=0x80088148 --defsym=efSync_Spawn=0x8005FDDC
  --defsym=ft_800892A0=0x800892A0 --defsym=ft_80089824=0x80089824 --defsym=it_8026B594=0x8026B594
  --defsym=it_80291CF4=0x80291CF4 --defsym=it_80291DAC=0x80291DAC --defsym=it_80291F14=0x80291F14
  --defsym=it_80291CCC=0x80291CCC --defsym=it_80291FA8=0x80291FA8 --defsym=it_80292EF8=0x80292EF8
  --defsym=it_80292F14=0x80292F14 --defsym=it_8028E774=0x8028E774 --defsym=it_8028E79C=0x8028E79C
  --defsym=lb_8000B1CC=0x8000B1CC --defsym=__assert=0x80388220 --defsym=TUL_JObjSetupMatrix=0x80007D68
  --defsym=PSMTXMultVec=0x80342AA8 --defsym=fn_800D86E0=0x800D86E0 --defsym=fn_800D874C=0x800D874C
  --defsym=ftCommon_ClampAirDrift=0x8007D468 --defsym=ftCommon_8007D5D4=0x8007D5D4
  --defsym=ftCommon_8007D7FC=0x8007D7FC)
set(ft_item_shooting_scope_callees ${ft_item_shooting_callees} --defsym=ftCo_800CDE94=0x800CDE94)
korv_guest_code(TARGET game_test_support NAME ft_scope_charge_guest SOURCES ft_scope_charge_guest.s
  BASE 0x800D769C LDFLAGS ${ft_item_shooting_scope_callees})
korv_guest_code(TARGET game_test_support NAME ft_scope_fire_guest SOURCES ft_scope_fire_guest.s
  BASE 0x800D7DFC LDFLAGS ${ft_item_shooting_scope_callees} --defsym=fn_800D769C=0x800D769C)
korv_guest_code(TARGET game_test_support NAME ft_item_shooting_guest SOURCES ft_item_shooting_guest.s
  BASE 0x800CDE94 LDFLAGS ${ft_item_shooting_callees})
