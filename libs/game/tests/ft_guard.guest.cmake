# Guest code of the shield's lockstep tests: the per-frame drain and the
# tilt easing written from their steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME ft_guard_drain SOURCES ft_guard_drain.s BASE 0x800925A4
  LDFLAGS --defsym=pl_8003E0E8=0x8003E0E8 --defsym=ftCo_80098B20=0x80098B20 --defsym=ft_PlaySFX=0x80088148)
korv_guest_code(TARGET game_test_support NAME ft_guard_tilt SOURCES ft_guard_tilt.s BASE 0x80091BC4
  LDFLAGS --defsym=lb_8000D008=0x8000D008)
