# Guest code of the ground thunder jolt's lockstep test: its functions
# written from their steps at their guest addresses; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_zorvik_ground_jolt SOURCES item_zorvik_ground_jolt.s
  BASE 0x802B3554
  LDFLAGS --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_80272940=0x80272940 --defsym=Item_80268E5C=0x80268E5C
          --defsym=efSync_Spawn=0x8005FDDC --defsym=db_80225DD8=0x80225DD8 --defsym=cosf=0x80326240
          --defsym=sinf=0x803263D4 --defsym=it_8026E9A4=0x8026E9A4 --defsym=efLib_DestroyAll=0x8005B880
          --defsym=atan2f=0x80022C30 --defsym=it_802B4224=0x802B4224 --defsym=it_802B3F88=0x802B3F88
          --defsym=it_802725D4=0x802725D4 --defsym=lbVector_Angle=0x8000D620 --defsym=lbVector_Mirror=0x8000DC6C
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
