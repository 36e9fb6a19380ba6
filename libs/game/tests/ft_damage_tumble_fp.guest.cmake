# Guest code of the tumble states' lockstep tests.
korv_guest_code(TARGET game_test_support NAME ft_damage_tumble_fp SOURCES ft_damage_tumble_fp.s BASE 0x8008F938
  LDFLAGS --defsym=ft_80084EEC=0x80084EEC --defsym=ft_80084DB0=0x80084DB0 --defsym=ft_80084F3C=0x80084F3C
  --defsym=atan2f=0x80022C30 --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=ftPartSetRotX=0x8007592C
  --defsym=ftColl_8007AFF8=0x8007AFF8 --defsym=sqrtf__Ff=0x8000D5BC --defsym=efAsync_Spawn=0x800676F0
  --defsym=ftCo_Damage_SetMv8FromKbThreshold=0x8008FCB8 --defsym=ftCommon_8007F86C=0x8007F86C
  --defsym=ftCo_800C5240=0x800C5240 --defsym=ftCo_800C554C=0x800C554C --defsym=ftCo_80090780=0x80090780
  --defsym=ftCo_800D69C4=0x800D69C4 --defsym=ftCo_800CB8E0=0x800CB8E0 --defsym=ftCommon_8007EBAC=0x8007EBAC
  --defsym=ftCo_800BFFD0=0x800BFFD0 --defsym=ftCo_Jump_GetInput=0x800CAE80
  --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ftCo_800CB870=0x800CB870)
