# Guest code of the sliding shell's speeds lockstep test: its landing, damage
# push, touch reaction, slide starts, clank and shield hit written from their
# steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_sliding_shell_speeds SOURCES item_sliding_shell_speeds.s
  BASE 0x8028BA2C
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026B390=0x8026B390 --defsym=it_8026B3A8=0x8026B3A8
          --defsym=it_8027236C=0x8027236C --defsym=it_802723FC=0x802723FC --defsym=it_80272980=0x80272980
          --defsym=itColl_BounceOffVictim=0x80272DB0 --defsym=it_80274C88=0x80274C88 --defsym=it_80274CAC=0x80274CAC
          --defsym=it_80275158=0x80275158 --defsym=it_80275414=0x80275414 --defsym=it_80275444=0x80275444
          --defsym=it_80275474=0x80275474 --defsym=it_802754D4=0x802754D4 --defsym=it_802756D0=0x802756D0
          --defsym=it_8027570C=0x8027570C --defsym=it_80275D5C=0x80275D5C --defsym=it_802762BC=0x802762BC
          --defsym=it_80277040=0x80277040 --defsym=it_8028BE54=0x8028BE54 --defsym=it_8028C018=0x8028C018
          --defsym=it_8028CB24=0x8028CB24 --defsym=TUL_Randf=0x80380528 --defsym=TUL_Randi=0x80380580)
