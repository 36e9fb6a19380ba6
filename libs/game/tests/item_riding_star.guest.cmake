# Guest code of the riding star's lockstep test: its ride choice, rider
# scale and box, Spawned callback, take-off, end of the ride and landed
# countdown written from their steps at their guest addresses; the item
# core's and engine's services are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_riding_star SOURCES item_riding_star.s BASE 0x80294364
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_Randi=0x80380580 --defsym=Item_80268E5C=0x80268E5C
          --defsym=Item_8026AE84=0x8026AE84 --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_8026BD24=0x8026BD24
          --defsym=it_80272C08=0x80272C08 --defsym=it_80272C90=0x80272C90 --defsym=it_80272F7C=0x80272F7C
          --defsym=it_8027429C=0x8027429C --defsym=it_8027518C=0x8027518C --defsym=it_802751D8=0x802751D8
          --defsym=it_802755C0=0x802755C0 --defsym=it_8027B288=0x8027B288 --defsym=it_8027B330=0x8027B330
          --defsym=efLib_DestroyAll=0x8005B880 --defsym=lb_800119DC=0x800119DC --defsym=it_80294624=0x80294624)
