# Guest code of the hit-resolution lockstep test, laid out from its steps at
# its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_hit_resolution SOURCES item_hit_resolution.s BASE 0x80270E30
  LDFLAGS --defsym=efSync_Spawn=0x8005FDDC --defsym=ftLib_IsFighter=0x80086960
    --defsym=it_8027B4A4=0x8027B4A4 --defsym=it_8027B508=0x8027B508)
