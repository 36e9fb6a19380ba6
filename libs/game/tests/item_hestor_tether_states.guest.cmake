# Guest code of the tether's state procedures lockstep test: the procedures
# of states 0 to 4 written from their steps at their guest addresses; the
# chain updates, state setters, owner states, effects and matrix functions
# they call are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_hestor_tether_states SOURCES item_hestor_tether_states.s
  BASE 0x802A2E4C
  LDFLAGS --defsym=it_802A6944=0x802A6944 --defsym=it_802A2B10=0x802A2B10 --defsym=it_802A4BFC=0x802A4BFC
          --defsym=it_802A76EC=0x802A76EC --defsym=it_802A7764=0x802A7764 --defsym=it_802A793C=0x802A793C
          --defsym=it_802A77DC=0x802A77DC --defsym=itHestorTethrin_Logic20_PickedUp=0x802A7688
          --defsym=it_802A7168=0x802A7168 --defsym=it_802A5320=0x802A5320 --defsym=it_802A5770=0x802A5770
          --defsym=it_802A5E28=0x802A5E28 --defsym=ftCommon_8007E2F4=0x8007E2F4 --defsym=ftCo_800C3CC0=0x800C3CC0
          --defsym=efSync_Spawn=0x8005FDDC --defsym=PSMTXIdentity=0x803421A4 --defsym=PSMTXConcat=0x80342204
          --defsym=TUL_JObjSetupMatrixSub=0x80373078)
