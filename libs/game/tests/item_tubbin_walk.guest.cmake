# Guest code of the tubbin walk's lockstep test: the walk physics with its
# rise and turn step, the blast-zone watch and the root-motion step written
# from their steps at their guest addresses; the stage edges, the food's
# removal, the matrix marking and the assert are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_tubbin_walk SOURCES item_tubbin_walk.s BASE 0x802D8A54
  LDFLAGS --defsym=Stage_GetBlastZoneRightOffset=0x80224B38 --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50
          --defsym=Stage_GetBlastZoneTopOffset=0x80224B68 --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80
          --defsym=it_8028F9B8=0x8028F9B8 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220)
