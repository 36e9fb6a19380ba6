# Guest code of the shared item callbacks' group lockstep test: the five
# callbacks written from their steps at two or more guest addresses each,
# in two pieces of code (the second group's kinds, and two of the third
# group's); the item core's services are host stand-ins.
set(item_shared_groups_services
  --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026B390=0x8026B390 --defsym=it_8026B3A8=0x8026B3A8
  --defsym=it_80272860=0x80272860 --defsym=it_80273030=0x80273030 --defsym=it_80274658=0x80274658)
korv_guest_code(TARGET game_test_support NAME item_shared_groups SOURCES item_shared_groups.s BASE 0x8028E7D8
  LDFLAGS ${item_shared_groups_services})
korv_guest_code(TARGET game_test_support NAME item_shared_groups_far SOURCES item_shared_groups_far.s
  BASE 0x802C031C LDFLAGS ${item_shared_groups_services})
