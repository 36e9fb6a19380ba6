# Guest code of the damage unit's knockback, angle, speed-band and colour
# refresher lockstep tests, written from their steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME ft_damage_support SOURCES ft_damage_support.s BASE 0x8008D7F0
  LDFLAGS --defsym=ftColl_8007AC68=0x8007AC68 --defsym=ftCo_CalcYScaledKnockback=0x800CF594
  --defsym=ftCo_800BFFD0=0x800BFFD0 --defsym=ftCo_800C8D00=0x800C8D00 --defsym=ftCo_800DC284=0x800DC284
  --defsym=ftCo_800DC3A4=0x800DC3A4 --defsym=ftCo_800C0408=0x800C0408 --defsym=ftCommon_800804FC=0x800804FC
  --defsym=sqrtf__Ff=0x8000D5BC)
