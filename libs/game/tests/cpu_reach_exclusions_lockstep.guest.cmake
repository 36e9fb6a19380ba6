# Guest code of the CPU attack exclusions by forward reach, its kind blocks
# at their guest addresses, written from its steps; its callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_reach_exclusions_lockstep SOURCES cpu_reach_exclusions_lockstep.s
  BASE 0x800B77E8
  LDFLAGS --defsym=ftCo_800A1C44=0x800A1C44 --defsym=mpCheckAll=0x80052508 --defsym=ftCo_800A0FB0=0x800A0FB0)
