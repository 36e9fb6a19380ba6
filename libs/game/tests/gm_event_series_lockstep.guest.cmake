# Guest code of the series event check's lockstep test, written from its
# steps at its guest address with one of its forwarders; its callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_event_series_lockstep SOURCES gm_event_series_lockstep.s
  BASE 0x801BCC9C
  LDFLAGS --defsym=lbBgFlash_8002063C=0x8002063C --defsym=TUL_GObjFree=0x80390228 --defsym=Player_GetStocks=0x80033BD8 --defsym=gm_8016AC44=0x8016AC44 --defsym=Player_GetP1Stock=0x80033C4C --defsym=gm_801BC670=0x801BC670 --defsym=gm_801BC4F4=0x801BC4F4 --defsym=gmVs_GetSceneController=0x8016AE38 --defsym=gm_8016AEEC=0x8016AEEC --defsym=gm_8016AEFC=0x8016AEFC --defsym=lbAudioAx_80028B90=0x80028B90 --defsym=gm_SetGameSpeed=0x8016B274 --defsym=gm_8016B33C=0x8016B33C --defsym=gm_8016B364=0x8016B364 --defsym=gm_8016B378=0x8016B378 --defsym=gm_8016B328=0x8016B328)
