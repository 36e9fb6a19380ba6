# Guest code of the CPU partner step's lockstep test: the regroup check and
# the partner mode, written from their steps at their guest addresses; their
# callees are host stand-ins or the partner's other functions in
# cpu_partner_lockstep.
korv_guest_code(TARGET game_test_support NAME cpu_partner_step_lockstep SOURCES cpu_partner_step_lockstep.s
  BASE 0x800B0E98
  LDFLAGS --defsym=ftCo_800B0CA8=0x800B0CA8 --defsym=ftCo_800A589C=0x800A589C --defsym=ftCo_800AEFB8=0x800AEFB8
          --defsym=ftCo_800B0918=0x800B0918 --defsym=ftCo_800A7AAC=0x800A7AAC --defsym=ftCo_800B0760=0x800B0760)
