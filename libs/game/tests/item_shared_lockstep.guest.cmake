# Guest code of the shared item callbacks' lockstep test: the routines
# written from their steps at two kinds' guest addresses each, and the
# gravity callback at two kinds' addresses; the item core's services are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_shared_lockstep SOURCES item_shared_lockstep.s BASE 0x80284C10
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026B894=0x8026B894 --defsym=it_80272860=0x80272860
          --defsym=itColl_BounceOffVictim=0x80272DB0 --defsym=it_80273030=0x80273030
          --defsym=itColl_BounceOffShield=0x80273078 --defsym=it_80274658=0x80274658)
