# Guest code of the developer trophy list's per-frame proc, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_dev_list_reader_lockstep
  SOURCES ty_toy_dev_list_reader_lockstep.s
  BASE 0x80310B48
  LDFLAGS --defsym=gm_801677E8=0x801677E8 --defsym=lbAudioAx_80024030=0x80024030
          --defsym=TUL_GObjFree=0x80390228 --defsym=Toy_80311960=0x80311960 --defsym=Toy_80305918=0x80305918
          --defsym=_Toy_803053C4=0x803053C4 --defsym=DevText_HideBackground=0x80302AE0
          --defsym=DevText_HideText=0x80302B00 --defsym=Toy_80310324=0x80310324
          --defsym=Toy_80304B94=0x80304B94 --defsym=DevText_Erase=0x80302BB0
          --defsym=DevText_SetCursorXY=0x80302A3C --defsym=_Toy_803109A0=0x803109A0)
