# Guest code of the item record-initialisation lockstep tests: functions
# written from their steps at their guest addresses, callees as host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_record_init SOURCES item_record_init.s BASE 0x80267978
  LDFLAGS --defsym=OSReport=0x803456A8 --defsym=__assert=0x80388220 --defsym=it_80275158=0x80275158
    --defsym=it_80275474=0x80275474 --defsym=it_80275504=0x80275504 --defsym=it_80274EF8=0x80274EF8
    --defsym=ftLib_IsFighter=0x80086960 --defsym=it_80279B64=0x80279B64
    --defsym=db_ShowItemPickupRange=0x80225B20 --defsym=ftLib_GetTeam=0x80086EB4
    --defsym=it_80272D1C=0x80272D1C --defsym=itGetTeamId=0x8026B7B0)
