# Guest code of the bonus list's rows and model proc lockstep test, written
# from their steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_bonus_rows_lockstep SOURCES mn_bonus_rows_lockstep.s
  BASE 0x80252ADC
  LDFLAGS --defsym=TUL_SisLib_803A5ACC=0x803A5ACC --defsym=mnInfoBonus_802529B4=0x802529B4
          --defsym=mnInfoBonus_802528F8=0x802528F8 --defsym=TUL_JObjSetFlags=0x80371D00
          --defsym=TUL_JObjClearFlags=0x80371F00 --defsym=TUL_JObjReqAnimAll=0x8036F8BC
          --defsym=TUL_JObjAnimAll=0x80370928)
