# Guest code of the save block's lockstep tests: the whole-block
# initialisation, written from its steps.
korv_guest_code(TARGET game_test_support NAME gm_save_lockstep SOURCES gm_save_lockstep.s
  BASE 0x8015FBA4
  LDFLAGS --defsym=memzero=0x8000C160 --defsym=DVDConvertPathToEntrynum=0x8033796C
    --defsym=lbLang_SetLanguageSetting=0x8000AD98 --defsym=lbLang_SetSavedLanguage=0x8000AE18
    --defsym=gmMainLib_8015F600=0x8015F600 --defsym=lbAudioAx_80028690=0x80028690
    --defsym=gmMainLib_8015F500=0x8015F500)
