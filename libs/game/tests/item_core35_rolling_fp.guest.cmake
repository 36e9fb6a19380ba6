# Guest code of the rolling lockstep test, written from the four rolling
# functions' steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_core35_rolling_fp SOURCES item_core35_rolling_fp.s BASE 0x80277040
  LDFLAGS --defsym=lbVector_AngleXY=0x8000D790 --defsym=lbVector_Angle=0x8000D620
          --defsym=lbVector_CrossprodNormalized=0x8000D530 --defsym=lbVector_NormalizeXY=0x8000D3B0
          --defsym=PSVECAdd=0x80342D54 --defsym=it_80276408=0x80276408 --defsym=it_80274A64=0x80274A64)
