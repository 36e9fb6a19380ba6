# Guest code of the weighted-pick lockstep test: the pick written from its
# steps on the guest's block addresses.
korv_guest_code(TARGET game_test_support NAME item_weighted_pick SOURCES item_weighted_pick.s BASE 0x8026C75C
  LDFLAGS --defsym=it_8026D324=0x8026D324 --defsym=TUL_Randi=0x80380580 --defsym=bisectValue=0x8026C530)
