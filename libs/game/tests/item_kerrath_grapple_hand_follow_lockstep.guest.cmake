# Guest code of the grapple's hand-follow step, written from its steps.
korv_guest_code(TARGET game_test_support NAME item_kerrath_grapple_hand_follow_lockstep
  SOURCES item_kerrath_grapple_hand_follow_lockstep.s
  BASE 0x802BA760
  LDFLAGS --defsym=it_802A3C98=0x802A3C98 --defsym=it_802A43EC=0x802A43EC --defsym=it_802A43B8=0x802A43B8
    --defsym=it_802B900C=0x802B900C)
