# Guest code of the tubbin spawn and hit lockstep test: the Spawned
# callback with its two inline rotation sets and the damage reaction with
# its single-precision threshold, written from their steps at their guest
# addresses; the item core's and the food's services are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_tubbin_hit SOURCES item_tubbin_hit.s BASE 0x802D8688
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=it_802762BC=0x802762BC --defsym=it_8027B730=0x8027B730
          --defsym=it_8027B798=0x8027B798 --defsym=it_8027CE44=0x8027CE44 --defsym=it_8028F8E4=0x8028F8E4
          --defsym=it_8028F968=0x8028F968 --defsym=it_8028F9D8=0x8028F9D8 --defsym=it_8028FAF4=0x8028FAF4
          --defsym=it_8028FC5C=0x8028FC5C --defsym=itFoods_Logic18_PickedUp=0x8028FD7C
          --defsym=it_802D8894=0x802D8894 --defsym=it_802D98AC=0x802D98AC --defsym=TUL_Randf=0x80380528
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220)
