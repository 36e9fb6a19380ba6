# Guest code of the event record text's lockstep test, written from its steps
# at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_event_record_lockstep SOURCES mn_event_record_lockstep.s
  BASE 0x8024D5B0
  LDFLAGS --defsym=TUL_SisLib_803A5CC4=0x803A5CC4 --defsym=TUL_SisLib_803A6754=0x803A6754
          --defsym=gm_801BEBC0=0x801BEBC0 --defsym=gmMainLib_8015CF5C=0x8015CF5C
          --defsym=gm_801BEB8C=0x801BEB8C --defsym=gmMainLib_8015CEFC=0x8015CEFC
          --defsym=mn_8022EA78=0x8022EA78 --defsym=TUL_SisLib_803A6B98=0x803A6B98)
