# Guest code of the needle bundle's lockstep test, written from its steps;
# the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_needle_bundle SOURCES item_needle_bundle.s BASE 0x802B18B0
  LDFLAGS --defsym=ftPv_SpecialNVm_80106020=0x80106020 --defsym=ftVm_SpecialS_80111FA0=0x80111FA0
    --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjSetFlagsAll=0x80371D9C
    --defsym=ftPv_SpecialNVm_80105FF0=0x80105FF0 --defsym=ftVm_SpecialS_80111F70=0x80111F70
    --defsym=ftLib_GetModelScale=0x800869D4 --defsym=__assert=0x80388220
    --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
