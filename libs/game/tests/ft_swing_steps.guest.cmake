# Guest code of the swing machinery's lockstep tests, written from the
# functions' steps at their guest addresses; the callees are the tests'
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_swing_steps SOURCES ft_swing_steps.s BASE 0x800CCEC4
  LDFLAGS --defsym=OSReport=0x803456A8 --defsym=__assert=0x80388220 --defsym=ftpickupitem_80094790=0x80094790
  --defsym=itGetKind=0x8026B300 --defsym=ftCo_800CD350=0x800CD350 --defsym=ftCo_800CD418=0x800CD418
  --defsym=ftCo_800CD4E0=0x800CD4E0 --defsym=ftCo_800CD5A8=0x800CD5A8 --defsym=ftCo_800CD82C=0x800CD82C
  --defsym=ftCo_800CDAB4=0x800CDAB4 --defsym=ft_80085030=0x80085030 --defsym=ft_80084FA8=0x80084FA8
  --defsym=it_8029282C=0x8029282C --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=it_80292998=0x80292998
  --defsym=it_802929C8=0x802929C8 --defsym=it_802929F8=0x802929F8 --defsym=it_80292A28=0x80292A28
  --defsym=ftCo_800CD1BC=0x800CD1BC --defsym=it_8026B594=0x8026B594 --defsym=ft_PlaySFX=0x80088148
  --defsym=it_80292394=0x80292394 --defsym=lb_8000B1CC=0x8000B1CC --defsym=efAsync_Spawn=0x800676F0
  --defsym=it_802923BC=0x802923BC --defsym=Fighter_ChangeMotionState=0x800693AC
  --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=ftCommon_8007E79C=0x8007E79C --defsym=it_80295748=0x80295748
  --defsym=it_80295770=0x80295770)
