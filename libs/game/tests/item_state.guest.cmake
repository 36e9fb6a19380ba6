# Guest code of the item state-change lockstep tests: functions written from
# their steps at their guest addresses, callees as host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_state SOURCES item_state.s BASE 0x80268BE0
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
    --defsym=efAsync_QueueFlush=0x80067624 --defsym=it_8026BDCC=0x8026BDCC --defsym=it_80274EF8=0x80274EF8
    --defsym=it_80274740=0x80274740 --defsym=it_80279BBC=0x80279BBC --defsym=Item_8026B074=0x8026B074
    --defsym=it_802725D4=0x802725D4 --defsym=TUL_JObjRemoveAnimAll=0x8036F6B4
    --defsym=TUL_JObjAnimAll=0x80370928 --defsym=it_80279BE0=0x80279BE0 --defsym=it_802799E4=0x802799E4
    --defsym=it_802714C0=0x802714C0 --defsym=lb_8000B804=0x8000B804 --defsym=lb_8000BA0C=0x8000BA0C
    --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_JObjAddAnim=0x8036FA10
    --defsym=lbGetJObjCurrFrame=0x8000BDB4)
