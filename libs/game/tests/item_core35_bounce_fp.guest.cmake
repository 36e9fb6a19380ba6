# Guest code of the bounce lockstep test, written from the two bounces' steps
# at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_core35_bounce_fp SOURCES item_core35_bounce_fp.s BASE 0x8027770C
  LDFLAGS --defsym=lbVector_Mirror=0x8000DC6C --defsym=lbVector_Add_xy=0x8000D4A0
          --defsym=lbVector_NormalizeXY=0x8000D3B0 --defsym=mpCollGetSpeedLeftWall=0x8004CAE8
          --defsym=mpCollGetSpeedRightWall=0x8004CB30 --defsym=mpCollGetSpeedCeiling=0x8004CAA0
          --defsym=mpCollGetSpeedFloor=0x8004CB78 --defsym=it_803B8570=0x803B8570 --defsym=it_803B857C=0x803B857C)
