# Guest code of the classic pool draw lockstep test, written from its steps at
# its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_classic_pool_draw_lockstep SOURCES gm_classic_pool_draw_lockstep.s
  BASE 0x801B2BA4
  LDFLAGS --defsym=gmMainLib_8015CDC8=0x8015CDC8 --defsym=gm_80164430=0x80164430 --defsym=gm_IsCKindUnlocked=0x80164840 --defsym=Stage_8022519C=0x8022519C)
