# Guest code of the partner-following target's lockstep test, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_partner_target_lockstep SOURCES cpu_partner_target_lockstep.s
  BASE 0x800A7AAC
  LDFLAGS --defsym=mpCheckFloor=0x8004F008 --defsym=mpIsland_8005AB54=0x8005AB54 --defsym=ftCo_800A2718=0x800A2718
          --defsym=ftCo_800A1CC4=0x800A1CC4 --defsym=grTremlow_801EF844=0x801EF844
          --defsym=grBramwick1_801FCAAC=0x801FCAAC --defsym=grPelvorn_801E2D90=0x801E2D90
          --defsym=grDrennic_80206D10=0x80206D10)
