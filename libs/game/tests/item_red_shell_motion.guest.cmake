# Guest code of the red shell's motion lockstep test: its reactions, speed
# limit and law, slide entries and steering written from their steps at
# their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_red_shell_motion SOURCES item_red_shell_motion.s BASE 0x8028D100
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_8026B5E4=0x8026B5E4
          --defsym=it_8027236C=0x8027236C --defsym=it_802723FC=0x802723FC --defsym=it_802725D4=0x802725D4
          --defsym=it_80272674=0x80272674 --defsym=it_80272980=0x80272980 --defsym=it_80274C88=0x80274C88
          --defsym=it_80275158=0x80275158 --defsym=it_80275414=0x80275414 --defsym=it_80275444=0x80275444
          --defsym=it_802756D0=0x802756D0 --defsym=it_802756E0=0x802756E0 --defsym=TUL_Randi=0x80380580)
