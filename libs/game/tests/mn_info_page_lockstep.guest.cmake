# Guest code of the information page's arrows and model procs lockstep test,
# written from their steps at their guest addresses; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_info_page_lockstep SOURCES mn_info_page_lockstep.s
  BASE 0x802522B8
  LDFLAGS --defsym=lb_80011E24=0x80011E24 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=mnInfo_80251A08=0x80251A08
          --defsym=mnInfo_80251AA4=0x80251AA4 --defsym=mn_8022ED6C=0x8022ED6C
          --defsym=gmMainLib_8015D804=0x8015D804 --defsym=mnInfo_80251D58=0x80251D58
          --defsym=mnInfo_80251F04=0x80251F04 --defsym=TUL_JObjLoadJoint=0x80370E44
          --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=TUL_JObjAddAnimAll=0x8036FB5C --defsym=TUL_JObjReqAnimAll=0x8036F8BC
          --defsym=TUL_GObjProc_RemoveProc=0x8038FE24 --defsym=TUL_GObj_SetupProc=0x8038FD54
          --defsym=TUL_SisLib_803A5CC4=0x803A5CC4 --defsym=fn_802523B8=0x802523B8)
