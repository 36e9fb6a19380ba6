# Guest code of the shield's lockstep test: the per-frame drain written from
# its steps at its guest address.
korv_guest_code(TARGET game_tests NAME ft_guard_drain SOURCES ft_guard_drain.s BASE 0x800925A4
  LDFLAGS --defsym=pl_8003E0E8=0x8003E0E8 --defsym=ftCo_80098B20=0x80098B20 --defsym=ft_PlaySFX=0x80088148)
