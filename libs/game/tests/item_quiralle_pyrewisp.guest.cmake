# Guest code of the fire spell's and its explosion's lockstep test: their
# functions written from their steps at their guest addresses; the callees
# are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_quiralle_pyrewisp SOURCES item_quiralle_pyrewisp.s BASE 0x802C3D74
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=efLib_DestroyAll=0x8005B880 --defsym=Item_80268E5C=0x80268E5C --defsym=efSync_Spawn=0x8005FDDC
          --defsym=ftQr_SpecialLw_8013B574=0x8013B574 --defsym=ftQr_SpecialLw_8013B540=0x8013B540
          --defsym=it_80273130=0x80273130 --defsym=ftLib_GetLStick=0x800865D8 --defsym=cosf=0x80326240
          --defsym=sinf=0x803263D4 --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_80272940=0x80272940
          --defsym=it_80275158=0x80275158 --defsym=Item_802694CC=0x802694CC --defsym=it_80273598=0x80273598
          --defsym=Camera_RequestQuake=0x80030E44 --defsym=db_80225DD8=0x80225DD8
          --defsym=__cvt_fp2unsigned=0x803228C0 --defsym=it_80272460=0x80272460)
