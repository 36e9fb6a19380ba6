# Guest code of the opening demo proc's lockstep test, written from its steps
# at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_multi_man_opening_demo_lockstep
  SOURCES gm_multi_man_opening_demo_lockstep.s BASE 0x80182F40
  LDFLAGS --section-start=.rodata=0x80A00000 --defsym=gm_GetButtonsTriggered=0x801A36A0 --defsym=lbAudioAx_80024C84=0x80024C84
          --defsym=lbAudioAx_80023694=0x80023694 --defsym=lbAudioAx_80024030=0x80024030
          --defsym=gm_801A4B60=0x801A4B60 --defsym=gm_SetPendingGameMode=0x801A42E8
          --defsym=gm_SetNewGameModePending=0x801A42D4 --defsym=gm_801A4BA8=0x801A4BA8
          --defsym=gm_GetCurrentSceneIndex=0x801A42C4 --defsym=gmMainLib_8015DB00=0x8015DB00
          --defsym=gmMainLib_8015DB18=0x8015DB18 --defsym=gm_SetNextGameModeStateId=0x801A42A0
          --defsym=gm_801BF6D8=0x801BF6D8 --defsym=gm_801BF6F8=0x801BF6F8 --defsym=Camera_8002EEC8=0x8002EEC8
          --defsym=Camera_8002E6FC=0x8002E6FC --defsym=Camera_8002ED9C=0x8002ED9C --defsym=TUL_Randi=0x80380580
          --defsym=Camera_8002EC7C=0x8002EC7C --defsym=Camera_8002EB5C=0x8002EB5C
          --defsym=Player_SetPlayerAndEntityCpuLevel=0x800335B8 --defsym=Player_SetMoreFlagsBit4=0x80034824
          --defsym=Player_800368F8=0x800368F8 --defsym=Camera_SetModeToStandard=0x8002F474)
