# Guest code of the item per-frame process lockstep tests: the processes
# written from their steps at their guest addresses, callees as host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_processes SOURCES item_processes.s BASE 0x802693E4
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
    --defsym=efAsync_QueueFlush=0x80067624 --defsym=TUL_JObjAnimAll=0x80370928
    --defsym=lbGetJObjCurrFrame=0x8000BDB4 --defsym=it_802799E4=0x802799E4 --defsym=it_80279BE0=0x80279BE0
    --defsym=it_80279BBC=0x80279BBC --defsym=Item_8026A0A0=0x8026A0A0 --defsym=Item_8026A0FC=0x8026A0FC
    --defsym=Item_8026A1E8=0x8026A1E8 --defsym=Item_8026A8EC=0x8026A8EC --defsym=it_802756E0=0x802756E0
    --defsym=it_802728C8=0x802728C8 --defsym=it_802721B8=0x802721B8 --defsym=it_80272298=0x80272298
    --defsym=it_8027574C=0x8027574C --defsym=it_8026C368=0x8026C368 --defsym=it_80271A58=0x80271A58
    --defsym=it_80272280=0x80272280 --defsym=it_802722B0=0x802722B0 --defsym=it_8027137C=0x8027137C
    --defsym=it_8027146C=0x8027146C --defsym=it_802701BC=0x802701BC --defsym=it_8026F9A0=0x8026F9A0
    --defsym=it_802703E8=0x802703E8 --defsym=it_802706D0=0x802706D0 --defsym=it_80270E30=0x80270E30)
