# Guest code of the shooting items' lockstep tests, each function written
# from its steps at its guest address; the callees are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_scope_charge SOURCES ft_scope_charge.s BASE 0x800D79B4
  LDFLAGS --defsym=it_80291DAC=0x80291DAC --defsym=it_80291CF4=0x80291CF4
  --defsym=ftAnim_IsFramesRemaining=0x8006F238)
korv_guest_code(TARGET game_test_support NAME ft_held_item_point SOURCES ft_held_item_point.s BASE 0x800CDE94
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetupMatrix=0x80007D68 --defsym=PSMTXMultVec=0x80342AA8)
korv_guest_code(TARGET game_test_support NAME ft_fire_stream SOURCES ft_fire_stream.s BASE 0x800CE650
  LDFLAGS --defsym=it_8026B594=0x8026B594 --defsym=it_80292EF8=0x80292EF8 --defsym=ftCo_800CDE94=0x800CDE94
  --defsym=efSync_Spawn=0x8005FDDC --defsym=ft_PlaySFX=0x80088148 --defsym=lb_8000B1CC=0x8000B1CC
  --defsym=ftCommon_8007ECD4=0x8007ECD4 --defsym=it_80292F14=0x80292F14 --defsym=ft_800892A0=0x800892A0
  --defsym=ft_80089824=0x80089824 --defsym=ftCommon_8007EBAC=0x8007EBAC --defsym=ftAnim_SetAnimRate=0x8006F190)
korv_guest_code(TARGET game_test_support NAME ft_scope_rapid_anim SOURCES ft_scope_rapid_anim.s BASE 0x800D7DFC
  LDFLAGS --defsym=ft_800892A0=0x800892A0 --defsym=ft_80089824=0x80089824 --defsym=fn_800D86E0=0x800D86E0
  --defsym=it_8026B594=0x8026B594 --defsym=Fighter_ChangeMotionState=0x800693AC)
korv_guest_code(TARGET game_test_support NAME ft_scope_shot SOURCES ft_scope_shot.s BASE 0x800D84D4
  LDFLAGS --defsym=it_80291CCC=0x80291CCC --defsym=ftCo_800CDE94=0x800CDE94 --defsym=it_80291FA8=0x80291FA8
  --defsym=efSync_Spawn=0x8005FDDC --defsym=ft_PlaySFX=0x80088148)
korv_guest_code(TARGET game_test_support NAME ft_ray_gun_shot SOURCES ft_ray_gun_shot.s BASE 0x800CE1D4
  LDFLAGS --defsym=it_8028E774=0x8028E774 --defsym=ftCo_800CDE94=0x800CDE94 --defsym=it_8026B594=0x8026B594
  --defsym=efSync_Spawn=0x8005FDDC --defsym=ft_PlaySFX=0x80088148 --defsym=it_8028E79C=0x8028E79C)
