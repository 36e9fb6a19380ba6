# Guest code of the walking bomb's walk lockstep test: the spawn, the
# quarter-turn start and the quarter-turn frame written from their steps at
# their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_walking_bomb_walk SOURCES item_walking_bomb_walk.s BASE 0x8027D76C
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=Item_80268E5C=0x80268E5C
  --defsym=Item_8026AE84=0x8026AE84 --defsym=it_8027DE18=0x8027DE18 --defsym=it_802762B0=0x802762B0
  --defsym=it_8027EE04=0x8027EE04)
