# Guest code of the climbing pair's rope steps' lockstep tests.
korv_guest_code(TARGET game_test_support NAME item_duorasks_rope_steps_lockstep
  SOURCES item_duorasks_rope_steps_lockstep.s BASE 0x802C2CA8
  LDFLAGS --defsym=it_802A3C98=0x802A3C98 --defsym=it_802A4420=0x802A4420)
