# Guest code of the lipstick spore's lockstep test: its functions written
# from their steps at their guest addresses; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_lipstick_spore SOURCES item_lipstick_spore.s BASE 0x8029A114
  LDFLAGS --defsym=atan2f=0x80022C30 --defsym=efSync_Spawn=0x8005FDDC --defsym=db_80225DD8=0x80225DD8
          --defsym=Item_80268B18=0x80268B18 --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026B3A8=0x8026B3A8
          --defsym=it_8026B894=0x8026B894 --defsym=it_8026BB68=0x8026BB68 --defsym=it_8026DFB0=0x8026DFB0
          --defsym=it_80272460=0x80272460 --defsym=it_80273030=0x80273030
          --defsym=itColl_BounceOffShield=0x80273078 --defsym=it_80273130=0x80273130
          --defsym=it_80274740=0x80274740 --defsym=it_80275158=0x80275158
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220)
