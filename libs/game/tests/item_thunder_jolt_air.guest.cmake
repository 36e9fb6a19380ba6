# Guest code of the thunder jolt's corner piece for its lockstep test: its
# functions written from their steps at their guest addresses; the callees
# are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_thunder_jolt_air SOURCES item_thunder_jolt_air.s BASE 0x802B3EFC
  LDFLAGS --defsym=lb_8000B1CC=0x8000B1CC --defsym=atan2f=0x80022C30 --defsym=db_80225DD8=0x80225DD8
          --defsym=Item_80268B18=0x80268B18 --defsym=Item_80268E5C=0x80268E5C --defsym=Item_802694CC=0x802694CC
          --defsym=Item_8026AF0C=0x8026AF0C --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_802725D4=0x802725D4
          --defsym=it_80272940=0x80272940 --defsym=it_802B3368=0x802B3368 --defsym=it_802B3544=0x802B3544
          --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=__assert=0x80388220)
