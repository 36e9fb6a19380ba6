# Guest code of the spirewand swing's lockstep test: its per-frame callback
# written from its steps at its guest address.
korv_guest_code(TARGET game_test_support NAME ft_spirewand_swing_frame SOURCES ft_spirewand_swing_frame.s
  BASE 0x800CD914
  LDFLAGS --defsym=itGetKind=0x8026B300 --defsym=__assert=0x80388220 --defsym=it_8026B594=0x8026B594
  --defsym=ft_PlaySFX=0x80088148 --defsym=it_80292394=0x80292394 --defsym=lb_8000B1CC=0x8000B1CC
  --defsym=efAsync_Spawn=0x800676F0 --defsym=it_802923BC=0x802923BC)
