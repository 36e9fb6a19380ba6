# Guest code of the flame beam's lockstep test: its functions written from
# their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_lgun_beam SOURCES item_lgun_beam.s BASE 0x802993E0
  LDFLAGS --defsym=lbVector_Normalize=0x8000D2EC --defsym=lbVector_Angle=0x8000D620 --defsym=atan2f=0x80022C30
          --defsym=efLib_DestroyAll=0x8005B880 --defsym=efSync_Spawn=0x8005FDDC --defsym=db_80225DD8=0x80225DD8
          --defsym=Item_80268B18=0x80268B18 --defsym=Item_80268E5C=0x80268E5C --defsym=Item_802694CC=0x802694CC
          --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_8026B894=0x8026B894 --defsym=it_8026BB68=0x8026BB68
          --defsym=it_8026D9A0=0x8026D9A0 --defsym=it_80272940=0x80272940 --defsym=it_80273130=0x80273130
          --defsym=it_80275158=0x80275158 --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4
          --defsym=TUL_Randf=0x80380528 --defsym=TUL_Randi=0x80380580)
