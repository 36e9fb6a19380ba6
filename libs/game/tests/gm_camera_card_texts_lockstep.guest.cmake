# Guest code of the camera mode's card text lockstep test, written from their
# steps at their guest addresses; callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_camera_card_texts_lockstep SOURCES gm_camera_card_texts_lockstep.s
  BASE 0x801A2224
  LDFLAGS --defsym=TUL_SisLib_803A5ACC=0x803A5ACC --defsym=TUL_SisLib_803A6530=0x803A6530
          --defsym=TUL_SisLib_803A660C=0x803A660C --defsym=TUL_SisLib_803A6368=0x803A6368)
