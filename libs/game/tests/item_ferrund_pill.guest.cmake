# Guest code of the thrown pill's lockstep test: its functions written from
# their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_ferrund_pill SOURCES item_ferrund_pill.s BASE 0x802C0510
  LDFLAGS --defsym=Item_80268B18=0x80268B18 --defsym=it_8026BB68=0x8026BB68 --defsym=it_80273670=0x80273670
          --defsym=db_80225DD8=0x80225DD8 --defsym=it_802750F8=0x802750F8 --defsym=it_8026B3A8=0x8026B3A8
          --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4 --defsym=it_80275158=0x80275158
          --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026D9A0=0x8026D9A0 --defsym=it_8027781C=0x8027781C
          --defsym=Item_8026AE84=0x8026AE84 --defsym=ftLib_GetPos=0x80086644 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
