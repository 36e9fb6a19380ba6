# Guest code of the classic post-match hook lockstep test, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_classic_post_match_lockstep SOURCES gm_classic_post_match_lockstep.s
  BASE 0x801B3B40
  LDFLAGS --defsym=gm_GetGameModeStateExitData=0x801A4284 --defsym=gm_GetAllStarData=0x8017EB30 --defsym=gm_8017BE84=0x8017BE84 --defsym=gm_8017D7AC=0x8017D7AC --defsym=gmMainLib_8015CDC8=0x8015CDC8 --defsym=gm_8017CBAC=0x8017CBAC --defsym=gm_CKindToSelKind=0x80164024 --defsym=gmMainLib_8015D438=0x8015D438 --defsym=gmMainLib_8015D450=0x8015D450 --defsym=Ground_801C1DE4=0x801C1DE4 --defsym=gmMainLib_8015EDBC=0x8015EDBC --defsym=gmMainLib_8015ED98=0x8015ED98 --defsym=gmMainLib_8015EDB0=0x8015EDB0 --defsym=gmMainLib_8015D48C=0x8015D48C --defsym=gmMainLib_8015D4E8=0x8015D4E8)
