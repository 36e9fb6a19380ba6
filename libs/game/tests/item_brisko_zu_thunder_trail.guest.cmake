# Guest code of the thunder trail's lockstep test: its physics callback
# written from its steps at its guest address; the ball's queries are its
# ports, the other callees host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_brisko_zu_thunder_trail SOURCES item_brisko_zu_thunder_trail.s
  BASE 0x802AC6B0
  LDFLAGS --defsym=it_802AB3F0=0x802AB3F0 --defsym=it_802AB468=0x802AB468 --defsym=atan2f=0x80022C30
    --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
