# Guest code of the prize awards' lockstep tests: the approach mode's
# OnLoad, the challenger prizes and the milestone prizes, written from their
# steps.
korv_guest_code(TARGET game_test_support NAME gm_prize_lockstep SOURCES gm_prize_lockstep.s
  BASE 0x801737E8
  LDFLAGS --defsym=gm_GetPreviousGameMode=0x801A4320 --defsym=gm_SetGameModeStateId=0x801A428C
    --defsym=gm_80160474=0x80160474 --defsym=gmMainLib_8015DA68=0x8015DA68 --defsym=fn_80172C78=0x80172C78
    --defsym=gm_SelKindToCKind=0x8016400C --defsym=gmMainLib_8015EDBC=0x8015EDBC --defsym=fn_80164B48=0x80164B48
    --defsym=gm_80164ABC=0x80164ABC --defsym=gmMainLib_8015EE90=0x8015EE90 --defsym=gmMainLib_8015D94C=0x8015D94C
    --defsym=un_803045A0=0x803045A0 --defsym=un_80304690=0x80304690 --defsym=un_80304780=0x80304780
    --defsym=gmMainLib_8015DADC=0x8015DADC)
