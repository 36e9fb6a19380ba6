# Guest code of the trophy display ring's lockstep test: the ring arrangement
# written from its steps at its guest address, each call returning where the
# guest's does; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_display_ring_lockstep SOURCES ty_display_ring_lockstep.s
  BASE 0x80318CB4
  LDFLAGS --defsym=memzero=0x8000C160 --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4
  --defsym=TUL_Randf=0x80380528 --defsym=TUL_Randi=0x80380580 --defsym=atan2f=0x80022C30
  --defsym=OSReport=0x803456A8 --defsym=__assert=0x80388220 --defsym=_tyDisplay_8031830C=0x8031830C
  --defsym=_tyDisplay_80318B1C=0x80318B1C --defsym=_tyDisplay_80318714=0x80318714
  --defsym=_tyDisplay_8031BC54=0x8031BC54 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
