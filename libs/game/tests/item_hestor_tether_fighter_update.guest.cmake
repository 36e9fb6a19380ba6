# Guest code of the tether's fighter-side update lockstep test: the update
# written from its steps at its guest address; its callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_hestor_tether_fighter_update
  SOURCES item_hestor_tether_fighter_update.s BASE 0x802A7B34
  LDFLAGS --defsym=it_802A6A78=0x802A6A78 --defsym=it_802A7168=0x802A7168 --defsym=PSMTXIdentity=0x803421A4
          --defsym=PSMTXConcat=0x80342204 --defsym=PSMTXCopy=0x803421D0 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_JObjSetupMatrixSub=0x80373078 --defsym=__assert=0x80388220)
