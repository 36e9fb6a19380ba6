# Guest code of the figure-get stage's drop lockstep test: the trophy drop's
# process, written from its steps at its guest address; its callees are
# host stand-ins (the unit's settled test runs as its port).
korv_guest_code(TARGET game_test_support NAME stage_figureget_drop_lockstep
  SOURCES stage_figureget_drop_lockstep.s
  BASE 0x80219898
  LDFLAGS --defsym=lb_800115F4=0x800115F4 --defsym=ftLib_GetCollData=0x80086984
          --defsym=gm_8017E280=0x8017E280 --defsym=Stage_GetCamBoundsTopOffset=0x80224A80
          --defsym=it_802F2014=0x802F2014 --defsym=it_802F2094=0x802F2094
          --defsym=grFigureGet_80219C50=0x80219C50 --defsym=TUL_Randi=0x80380580)
