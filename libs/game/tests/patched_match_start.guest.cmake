# The match start, written from its steps with its three patch sites, and
# the three playback codes of those sites (copied where a test places them).
korv_guest_code(TARGET game_test_support NAME patched_match_start SOURCES patched_match_start.s BASE 0x8016E730
  LDFLAGS --defsym=db_Setup=0x802254B8 --defsym=gm_SetDbPauseInputHandlers=0x801A4B08
          --defsym=db_RunEveryFrame=0x80225754 --defsym=gm_SetPreGObjProcCallback=0x801A4B40
          --defsym=gm_801A4B50=0x801A4B50 --defsym=__cvt_dbl_usll=0x80322E54 --defsym=lb_80019880=0x80019880
          --defsym=Camera_Init=0x80028B9C --defsym=Camera_Create=0x80030688 --defsym=fn_8016DCC0=0x8016DCC0
          --defsym=lbRefract_800222A4=0x800222A4 --defsym=lb_8000FCDC=0x8000FCDC --defsym=efLib_Init=0x8005B4B8
          --defsym=efAsync_LoadSync=0x8006737C --defsym=Player_80036DD8=0x80036DD8
          --defsym=ftCo_800C06C0=0x800C06C0 --defsym=mpColl_80041C78=0x80041C78
          --defsym=Ground_801C0378=0x801C0378 --defsym=Stage_802251E8=0x802251E8
          --defsym=gm_IsCurrently1PMode_inline=0x8016B41C --defsym=gm_8016B558=0x8016B558
          --defsym=Item_80266F70=0x80266F70 --defsym=Item_80266FCC=0x80266FCC --defsym=it_8026D018=0x8026D018
          --defsym=lbAudioAx_8002785C=0x8002785C --defsym=Stage_8022524C=0x8022524C
          --defsym=Ground_801C20D0=0x801C20D0 --defsym=Camera_80030730=0x80030730 --defsym=fn_8016E2BC=0x8016E2BC
          --defsym=Stage_80225298=0x80225298 --defsym=Ground_EnableMatchCamera=0x801C5800
          --defsym=Camera_8002F3AC=0x8002F3AC --defsym=fn_801A1134=0x801A1134
          --defsym=sfx_setupCrowdSFX=0x80321900 --defsym=ifAll_802F390C=0x802F390C
          --defsym=lbBgFlash_Init=0x80021A18 --defsym=gm_801A4BC8=0x801A4BC8 --defsym=fn_80171AD4=0x80171AD4
          --defsym=fn_8016C7D0=0x8016C7D0 --defsym=TUL_GObj_SetupProc=0x8038FD54
          --defsym=fn_8016E5C0=0x8016E5C0 --defsym=Stage_80225074=0x80225074)
korv_guest_code(TARGET game_test_support NAME patched_match_start_codes SOURCES patched_match_start_codes.s
  BASE 0x80700000)
