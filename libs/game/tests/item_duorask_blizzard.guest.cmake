# Guest code of the blizzard's lockstep test: its functions written from
# their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_duorask_blizzard SOURCES item_duorask_blizzard.s BASE 0x802C2248
  LDFLAGS --defsym=TUL_Randf=0x80380528 --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4
          --defsym=it_80275158=0x80275158 --defsym=Item_80268E5C=0x80268E5C)
