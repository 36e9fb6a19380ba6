# Guest code of the cutter beam's lockstep test: its functions written from
# their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_puvel_cutter_beam SOURCES item_puvel_cutter_beam.s BASE 0x8029BAB8
  LDFLAGS --defsym=lbVector_Mirror=0x8000DC6C --defsym=atan2f=0x80022C30
          --defsym=ftPv_AttackDashAir_800F21C0=0x800F21C0 --defsym=db_80225DD8=0x80225DD8
          --defsym=Item_80268B18=0x80268B18 --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026B894=0x8026B894
          --defsym=it_8026BB68=0x8026BB68 --defsym=it_8026D564=0x8026D564 --defsym=it_8026DA08=0x8026DA08
          --defsym=it_80273130=0x80273130 --defsym=it_802750F8=0x802750F8 --defsym=it_80275158=0x80275158
          --defsym=it_802762B0=0x802762B0 --defsym=it_802762BC=0x802762BC --defsym=cosf=0x80326240
          --defsym=sinf=0x803263D4 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=__assert=0x80388220)
