# Guest code of the CPU attack choice against an item, written from its steps
# at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_item_attack_lockstep SOURCES cpu_item_attack_lockstep.s
  BASE 0x800B5AB0
  LDFLAGS --defsym=TUL_Randf=0x80380528 --defsym=__assert=0x80388220)
