# Guest code of the tether's joint-orientation lockstep test: the four
# functions written from their steps at their guest addresses; their
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_hestor_tether_joints SOURCES item_hestor_tether_joints.s
  BASE 0x802A6DC8
  LDFLAGS --defsym=lbVector_Normalize=0x8000D2EC --defsym=PSVECCrossProduct=0x80342E58
          --defsym=PSMTXIdentity=0x803421A4 --defsym=PSMTXConcat=0x80342204 --defsym=PSMTXCopy=0x803421D0
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220)
