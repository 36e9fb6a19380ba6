# Guest code of the developer give-all and info window lockstep test,
# written from their steps at their guest addresses; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_developer_lockstep SOURCES ty_toy_developer_lockstep.s
  BASE 0x80311680
  LDFLAGS --defsym=gmMainLib_GetTrophyFlags=0x8015CC78 --defsym=gmMainLib_GetTrophyCategoryFlags=0x8015CC84
          --defsym=gmMainLib_GetTrophyCount=0x8015CC90 --defsym=Toy_80311960=0x80311960
          --defsym=lbLang_IsSettingUS=0x8000ADD4 --defsym=Toy_803060BC=0x803060BC
          --defsym=DevText_Create=0x80302834 --defsym=DevText_GetGObj=0x80301FB4 --defsym=DevText_Show=0x80302810
          --defsym=DevText_HideCursor=0x80302AB0 --defsym=DevText_80302AC0=0x80302AC0
          --defsym=DevText_SetBGColor=0x80302B90 --defsym=DevText_SetScale=0x80302B10
          --defsym=DevText_Erase=0x80302BB0 --defsym=DevText_SetCursorXY=0x80302A3C --defsym=sprintf=0x80323CF4
          --defsym=DevText_Print=0x80302BE4 --defsym=OSReport=0x803456A8)
