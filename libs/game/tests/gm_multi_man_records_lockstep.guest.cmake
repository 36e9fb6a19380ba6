# Guest code of the multi-man records' lockstep test: the active count, the
# record writer, the record cue and the one-kind view, written from their
# steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_multi_man_records_lockstep
  SOURCES gm_multi_man_records_lockstep.s BASE 0x80181BFC
  LDFLAGS --section-start=.mm_count_code=0x80181BFC --section-start=.mm_cue_code=0x80182B5C
          --section-start=.mm_view_code=0x80182DF0 --section-start=.mm_write_code=0x80182578
          --defsym=Player_GetFalls=0x80034CA4 --defsym=Player_GetPlayerSlotType=0x8003241C
          --defsym=gm_CKindToSelKind=0x80164024 --defsym=gmMainLib_8015D6BC=0x8015D6BC
          --defsym=gmMainLib_8015D710=0x8015D710 --defsym=gm_8016B364=0x8016B364 --defsym=gm_8016B378=0x8016B378
          --defsym=gm_8016B350=0x8016B350 --defsym=gm_80167858=0x80167858)
