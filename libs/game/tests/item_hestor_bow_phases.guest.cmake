# Guest code of the held bow's lockstep test: its functions written from
# their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_hestor_bow_phases SOURCES item_hestor_bow_phases.s BASE 0x802AF32C
  LDFLAGS --defsym=ftHt_SpecialN_GetIndex=0x800ECBC4 --defsym=ftPv_SpecialNHt800FB394=0x800FB394
          --defsym=Item_80268E5C=0x80268E5C --defsym=Item_802694CC=0x802694CC --defsym=Item_80268DD4=0x80268DD4
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=ftHt_SpecialN_UnsetFv14=0x800ECC6C --defsym=ftPv_SpecialNHt800FB444=0x800FB444
          --defsym=ftHt_SpecialN_IsActiveAnd2071b6=0x800ECCCC --defsym=ftPv_SpecialNHt800FB470=0x800FB470)
