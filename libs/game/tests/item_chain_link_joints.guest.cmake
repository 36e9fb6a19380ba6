# Guest code of the chain's link joints lockstep test, written from their
# steps; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_chain_link_joints SOURCES item_chain_link_joints.s BASE 0x802BCA30
  LDFLAGS --defsym=TUL_JObjSetupMatrixSub=0x80373078 --defsym=PSMTXIdentity=0x803421A4
    --defsym=PSMTXConcat=0x80342204 --defsym=PSMTXCopy=0x803421D0 --defsym=__assert=0x80388220
    --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=ftVm_SpecialS_UpdateHitboxes=0x80110980
    --defsym=lbVector_Normalize=0x8000D2EC --defsym=it_802A6DC8=0x802A6DC8)
