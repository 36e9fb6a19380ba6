# Guest code of the shared single-player match logic's lockstep test: the
# match set-up, the boss battle's proc and its match-start callback, the second boss's record, the flash and push stages' callbacks, the adventure match's loads, the run record's
# reset, the scene's enter data, the costume pick, the bookkeeping after a match,
# the continue screen's exit, a won run's records and the random kind from the pool, written from their steps at their guest addresses; their callees are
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
          --defsym=memzero=0x8000C160 --defsym=gm_801623D8=0x801623D8
          --defsym=ftBossLib_8015C74C=0x8015C74C --defsym=ftBossLib_8015C7EC=0x8015C7EC
          --defsym=ftBossLib_8015C88C=0x8015C88C --defsym=ftBossLib_8015C9CC=0x8015C9CC
          --defsym=gmVs_GetSceneController=0x8016AE38 --defsym=lbAudioAx_800237A8=0x800237A8
          --defsym=ftLib_DisableAllInput=0x80086824 --defsym=ftBossLib_IsVastrumEntry=0x8015C270
          --defsym=Stage_80225074=0x80225074 --defsym=ftLib_EnableAllInput=0x800868A4
          --defsym=ftBossLib_8015CC14=0x8015CC14 --defsym=Player_GetRemainingHP=0x800345A4
          --defsym=fn_8017EDDC=0x8017EDDC --defsym=lbAudioAx_800236DC=0x800236DC
          --defsym=ftBossLib_8015CA6C=0x8015CA6C --defsym=Player_SetMoreFlagsBit4=0x80034824
          --defsym=Player_SetMoreFlagsBit3=0x800347A0 --defsym=Player_GetEntity=0x80034110
          --defsym=ft_80087C58=0x80087C58 --defsym=ft_80087C64=0x80087C64
          --defsym=ftBossLib_8015C2A8=0x8015C2A8 --defsym=ftBossLib_8015CB7C=0x8015CB7C
          --defsym=ftBossLib_8015CB9C=0x8015CB9C --defsym=gm_SetDbPauseFlag=0x801A4634
          --defsym=lbAudioAx_8002438C=0x8002438C --defsym=gm_ClearDbPauseFlag=0x801A4674
          --defsym=gm_SetGameSpeed=0x8016B274 --defsym=Player_80031790=0x80031790
          --defsym=Player_80036844=0x80036844 --defsym=lbBgFlash_80020688=0x80020688
          --defsym=lbBgFlash_800205F0=0x800205F0 --defsym=lbAudioAx_80028B90=0x80028B90
          --defsym=gm_8016B33C=0x8016B33C --defsym=gm_8016B328=0x8016B328
          --defsym=lbAudioAx_80028B6C=0x80028B6C --defsym=Player_GetNametagSlotID=0x8003556C
          --defsym=Player_GetPadPort=0x8003345C --defsym=gm_80167858=0x80167858
          --defsym=Camera_RequestQuake=0x80030E44
          --defsym=lbTime_8000AEC8=0x8000AEC8 --defsym=gm_8016247C=0x8016247C --defsym=gm_80162968=0x80162968
          --defsym=fn_8016B510=0x8016B510 --defsym=fn_8016B4BC=0x8016B4BC
          --defsym=gm_GetCurrentGameMode=0x801A4310 --defsym=fn_80162FF4=0x80162FF4
          --defsym=fn_80162DF8=0x80162DF8 --defsym=fn_80162BFC=0x80162BFC
          --defsym=gm_ChangeGameModeAfterCurrentScene=0x801A42F8 --defsym=fn_8017E3C8=0x8017E3C8
          --defsym=gm_SetNextGameModeStateId=0x801A42A0 --defsym=gm_GetCurrentSceneIndex=0x801A42C4
          --defsym=GObj_Create=0x803901F0 --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=gm_8017E068=0x8017E068
          --defsym=ftBossLib_8015C530=0x8015C530 --defsym=Player_SetOtherStamina=0x80034524
          --defsym=ftLib_LoadFighterCostume=0x80087508
          --defsym=TUL_Randi=0x80380580 --defsym=gm_IsCKindUnlocked=0x80164840
          --defsym=gm_CKindToSelKind=0x80164024 --defsym=Ground_801C5A60=0x801C5A60
          --defsym=gmMainLib_8015D384=0x8015D384 --defsym=gm_80164430=0x80164430 --defsym=gm_80164504=0x80164504
          --defsym=gmMainLib_8015D3E4=0x8015D3E4 --defsym=gmMainLib_8015D3FC=0x8015D3FC
          --defsym=gmMainLib_8015D418=0x8015D418 --defsym=gmMainLib_8015D25C=0x8015D25C
          --defsym=gmMainLib_8015D2BC=0x8015D2BC --defsym=gmMainLib_8015D2D4=0x8015D2D4
          --defsym=gmMainLib_8015D2F0=0x8015D2F0 --defsym=gmMainLib_8015D134=0x8015D134
          --defsym=gmMainLib_8015D194=0x8015D194 --defsym=gmMainLib_8015D1AC=0x8015D1AC
          --defsym=gmMainLib_8015D1C8=0x8015D1C8 --defsym=lbCardNew_AllocWorkArea=0x8001C550
          --defsym=lbCardGame_LoadArchive=0x8001D164 --defsym=lbCardGame_SaveChanges=0x8001CE00
          --defsym=gm_SetPendingGameMode=0x801A42E8 --defsym=gm_SetNewGameModePending=0x801A42D4
          --defsym=gm_GetAdventureData=0x8017E424 --defsym=ftLib_LoadPuvelHats=0x80087610
          --defsym=ftLib_LoadFighterAllCostumes=0x80087574 --defsym=Camera_SetQuakeScale=0x80030E34
          --defsym=gm_801623FC=0x801623FC --defsym=lbTime_8000AF74=0x8000AF74 --defsym=gm_80173224=0x80173224
          --defsym=fn_8017DF90=0x8017DF90 --defsym=gm_8017390C=0x8017390C --defsym=gm_80173EEC=0x80173EEC
          --defsym=gm_80172898=0x80172898 --defsym=gm_80173754=0x80173754
          --defsym=gm_InitChallengerData=0x801736E8
          --defsym=fn_8017E21C=0x8017E21C --defsym=fn_8016F030=0x8016F030 --defsym=gm_SetupHumanPlayer=0x801B0620
          --defsym=fn_8017DD7C=0x8017DD7C --defsym=gm_8016A21C=0x8016A21C --defsym=gm_8016A22C=0x8016A22C
          --defsym=Stage_8022519C=0x8022519C --defsym=Ground_801C5AD0=0x801C5AD0 --defsym=fn_8016A450=0x8016A450
          --defsym=fn_8016A46C=0x8016A46C --defsym=gmRegSetupEnemyColorTable=0x8017BEC8)
