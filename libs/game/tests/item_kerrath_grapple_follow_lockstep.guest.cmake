# Guest code of the grapple's follow steps, pay-out step and pulls, written from
# their steps.
korv_guest_code(TARGET game_test_support NAME item_kerrath_grapple_follow_lockstep
  SOURCES item_kerrath_grapple_follow_lockstep.s
  BASE 0x802B900C
  LDFLAGS --defsym=it_802A3C98=0x802A3C98 --defsym=it_802A4420=0x802A4420 --defsym=it_802A43EC=0x802A43EC --defsym=it_802A4454=0x802A4454
    --defsym=it_802A43B8=0x802A43B8
    --defsym=ftColl_8007AFF8=0x8007AFF8 --defsym=it_802B7160=0x802B7160
    --defsym=it_802A3D90=0x802A3D90
    --defsym=TUL_Randf=0x80380528)
