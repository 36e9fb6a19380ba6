# Guest code of the shared single-player match logic's lockstep test: the
# second boss's record, the flash and push stages' callbacks, the run record's
# reset, the scene's enter data and the costume pick, written from their steps at their guest addresses; their callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_sp_match_lockstep SOURCES gm_sp_match_lockstep.s
  BASE 0x8017C0C8
  LDFLAGS --defsym=gm_SetupPlayerDefaults=0x8016795C --defsym=Player_GetCpuLevel=0x80033548
          --defsym=Player_GetCpuType=0x80033670 --defsym=Player_GetAttackRatio=0x800338F4
          --defsym=Player_GetUnk50=0x80033884 --defsym=gm_8016EDDC=0x8016EDDC
          --defsym=lbBgFlash_8002063C=0x8002063C --defsym=Ground_801C1DAC=0x801C1DAC
          --defsym=gm_8016B350=0x8016B350 --defsym=fn_8017DF28=0x8017DF28
          --defsym=gmVs_GetSceneState=0x8016AE44 --defsym=grPushOn_80219230=0x80219230
          --defsym=gm_GetNumCostumesForCKind=0x80169238
          --defsym=memzero=0x8000C160 --defsym=gm_801623D8=0x801623D8)
