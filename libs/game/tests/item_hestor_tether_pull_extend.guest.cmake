# Guest code of the tether's pull and extension lockstep test: the two
# functions written from their steps at their guest addresses; their
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_hestor_tether_pull_extend SOURCES item_hestor_tether_pull_extend.s
  BASE 0x802A49B0
  LDFLAGS --defsym=it_802A40D0=0x802A40D0 --defsym=it_802A44CC=0x802A44CC --defsym=PSMTXIdentity=0x803421A4
          --defsym=PSMTXConcat=0x80342204 --defsym=TUL_JObjSetupMatrixSub=0x80373078)
