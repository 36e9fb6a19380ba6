# Guest code of the trophy scene's store preparation, written from its
# steps at its guest address; callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_scene_store_lockstep SOURCES ty_toy_scene_store_lockstep.s
  BASE 0x8031263C
  LDFLAGS --defsym=gmMainLib_GetTrophyFlags=0x8015CC78 --defsym=gmMainLib_GetTrophyCategoryFlags=0x8015CC84
          --defsym=lbLang_IsSavedLanguageJP=0x8000AE58 --defsym=lbArchive_LoadSymbols=0x80016C64
          --defsym=Toy_80304CC8=0x80304CC8 --defsym=Toy_803060BC=0x803060BC --defsym=Toy_8031234C=0x8031234C)
