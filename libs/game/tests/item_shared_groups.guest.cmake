# Guest code of the shared item callbacks' group lockstep test: the five
# callbacks written from their steps at every guest address that registers
# one, in separate code images near each run of addresses; the item core's
# services are host stand-ins.
set(item_shared_groups_services
  --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026B390=0x8026B390 --defsym=it_8026B3A8=0x8026B3A8
  --defsym=it_80272860=0x80272860 --defsym=it_80273030=0x80273030 --defsym=it_80274658=0x80274658)
korv_guest_code(TARGET game_test_support NAME item_shared_groups_8027 SOURCES item_shared_groups_8027.s BASE 0x8027D178
  LDFLAGS ${item_shared_groups_services})
korv_guest_code(TARGET game_test_support NAME item_shared_groups_8028 SOURCES item_shared_groups_8028.s BASE 0x8028C0D0
  LDFLAGS ${item_shared_groups_services})
korv_guest_code(TARGET game_test_support NAME item_shared_groups_8029 SOURCES item_shared_groups_8029.s BASE 0x8029ACCC
  LDFLAGS ${item_shared_groups_services})
korv_guest_code(TARGET game_test_support NAME item_shared_groups_802b SOURCES item_shared_groups_802b.s BASE 0x802B2BA8
  LDFLAGS ${item_shared_groups_services})
korv_guest_code(TARGET game_test_support NAME item_shared_groups_802c SOURCES item_shared_groups_802c.s BASE 0x802C031C
  LDFLAGS ${item_shared_groups_services})
korv_guest_code(TARGET game_test_support NAME item_shared_groups_802d SOURCES item_shared_groups_802d.s BASE 0x802D54CC
  LDFLAGS ${item_shared_groups_services})
korv_guest_code(TARGET game_test_support NAME item_shared_groups_802e SOURCES item_shared_groups_802e.s BASE 0x802EE914
  LDFLAGS ${item_shared_groups_services})
