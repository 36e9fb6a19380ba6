# Guest code of the drops lockstep test, laid out from its blocks at its
# guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_drops SOURCES item_drops.s BASE 0x8026F3D4
  LDFLAGS --defsym=it_8026C75C=0x8026C75C --defsym=it_8026C704=0x8026C704 --defsym=it_8026F5C8=0x8026F5C8
          --defsym=it_8026F53C=0x8026F53C --defsym=it_80274ED8=0x80274ED8 --defsym=ftLib_IsFighter=0x80086960
          --defsym=ftLib_800874CC=0x800874CC)
