# Guest code of the hambry visitor's and drop-in's processes, written from
# their steps.
korv_guest_code(TARGET game_test_support NAME stage_grhambry_visitor_lockstep
  SOURCES stage_grhambry_visitor_lockstep.s
  BASE 0x801F3894
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=grHambry_801F3F10=0x801F3F10 --defsym=grHambry_801F3B70=0x801F3B70
    --defsym=grAnime_801C8138=0x801C8138 --defsym=grAnime_801C83D0=0x801C83D0 --defsym=grAnime_801C84A4=0x801C84A4
    --defsym=mpLib_80055E9C=0x80055E9C --defsym=mpLib_80057424=0x80057424 --defsym=mpLib_80057BC0=0x80057BC0
    --defsym=mpJointListAdd=0x80057638 --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjSetFlagsAll=0x80371D9C
    --defsym=Camera_80029020=0x80029020 --defsym=Camera_800290D4=0x800290D4 --defsym=Ground_801C53EC=0x801C53EC
    --defsym=Ground_UpdateMapColl=0x801C2FE0 --defsym=Ground_GetMapGObj=0x801C2BA4 --defsym=Ground_801C3FA4=0x801C3FA4
    --defsym=lb_8000B1CC=0x8000B1CC --defsym=Stage_GetCamBoundsTopOffset=0x80224A80 --defsym=yakumono_param=0x804D69D8)
