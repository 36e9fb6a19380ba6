# Guest code of the multi-man lockstep test: the active count, the per-frame
# proc, the match set-up, the outcome's start, the record writer, the record
# cue and the one-kind view, written from
# their steps at their guest addresses; their callees are host stand-ins (the
# entering of an enemy is the unit's port).
korv_guest_code(TARGET game_test_support NAME gm_multi_man_lockstep
  SOURCES gm_multi_man_lockstep.s BASE 0x80181BFC
  LDFLAGS --section-start=.mm_count_code=0x80181BFC --section-start=.mm_frame_code=0x80181E18
          --section-start=.mm_write_code=0x80182578 --section-start=.mm_cue_code=0x80182B5C
          --section-start=.mm_view_code=0x80182DF0 --section-start=.mm_enter_code=0x80181C80
          --section-start=.mm_setup_code=0x80182174 --section-start=.mm_start_code=0x80182554
          --defsym=Player_GetFalls=0x80034CA4 --defsym=Player_GetPlayerSlotType=0x8003241C
          --defsym=gm_CKindToSelKind=0x80164024 --defsym=gmMainLib_8015D6BC=0x8015D6BC
          --defsym=gmMainLib_8015D710=0x8015D710 --defsym=gm_8016B364=0x8016B364 --defsym=gm_8016B378=0x8016B378
          --defsym=gm_8016B350=0x8016B350 --defsym=gm_80167858=0x80167858
          --defsym=gm_GetCurrentGameMode=0x801A4310 --defsym=gm_8016AEEC=0x8016AEEC --defsym=gm_8016AEFC=0x8016AEFC
          --defsym=gm_8016B33C=0x8016B33C --defsym=gm_8016B328=0x8016B328 --defsym=gm_GetFrameCount=0x8016AEDC
          --defsym=ifStock_802FA2D0=0x802FA2D0 --defsym=fn_80181C80=0x80181C80
          --defsym=Player_SetFalls=0x80034E04 --defsym=Player_SetSelfDestructs=0x8003528C --defsym=fn_8016EF98=0x8016EF98
          --defsym=Player_GetTeam=0x80033370 --defsym=gm_8016EDDC=0x8016EDDC --defsym=Player_SetNametagSlotID=0x800355E0
          --defsym=un_802FD28C=0x802FD28C --defsym=lbArchive_80016DBC=0x80016DBC
          --defsym=gm_SetupPlayerDefaults=0x8016795C --defsym=Player_GetPadPort=0x8003345C
          --defsym=Player_GetNametagSlotID=0x8003556C --defsym=GObj_Create=0x803901F0
          --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=gm_80168F88=0x80168F88)
