# Guest code of the item destruction lockstep tests: the counters, the
# destruction and the remove function written from their steps at their guest
# addresses, callees as host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_destroy SOURCES item_destroy.s BASE 0x802675A8
  LDFLAGS --defsym=OSReport=0x803456A8 --defsym=__assert=0x80388220 --defsym=it_80272D1C=0x80272D1C
    --defsym=it_802725D4=0x802725D4 --defsym=ftLib_DecFighterRefCount=0x80087050
    --defsym=efLib_DestroyAll=0x8005B880 --defsym=it_8027327C=0x8027327C --defsym=ftLib_IsFighter=0x80086960
    --defsym=ftLib_GetHeldSpecialItem=0x800867CC --defsym=ftLib_ClearHeldSpecialItem=0x80086764
    --defsym=ftLib_IsHoldingItem=0x800867A0 --defsym=ftLib_ReleaseItem=0x80086724
    --defsym=Camera_800290D4=0x800290D4 --defsym=lb_8000FD18=0x8000FD18 --defsym=Item_8026B0B4=0x8026B0B4
    --defsym=efAsync_QueueClear=0x80067688 --defsym=TUL_GObjFree=0x80390228 --defsym=TUL_ObjFree=0x8037AD20
    --defsym=it_80274EE8=0x80274EE8 --defsym=gm_8018841C=0x8018841C)
