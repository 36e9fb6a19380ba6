# Guest code of the two CPU attack option choosers by predicted hit-box
# overlap, written from their steps at their guest addresses; their callees
# are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_attack_choosers_lockstep SOURCES cpu_attack_choosers_lockstep.s
  BASE 0x800B4AB0
  LDFLAGS --defsym=TUL_Randf=0x80380528 --defsym=__assert=0x80388220)
