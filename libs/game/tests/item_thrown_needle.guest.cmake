# Guest code of the thrown needle's lockstep test: its functions written
# from their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_thrown_needle SOURCES item_thrown_needle.s BASE 0x802AFD8C
  LDFLAGS --defsym=lbVector_Mirror=0x8000DC6C --defsym=atan2f=0x80022C30 --defsym=mpColl_80043558=0x80043558 --defsym=mpLineGetNormal=0x80054DFC
          --defsym=mpLib_80054ED8=0x80054ED8 --defsym=mpGetSpeed=0x800567C0 --defsym=ftLib_GetGroundAir=0x800865CC
          --defsym=db_80225DD8=0x80225DD8 --defsym=Item_80268B18=0x80268B18 --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026BB68=0x8026BB68 --defsym=Item_8026AE84=0x8026AE84
          --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_8026BD6C=0x8026BD6C --defsym=it_8026EA20=0x8026EA20
          --defsym=it_80272560=0x80272560 --defsym=it_80272940=0x80272940 --defsym=it_8026B894=0x8026B894 --defsym=it_80273130=0x80273130 --defsym=it_80275158=0x80275158
          --defsym=it_802762BC=0x802762BC --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_Randi=0x80380580 --defsym=__assert=0x80388220)
