# Guest code of the race-track car-frame lockstep test, written from its
# blocks at their guest addresses; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_tremlow_car_lockstep SOURCES stage_tremlow_car_lockstep.s
  BASE 0x801ED694
  LDFLAGS --defsym=grTremlow_801EDF44=0x801EDF44 --defsym=grTremlow_801EE398=0x801EE398
          --defsym=grTremlow_801EEF00=0x801EEF00 --defsym=Ground_801C0498=0x801C0498
          --defsym=grTremlow_801EC58C=0x801EC58C --defsym=Ground_GetMapGObj=0x801C2BA4 --defsym=sinf=0x803263D4
          --defsym=atan2f=0x80022C30 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220)
