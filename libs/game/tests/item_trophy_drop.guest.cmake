# Guest code of the trophy-drop lockstep test, laid out from its steps at its
# guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_trophy_drop SOURCES item_trophy_drop.s BASE 0x8027CC88
  LDFLAGS --defsym=gm_IsCurrently1PMode=0x8016B498 --defsym=TUL_Randi=0x80380580 --defsym=TUL_Randf=0x80380528
          --defsym=grLib_801C9E40=0x801C9E40 --defsym=grLib_801C9E50=0x801C9E50 --defsym=Ground_801C5840=0x801C5840
          --defsym=tyDisplay_8031C354=0x8031C354 --defsym=it_8026BB88=0x8026BB88 --defsym=it_802F2094=0x802F2094)
