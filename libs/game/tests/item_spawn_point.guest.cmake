# Guest code of the spawn-point lockstep test, laid out from its blocks at
# its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_spawn_point SOURCES item_spawn_point.s BASE 0x8026CB3C
  LDFLAGS --defsym=Stage_80224FDC=0x80224FDC --defsym=mpColl_8004D024=0x8004D024)
