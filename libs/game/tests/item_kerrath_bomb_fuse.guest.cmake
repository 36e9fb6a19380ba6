# Guest code of the laid bomb's lockstep test: its functions written from
# their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_kerrath_bomb_fuse SOURCES item_kerrath_bomb_fuse.s BASE 0x802B4D1C
  LDFLAGS --defsym=lb_8000BA0C=0x8000BA0C --defsym=it_802B53CC=0x802B53CC --defsym=it_80272980=0x80272980
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=lbVector_NormalizeXY=0x8000D3B0)
