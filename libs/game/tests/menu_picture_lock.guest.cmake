# Guest code of the main menu picture animation's lockstep test, written from
# its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME menu_picture_lock SOURCES menu_picture_lock.s BASE 0x8022ADD8
  LDFLAGS --defsym=mn_8022F298=0x8022F298 --defsym=mn_8022ED6C=0x8022ED6C
          --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=gmMainLib_8015EE90=0x8015EE90 --defsym=gmMainLib_8015EDD4=0x8015EDD4)
