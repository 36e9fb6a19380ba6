# Guest code of the grapple's reel-to-tip lockstep test: the reel step
# written from its blocks at its guest address; the stage-line carry, the
# falling follow step and the direction step it calls are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_kerrath_grapple_reel_to_tip
  SOURCES item_kerrath_grapple_reel_to_tip.s BASE 0x802BA3BC
  LDFLAGS --defsym=it_802A4454=0x802A4454 --defsym=it_802B91C4=0x802B91C4 --defsym=it_802A3C98=0x802A3C98)
