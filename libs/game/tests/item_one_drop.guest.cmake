# Guest code of the one-drop lockstep test, laid out from its blocks at its
# guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_one_drop SOURCES item_one_drop.s BASE 0x8026F7C8
  LDFLAGS --defsym=gm_8016B238=0x8016B238 --defsym=it_8026C75C=0x8026C75C --defsym=it_8026F5C8=0x8026F5C8
          --defsym=TUL_Randf=0x80380528 --defsym=it_80274ED8=0x80274ED8)
