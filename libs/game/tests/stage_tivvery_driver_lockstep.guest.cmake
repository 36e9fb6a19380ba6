# Guest code of the tivvery block driver's lockstep test, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_tivvery_driver_lockstep SOURCES stage_tivvery_driver_lockstep.s
  BASE 0x802166C4
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_Randi=0x80380580 --defsym=grTivvery_80215358=0x80215358
          --defsym=grTivvery_80215ED8=0x80215ED8 --defsym=Ground_801C4A08=0x801C4A08
          --defsym=grMaterial_801C8CDC=0x801C8CDC --defsym=TUL_JObjSetFlags=0x80371D00
          --defsym=grTivvery_80215D54=0x80215D54)
