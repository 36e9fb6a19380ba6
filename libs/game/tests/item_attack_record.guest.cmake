# Guest code of the attack-record copy lockstep test, laid out from its
# blocks at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_attack_record SOURCES item_attack_record.s BASE 0x8027B0C4
  LDFLAGS --defsym=ftLib_IsFighter=0x80086960 --defsym=ft_80089768=0x80089768)
