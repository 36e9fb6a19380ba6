# Guest code of the motion-sensor bomb's lockstep test: its boundary
# reaction, Spawned and Thrown callbacks, falling, sticking and armed-fall
# entries, sticking offset, stuck collision, explosion and DmgReceived
# callback written from their steps at their guest addresses; the item
# core's and engine's services are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_motion_bomb SOURCES item_motion_bomb.s BASE 0x8028FE90
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026AE84=0x8026AE84
          --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_8026BD24=0x8026BD24 --defsym=it_8026D604=0x8026D604
          --defsym=it_8026D938=0x8026D938 --defsym=it_80272C08=0x80272C08 --defsym=it_80273454=0x80273454
          --defsym=it_80274740=0x80274740 --defsym=it_8027518C=0x8027518C --defsym=it_80275444=0x80275444
          --defsym=it_802754D4=0x802754D4 --defsym=it_802756D0=0x802756D0 --defsym=it_802756E0=0x802756E0
          --defsym=it_80275D5C=0x80275D5C --defsym=it_802762B0=0x802762B0 --defsym=it_802762BC=0x802762BC
          --defsym=it_80276308=0x80276308 --defsym=it_802763B8=0x802763B8 --defsym=it_802763E0=0x802763E0
          --defsym=it_802765BC=0x802765BC --defsym=it_80276934=0x80276934 --defsym=it_8027B288=0x8027B288
          --defsym=it_8027B564=0x8027B564 --defsym=mpColl_80043558=0x80043558 --defsym=lb_800119DC=0x800119DC
          --defsym=it_802905D8=0x802905D8)
