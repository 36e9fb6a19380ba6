# Guest code of the beam sword's held-animation lockstep test, written from
# its steps at its guest address; the swing query and the blade routines are
# host stand-ins, the constants a table the test writes.
korv_guest_code(TARGET game_test_support NAME item_sword_held SOURCES item_sword_held.s BASE 0x80285920
  LDFLAGS --defsym=ftLib_IsSwordSwing=0x80086FA8 --defsym=it_80285084=0x80285084 --defsym=it_80285140=0x80285140
          --defsym=it_802851FC=0x802851FC --defsym=it_80284E30=0x80284E30)
