# Guest code of the item list-walk lockstep tests: the walks and searches
# written from their steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME item_list_walks SOURCES item_list_walks.s BASE 0x8026B3C0
  LDFLAGS --defsym=Item_8026A8EC=0x8026A8EC)
