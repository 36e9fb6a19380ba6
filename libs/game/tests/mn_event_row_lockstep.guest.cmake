# Guest code of the event list row's lockstep test, written from its steps
# at its guest address; its callees are host stand-ins, the joint
# translation the unit's port.
korv_guest_code(TARGET game_test_support NAME mn_event_row_lockstep SOURCES mn_event_row_lockstep.s
  BASE 0x8024D15C
  LDFLAGS --defsym=lb_80011E24=0x80011E24 --defsym=__assert=0x80388220 --defsym=TUL_GObjFree=0x80390228
          --defsym=gmMainLib_8015CEFC=0x8015CEFC --defsym=GObj_Create=0x803901F0
          --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=TUL_GObjObject_80390A70=0x80390A70
          --defsym=GObj_SetupGXLink=0x8039069C --defsym=mnEvent_8024D4E0=0x8024D4E0
          --defsym=TUL_SisLib_803A5CC4=0x803A5CC4 --defsym=TUL_SisLib_803A6754=0x803A6754
          --defsym=TUL_SisLib_803A6B98=0x803A6B98 --defsym=TUL_SisLib_803A5ACC=0x803A5ACC
          --defsym=gm_801BEBA8=0x801BEBA8 --defsym=TUL_SisLib_803A6368=0x803A6368)
