# Guest code of the CPU partner mode's lockstep test: the recorder, the
# replayer and the compatibility check, written from their steps at their
# guest addresses; the replayer's callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_partner_lockstep SOURCES cpu_partner_lockstep.s BASE 0x800B0918
  LDFLAGS --defsym=ftCo_800A589C=0x800A589C --defsym=ftTk_SpecialLw_Enter=0x80122904)
