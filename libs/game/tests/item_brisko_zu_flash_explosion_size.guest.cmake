# Guest code of the orb explosion's size lockstep test: its animation
# callback written from its steps at its guest address; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_brisko_zu_flash_explosion_size
  SOURCES item_brisko_zu_flash_explosion_size.s BASE 0x802AFBA4
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
    --defsym=__cvt_fp2unsigned=0x803228C0 --defsym=it_80272460=0x80272460 --defsym=it_80272C6C=0x80272C6C)
