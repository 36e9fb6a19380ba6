# Guest code of the bonus lockstep tests: the points of one decision, the
# decision evaluation (its preamble and the rules whose compares, sorts and
# floating point matter) and the challenger's CPU level, written from their
# steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME gm_bonus_lockstep SOURCES gm_bonus_lockstep.s BASE 0x8016FAD4
  LDFLAGS --defsym=pl_80039418=0x80039418 --defsym=pl_800407C8=0x800407C8 --defsym=pl_80040870=0x80040870
    --defsym=pl_800408B8=0x800408B8 --defsym=pl_80040894=0x80040894 --defsym=pl_80038914=0x80038914
    --defsym=fn_80171A88=0x80171A88 --defsym=fn_80171B64=0x80171B64 --defsym=gm_CKindToUnlockIndex=0x80160638
    --defsym=gmMainLib_8015DB6C=0x8015DB6C)
