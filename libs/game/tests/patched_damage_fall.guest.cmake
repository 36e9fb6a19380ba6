# The damage-fall interrupt check, written from its steps, with the replay's
# wiggle insert.
korv_guest_code(TARGET game_test_support NAME patched_damage_fall SOURCES patched_damage_fall.s BASE 0x80090828
  LDFLAGS --defsym=ftCo_800C5240=0x800C5240 --defsym=ftCo_SpecialAir_CheckInput=0x8009665C
          --defsym=ftCo_80095328=0x80095328 --defsym=ftCo_800D7100=0x800D7100 --defsym=ftCo_800C3B10=0x800C3B10
          --defsym=ftCo_AttackAir_CheckItemThrowInput=0x8008CD68 --defsym=ftCo_800D705C=0x800D705C
          --defsym=ftCo_800CB870=0x800CB870 --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ftCo_800C5DDC=0x800C5DDC
          --defsym=ftCo_800C5CD4=0x800C5CD4)
