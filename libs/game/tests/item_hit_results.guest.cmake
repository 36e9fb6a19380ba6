# Guest code of the item hit-result lockstep tests: functions written from
# their steps at their guest addresses, callees as host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_hit_results SOURCES item_hit_results.s BASE 0x8026A0A0
  LDFLAGS --defsym=it_80272D1C=0x80272D1C --defsym=Item_80269DC8=0x80269DC8 --defsym=it_80274C78=0x80274C78
    --defsym=Item_80269F14=0x80269F14 --defsym=it_8026B424=0x8026B424 --defsym=Item_80269CC4=0x80269CC4
    --defsym=Item_8026A8EC=0x8026A8EC)
