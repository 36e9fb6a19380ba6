# Guest code of the staff roll's draw-order lockstep test: both camera render
# callbacks and the entry proc, written from their steps at their guest
# addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_staffroll_draw_order_lockstep
  SOURCES gm_staffroll_draw_order_lockstep.s BASE 0x801AA854
  LDFLAGS --defsym=TUL_CObjSetCurrent=0x80368458 --defsym=TUL_SetEraseColor=0x80374A88
    --defsym=TUL_CObjEraseScreen=0x803676F8 --defsym=TUL_GObj_80390ED0=0x80390ED0 --defsym=TUL_FogSet=0x8037D970
    --defsym=PSMTXCopy=0x803421D0 --defsym=PSMTXConcat=0x80342204 --defsym=__assert=0x80388220
    --defsym=TUL_SisLib_803A84BC=0x803A84BC --defsym=TUL_CObjEndCurrent=0x80368608
    --defsym=TUL_GObj_803910D8=0x803910D8 --defsym=TUL_JObjAnimAll=0x80370928
    --defsym=TUL_JObjGetFlags=0x80371CE8 --defsym=lbLang_IsSavedLanguageJP=0x8000AE58
    --defsym=lbLang_IsSettingJP=0x8000ADB4 --defsym=TUL_SisLib_803A5ACC=0x803A5ACC
    --defsym=TUL_SisLib_803A6368=0x803A6368 --defsym=TUL_SisLib_803A5CC4=0x803A5CC4
    --defsym=TUL_JObjSetupMatrix=0x80007D68 --defsym=TUL_CObjSetupViewingMtx=0x803683A4)
