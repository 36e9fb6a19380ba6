# Guest code of the item query library's lockstep tests: functions written
# from their steps at their guest addresses, and stand-ins for their callees.
korv_guest_code(TARGET game_test_support NAME item_core34_points SOURCES item_core34_points.s BASE 0x8026B344
  LDFLAGS --defsym=it_802725D4=0x802725D4 --defsym=it_80272784=0x80272784)
korv_guest_code(TARGET game_test_support NAME item_core34_hitbox_stand_ins SOURCES item_core34_hitbox_stand_ins.s
  BASE 0x802725D4)
