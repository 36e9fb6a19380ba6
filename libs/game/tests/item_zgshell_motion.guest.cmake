# Guest code of the walking enemy's shell lockstep test: its reactions, slide
# entry, rest collision, climb-out entry and joint motion written from their
# steps at their guest addresses; their callees are host stand-ins or the
# unit's own ports.
korv_guest_code(TARGET game_test_support NAME item_zgshell_motion SOURCES item_zgshell_motion.s
  BASE 0x802DDD38
  LDFLAGS --defsym=Camera_RequestQuake=0x80030E44 --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026B390=0x8026B390
          --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_8026D62C=0x8026D62C --defsym=it_8026E8C4=0x8026E8C4 --defsym=it_8027770C=0x8027770C --defsym=it_8027236C=0x8027236C
          --defsym=it_802723FC=0x802723FC --defsym=it_80272980=0x80272980 --defsym=it_8027429C=0x8027429C
          --defsym=it_80274CAC=0x80274CAC --defsym=it_80275158=0x80275158 --defsym=it_80275414=0x80275414
          --defsym=it_80275444=0x80275444 --defsym=it_80275474=0x80275474 --defsym=it_802754D4=0x802754D4
          --defsym=it_802756D0=0x802756D0 --defsym=it_802756E0=0x802756E0 --defsym=it_8027570C=0x8027570C
          --defsym=it_802762BC=0x802762BC --defsym=it_80276CB8=0x80276CB8 --defsym=it_802DE320=0x802DE320
          --defsym=it_802DF9F8=0x802DF9F8 --defsym=it_802DFF14=0x802DFF14
          --defsym=it_802DFFA0=0x802DFFA0 --defsym=OSReport=0x803456A8 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_Randf=0x80380528 --defsym=TUL_Randi=0x80380580 --defsym=__assert=0x80388220)
