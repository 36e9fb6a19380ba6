# Guest code of the castle's floating-point lockstep test: the weighing
# platforms' process, the contact and struck callbacks, the wind strength
# draw and the camera value, written from their steps at their guest
# addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grcastle_floats SOURCES stage_grcastle_floats.s BASE 0x801CDC44
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=Ground_UpdateMapColl=0x801C2FE0 --defsym=ftLib_IsFighter=0x80086960
          --defsym=ftLib_80086A4C=0x80086A4C --defsym=TUL_Randf=0x80380528 --defsym=Ground_801C0498=0x801C0498)
