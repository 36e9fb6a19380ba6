# Guest code of the records grid's fighter headers lockstep test, written
# from their steps at their guest address; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_diagram_fighter_headers_lockstep
  SOURCES mn_diagram_fighter_headers_lockstep.s
  BASE 0x80242C0C
  LDFLAGS --defsym=mn_IsFighterUnlocked=0x8022E950 --defsym=TUL_JObjLoadJoint=0x80370E44
          --defsym=TUL_JObjAddAnimAll=0x8036FB5C --defsym=TUL_JObjReqAnimAll=0x8036F8BC
          --defsym=TUL_JObjAnimAll=0x80370928 --defsym=lb_80011E24=0x80011E24
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_JObjAddChild=0x803717A8)
