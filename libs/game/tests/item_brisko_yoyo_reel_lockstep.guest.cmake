# Guest code of the yo-yo's reel-in, throw and return lockstep tests.
korv_guest_code(TARGET game_test_support NAME item_brisko_yoyo_reel_lockstep
  SOURCES item_brisko_yoyo_reel_lockstep.s BASE 0x802BF800
  LDFLAGS --defsym=it_802A3C98=0x802A3C98 --defsym=it_802BF180=0x802BF180 --defsym=ftLib_GetScale=0x80086A0C
    --defsym=PSMTXIdentity=0x803421A4 --defsym=PSMTXConcat=0x80342204 --defsym=TUL_JObjSetupMatrixSub=0x80373078
    --defsym=Item_80268E5C=0x80268E5C)
