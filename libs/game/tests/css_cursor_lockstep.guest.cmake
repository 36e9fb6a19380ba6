# Guest code of the character select cursor's lockstep test: its process
# written from its steps at its guest address, callees linked by address.
korv_guest_code(TARGET game_test_support NAME css_cursor_lockstep SOURCES css_cursor_lockstep.s BASE 0x802602A0
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/css_cursor_lockstep.ld
  --defsym=atan2f=0x80022C30 --defsym=sinf=0x803263D4 --defsym=cosf=0x80326240
  --defsym=mnCharSel_8025FDEC=0x8025FDEC --defsym=mnCharSel_8025FB50=0x8025FB50
  --defsym=mnCharSel_8025DB34=0x8025DB34 --defsym=mnCharSel_8025D5AC=0x8025D5AC
  --defsym=mnCharSel_8025EE8C=0x8025EE8C --defsym=mnCharSel_CostumeChange=0x80260094
  --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_JObjClearFlagsAll=0x80371F9C
  --defsym=TUL_JObjSetFlags=0x80371D00 --defsym=TUL_JObjClearFlags=0x80371F00
  --defsym=TUL_JObjAnimAll=0x80370928 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
  --defsym=lb_80011E24=0x80011E24 --defsym=lb_8000B1CC=0x8000B1CC
  --defsym=lbAudioAx_800237A8=0x800237A8 --defsym=lbAudioAx_80023870=0x80023870
  --defsym=lbAudioAx_80024030=0x80024030 --defsym=gm_GetNumCostumesForCKind=0x80169238
  --defsym=gm_80168C5C=0x80168C5C --defsym=gmMainLib_GetGameRules=0x8015CC34 --defsym=TUL_Randi=0x80380580
  --defsym=TUL_ForeachAnim=0x80364C08 --defsym=TUL_GObjGXLink_803909D8=0x803909D8 --defsym=__assert=0x80388220)
