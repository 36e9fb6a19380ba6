# Guest code of the damage fall unit's lockstep tests: its hit functions and
# the entry of the fall.
korv_guest_code(TARGET game_test_support NAME ft_damage_fall_hits SOURCES ft_damage_fall_hits.s BASE 0x80090574
  LDFLAGS --defsym=ft_80081DD4=0x80081DD4 --defsym=ftCommon_CalcHitlag=0x8007DA74 --defsym=ft_PlaySFX=0x80088148
  --defsym=ft_800889F4=0x800889F4 --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftGetParasolStatus=0x8007E994
  --defsym=ftCo_800CF4DC=0x800CF4DC --defsym=Fighter_ChangeMotionState=0x800693AC
  --defsym=ftCommon_ClampAirDrift=0x8007D468 --defsym=ftCommon_8007EBAC=0x8007EBAC)
