# Guest code of the tether's latched states lockstep test: the procedures of
# states 5 to 8 written from their steps at their guest addresses; the chain
# updates, state setters, line check, owner states and matrix functions they
# call are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_hestor_tether_latched_states
  SOURCES item_hestor_tether_latched_states.s BASE 0x802A3500
  LDFLAGS --defsym=it_802A2B10=0x802A2B10 --defsym=it_802A678C=0x802A678C --defsym=it_802A7168=0x802A7168
          --defsym=it_802A5AE0=0x802A5AE0 --defsym=it_802A7A04=0x802A7A04 --defsym=it_802A7384=0x802A7384
          --defsym=it_802A77DC=0x802A77DC --defsym=it_802A79A0=0x802A79A0 --defsym=it_802A5FE0=0x802A5FE0
          --defsym=it_802A6474=0x802A6474 --defsym=mpCheckAllRemap=0x800524DC --defsym=ftCo_80090780=0x80090780
          --defsym=ftCo_800C3A14=0x800C3A14 --defsym=ft_80082E3C=0x80082E3C
          --defsym=ftCliffCommon_80081370=0x80081370 --defsym=ftCo_8009B390=0x8009B390
          --defsym=PSMTXIdentity=0x803421A4 --defsym=PSMTXConcat=0x80342204
          --defsym=TUL_JObjSetupMatrixSub=0x80373078)
