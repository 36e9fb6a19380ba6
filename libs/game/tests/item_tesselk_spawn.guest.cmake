# Guest code of the tesselk projectile spawn's lockstep test: the spawn with
# its descriptor, random heading and its wrap, and speed, written from its
# steps at its guest address; the item core's, the random and the math
# services are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_tesselk_spawn SOURCES item_tesselk_spawn.s BASE 0x802D64B8
  LDFLAGS --defsym=Item_80268B18=0x80268B18 --defsym=it_8026BB88=0x8026BB88 --defsym=it_80275158=0x80275158
          --defsym=it_802D6674=0x802D6674 --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4
          --defsym=TUL_Randf=0x80380528 --defsym=TUL_Randi=0x80380580 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=__assert=0x80388220)
