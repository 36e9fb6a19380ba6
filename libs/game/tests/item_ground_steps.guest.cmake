# Guest code of the item stage-collision step lockstep tests: the steps
# written from their descriptions at their guest addresses, callees as host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_ground_steps SOURCES item_ground_steps.s BASE 0x8026D564
  LDFLAGS --defsym=it_80276214=0x80276214 --defsym=mpColl_8004B108=0x8004B108 --defsym=mpColl_8004B2DC=0x8004B2DC
    --defsym=mpColl_800471F8=0x800471F8 --defsym=mpColl_800477E0=0x800477E0 --defsym=mpLib_80054ED8=0x80054ED8
    --defsym=it_80277544=0x80277544 --defsym=Item_8026ADC0=0x8026ADC0 --defsym=it_802762BC=0x802762BC
    --defsym=it_802762D8=0x802762D8 --defsym=it_80276308=0x80276308 --defsym=it_802763E0=0x802763E0)
