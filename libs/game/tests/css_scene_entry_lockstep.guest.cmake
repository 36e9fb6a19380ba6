# Guest code of the character select scene entry's lockstep test, written
# from its steps at its guest blocks.
korv_guest_code(TARGET game_test_support NAME css_scene_entry_lockstep SOURCES css_scene_entry_lockstep.s
  BASE 0x8026688C
  LDFLAGS --defsym=lbCardNew_AllocWorkArea=0x8001C550 --defsym=lbCardGame_LoadArchive=0x8001D164
          --defsym=GetNameText=0x8023754C --defsym=lbAudioAx_80026F2C=0x80026F2C
          --defsym=lbAudioAx_8002702C=0x8002702C --defsym=lbAudioAx_80027168=0x80027168
          --defsym=lbAudioAx_80027648=0x80027648 --defsym=lbLang_IsSavedLanguageJP=0x8000AE58
          --defsym=lbArchive_LoadArchive=0x80016BE0 --defsym=TUL_ArchiveGetPublicAddress=0x80380358
          --defsym=TUL_SisLib_803A62A0=0x803A62A0 --defsym=mnCharSel_802640A0=0x802640A0)
