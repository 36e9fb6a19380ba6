# Guest code of the bonus lockstep tests: the points of one decision, the
# decision evaluation (its preamble and the rules whose compares, sorts and
# floating point matter) and the challenger's CPU level, written from their
# steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME gm_bonus_lockstep SOURCES gm_bonus_lockstep.s BASE 0x8016FAD4
  LDFLAGS --defsym=pl_80039418=0x80039418 --defsym=pl_800407C8=0x800407C8 --defsym=pl_80040870=0x80040870
    --defsym=pl_800408B8=0x800408B8 --defsym=pl_80040894=0x80040894 --defsym=pl_80038914=0x80038914
    --defsym=fn_80171A88=0x80171A88 --defsym=fn_80171B64=0x80171B64 --defsym=gm_CKindToUnlockIndex=0x80160638
    --defsym=gmMainLib_8015DB6C=0x8015DB6C)
korv_guest_code(TARGET game_test_support NAME gm_bonus_standings_lockstep SOURCES gm_bonus_standings_lockstep.s
  BASE 0x80171BA4
  LDFLAGS --defsym=memzero=0x8000C160 --defsym=Player_GetPlayerSlotType=0x8003241C
    --defsym=Player_GetFalls=0x80034CA4 --defsym=Player_GetSelfDestructs=0x8003521C
    --defsym=Player_GetTeam=0x80033370 --defsym=Player_GetKOsByPlayerIndex=0x80034F24)
