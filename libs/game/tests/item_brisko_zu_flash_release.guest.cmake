# Guest code of the psychic orb's release lockstep test: its released-state
# animation callback written from its steps at its guest address; the
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_brisko_zu_flash_release SOURCES item_brisko_zu_flash_release.s
  BASE 0x802AAD48
  LDFLAGS --defsym=it_802AF940=0x802AF940 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
    --defsym=it_80273130=0x80273130)
