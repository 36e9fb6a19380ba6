# Guest code of the movie scenes' lockstep tests, written from their steps at
# their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_movie_scenes_lockstep SOURCES gm_movie_scenes_lockstep.s
  BASE 0x801A6254
  LDFLAGS
    --defsym=GObj_Create=0x803901F0 --defsym=GObj_SetupGXLink=0x8039069C --defsym=GObj_SetupGXLinkMax=0x8039075C
    --defsym=TUL_CObjAlloc=0x8036A290 --defsym=TUL_CObjSetEyePosition=0x803687F0 --defsym=TUL_CObjSetFar=0x80369FC8
    --defsym=TUL_CObjSetInterest=0x80368718 --defsym=TUL_CObjSetNear=0x80369FA0
    --defsym=TUL_CObjSetOrtho=0x8036A194 --defsym=TUL_CObjSetProjectionType=0x8036A144
    --defsym=TUL_CObjSetRoll=0x803699C0 --defsym=TUL_CObjSetScissor=0x80369FF4
    --defsym=TUL_CObjSetViewport=0x8036A058 --defsym=TUL_GObjFree=0x80390228
    --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=TUL_SObjLib_803A477C=0x803A477C
    --defsym=__cvt_fp2unsigned=0x803228C0 --defsym=gmMainLib_8015DB00=0x8015DB00 --defsym=gmMainLib_8015DB0C=0x8015DB0C
    --defsym=gmMainLib_8015DB18=0x8015DB18 --defsym=gmMainLib_8015DB2C=0x8015DB2C
    --defsym=gmMainLib_8015F500=0x8015F500 --defsym=gmMainLib_8015F588=0x8015F588
    --defsym=gmTitle_801A12C4=0x801A12C4 --defsym=gmTitle_801A165C=0x801A165C
    --defsym=gmTitle_801A185C=0x801A185C --defsym=gmTitle_801A1944=0x801A1944
    --defsym=gmTitle_801A19AC=0x801A19AC --defsym=gmTitle_801A1A3C=0x801A1A3C
    --defsym=gmTitle_801A1AC0=0x801A1AC0 --defsym=gm_8016247C=0x8016247C --defsym=gm_80162968=0x80162968
    --defsym=gm_801721EC=0x801721EC --defsym=gm_80172898=0x80172898 --defsym=gm_80173754=0x80173754
    --defsym=gm_80173EEC=0x80173EEC --defsym=gm_801A4B60=0x801A4B60 --defsym=gm_801A4B74=0x801A4B74
    --defsym=gm_801BEFB0=0x801BEFB0 --defsym=gm_801BF010=0x801BF010 --defsym=gm_CKindToUnlockIndex=0x80160638
    --defsym=gm_GetButtonsTriggered=0x801A36A0 --defsym=gm_GetChallengerData=0x801736DC
    --defsym=gm_GetGameModeStateExitData=0x801A4284 --defsym=gm_PreloadTitleDemo=0x801BF3F8
    --defsym=gm_SetNewGameModePending=0x801A42D4 --defsym=gm_SetNextGameModeStateId=0x801A42A0
    --defsym=gm_SetPendingGameMode=0x801A42E8 --defsym=gm_UnlockCKind=0x80164910
    --defsym=lbAudioAx_80023694=0x80023694 --defsym=lbAudioAx_800236DC=0x800236DC
    --defsym=lbAudioAx_800237A8=0x800237A8 --defsym=lbAudioAx_80023F28=0x80023F28
    --defsym=lbAudioAx_80024030=0x80024030 --defsym=lbAudioAx_80024E50=0x80024E50
    --defsym=lbAudioAx_80026F2C=0x80026F2C --defsym=lbAudioAx_8002702C=0x8002702C
    --defsym=lbAudioAx_80027168=0x80027168 --defsym=lbAudioAx_80027648=0x80027648
    --defsym=lbLang_IsSettingUS=0x8000ADD4 --defsym=lbMzmv_8001F410=0x8001F410
    --defsym=lbMzmv_8001F578=0x8001F578 --defsym=lbMzmv_8001F5C4=0x8001F5C4 --defsym=lbMzmv_8001F5D4=0x8001F5D4
    --defsym=lbMzmv_8001F5E4=0x8001F5E4 --defsym=lbMzmv_8001F5F4=0x8001F5F4 --defsym=lbMzmv_8001F604=0x8001F604
    --defsym=lbMzmv_8001F624=0x8001F624 --defsym=sprintf=0x80323CF4 --defsym=tul_80392528=0x80392528
    --defsym=un_802FF6A0=0x802FF6A0 --defsym=un_802FF710=0x802FF710 --defsym=un_80302DF0=0x80302DF0
    --defsym=un_80302DF8=0x80302DF8 --defsym=un_80304168=0x80304168)
