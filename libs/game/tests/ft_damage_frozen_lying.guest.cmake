# Guest code of the frozen and lying-state lockstep tests: each function
# written from its steps at its guest address, the callees at theirs
# (stand-ins in the tests).
set(ft_damage_callees
  --defsym=atan2f=0x80022C30
  --defsym=lbVector_Mirror=0x8000DC6C
  --defsym=Camera_RequestQuake=0x80030E44
  --defsym=efAsync_Spawn=0x800676F0
  --defsym=Fighter_ChangeMotionState=0x800693AC
  --defsym=ftAnim_8006EBA4=0x8006EBA4
  --defsym=ftAnim_IsFramesRemaining=0x8006F238
  --defsym=ftCommon_8007D5D4=0x8007D5D4
  --defsym=ftCommon_8007D7FC=0x8007D7FC
  --defsym=ftCommon_8007E2F4=0x8007E2F4
  --defsym=ftCommon_8007EBAC=0x8007EBAC
  --defsym=ftColl_8007B760=0x8007B760
  --defsym=ft_80081D0C=0x80081D0C
  --defsym=ft_80084C74=0x80084C74
  --defsym=ftData_80085FD4=0x80085FD4
  --defsym=ft_PlaySFX=0x80088148
  --defsym=ftCo_80090574=0x80090574
  --defsym=ftCo_80090780=0x80090780
  --defsym=ftCo_80097F38=0x80097F38
  --defsym=ftCo_80098160=0x80098160
  --defsym=ftCo_8008DCE0=0x8008DCE0
  --defsym=ftCo_8009F834=0x8009F834
  --defsym=ftCo_Fall_Enter=0x800CC730
  --defsym=ftPv_SpecialN_800F1F1C=0x800F1F1C)
korv_guest_code(TARGET game_test_support NAME ft_damage_frozen SOURCES ft_damage_frozen.s BASE 0x80091274
  LDFLAGS ${ft_damage_callees})
korv_guest_code(TARGET game_test_support NAME ft_damage_lying_bound SOURCES ft_damage_lying_bound.s BASE 0x80097630
  LDFLAGS ${ft_damage_callees})
korv_guest_code(TARGET game_test_support NAME ft_damage_lying_damage SOURCES ft_damage_lying_damage.s BASE 0x8009F0F0
  LDFLAGS ${ft_damage_callees})
korv_guest_code(TARGET game_test_support NAME ft_damage_lying_reflect SOURCES ft_damage_lying_reflect.s BASE 0x800C7CA0
  LDFLAGS ${ft_damage_callees})
korv_guest_code(TARGET game_test_support NAME ft_damage_lying_spot SOURCES ft_damage_lying_spot.s BASE 0x800C8B74
  LDFLAGS ${ft_damage_callees})
korv_guest_code(TARGET game_test_support NAME ft_damage_floor_lookup SOURCES ft_damage_floor_lookup.s BASE 0x80084C74)
