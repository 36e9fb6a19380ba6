# Guest code of the fire pillar's scale lockstep test: its animation callback
# written from its steps at its guest address; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_brisko_zu_fire_pillar_scale
  SOURCES item_brisko_zu_fire_pillar_scale.s BASE 0x802AA5B0
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
