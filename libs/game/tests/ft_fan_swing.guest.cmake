# Guest code of the fan swing's lockstep test: its animation callback
# written from its steps at its guest address.
korv_guest_code(TARGET game_test_support NAME ft_fan_swing_anim SOURCES ft_fan_swing_anim.s BASE 0x800CD6A0
  LDFLAGS --defsym=it_8029282C=0x8029282C --defsym=ftAnim_IsFramesRemaining=0x8006F238
  --defsym=it_80292998=0x80292998 --defsym=it_802929C8=0x802929C8 --defsym=it_802929F8=0x802929F8
  --defsym=it_80292A28=0x80292A28 --defsym=ftCo_800CD1BC=0x800CD1BC)
