# Guest code of the chain's states lockstep test, written from their steps;
# the callees outside them are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_chain_states SOURCES item_chain_states.s BASE 0x802BB428
  LDFLAGS --defsym=PSMTXIdentity=0x803421A4 --defsym=PSMTXConcat=0x80342204
    --defsym=TUL_JObjSetupMatrixSub=0x80373078 --defsym=it_802BBD64=0x802BBD64 --defsym=it_802BBED0=0x802BBED0
    --defsym=it_802BC080=0x802BC080 --defsym=it_802BC94C=0x802BC94C --defsym=it_802BCA30=0x802BCA30
    --defsym=it_802BCB88=0x802BCB88 --defsym=ftColl_8007AFF8=0x8007AFF8 --defsym=Item_80268E5C=0x80268E5C
    --defsym=it_8026BB68=0x8026BB68)
