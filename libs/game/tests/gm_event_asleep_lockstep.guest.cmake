# Guest code of the event mode's asleep check lockstep test, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_event_asleep_lockstep SOURCES gm_event_asleep_lockstep.s
  BASE 0x801BD46C
  LDFLAGS --defsym=Player_GetEntityAtIndex=0x8003418C --defsym=ftLib_IsSleeping_8008731C=0x8008731C --defsym=gm_801BC4F4=0x801BC4F4 --defsym=Player_GetStocks=0x80033BD8 --defsym=Player_GetP1Stock=0x80033C4C --defsym=gmVs_GetSceneController=0x8016AE38 --defsym=gm_8016AEEC=0x8016AEEC --defsym=gm_8016AEFC=0x8016AEFC --defsym=lbAudioAx_80028B90=0x80028B90 --defsym=gm_SetGameSpeed=0x8016B274 --defsym=gm_8016B33C=0x8016B33C --defsym=gm_8016B364=0x8016B364 --defsym=gm_8016B378=0x8016B378 --defsym=gm_8016B328=0x8016B328 --defsym=TUL_GObjFree=0x80390228)
