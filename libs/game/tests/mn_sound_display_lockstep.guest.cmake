# Guest code of the sound options' display proc lockstep test, written from
# its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_sound_display_lockstep SOURCES mn_sound_display_lockstep.s
  BASE 0x80249A1C
  LDFLAGS --defsym=lb_80011E24=0x80011E24 --defsym=mn_8022EC18=0x8022EC18 --defsym=mn_8022ED6C=0x8022ED6C
          --defsym=mn_8022F298=0x8022F298 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_GObjFree=0x80390228
          --defsym=TUL_SisLib_803A5CC4=0x803A5CC4)
