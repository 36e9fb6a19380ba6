# Guest code of the walking enemy's shell timers lockstep test: its timers,
# landing, bounce timer, ground slide, slope slide and climb-out animation
# written from their steps at their guest addresses; their callees are host
# stand-ins or the unit's own ports.
korv_guest_code(TARGET game_test_support NAME item_zgshell_timers SOURCES item_zgshell_timers.s
  BASE 0x802DDB38
  LDFLAGS --defsym=lb_8000B1CC=0x8000B1CC --defsym=efAsync_Spawn=0x800676F0 --defsym=Item_80268E5C=0x80268E5C
          --defsym=it_8026B390=0x8026B390 --defsym=it_802725D4=0x802725D4 --defsym=it_80272C6C=0x80272C6C
          --defsym=it_80274CAC=0x80274CAC --defsym=it_80275444=0x80275444 --defsym=it_802754D4=0x802754D4
          --defsym=it_802756D0=0x802756D0 --defsym=it_802756E0=0x802756E0 --defsym=it_8027572C=0x8027572C
          --defsym=it_80275D5C=0x80275D5C --defsym=it_80276CB8=0x80276CB8 --defsym=it_80277040=0x80277040
          --defsym=it_802DD7F0=0x802DD7F0 --defsym=it_802DE0F0=0x802DE0F0 --defsym=it_802DE6F0=0x802DE6F0
          --defsym=it_2725_Logic11_EnteredAir=0x802DEEF4 --defsym=it_802DFF14=0x802DFF14
          --defsym=it_802DFFB8=0x802DFFB8 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220)
