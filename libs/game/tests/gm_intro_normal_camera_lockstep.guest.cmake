# Guest code of the normal-mode intro's camera proc lockstep test, written
# from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_intro_normal_camera_lockstep SOURCES gm_intro_normal_camera_lockstep.s
  BASE 0x80187910
  LDFLAGS --defsym=gm_GetButtonsTriggered=0x801A36A0 --defsym=TUL_CObjRemoveAnim=0x80367874
          --defsym=TUL_CObjAddAnim=0x803678CC --defsym=TUL_CObjReqAnim=0x80367B08 --defsym=TUL_CObjAnim=0x80367AB8
          --defsym=TUL_CObjGetInterest=0x803686AC --defsym=TUL_CObjSetInterest=0x80368718
          --defsym=TUL_CObjGetEyePosition=0x80368784 --defsym=TUL_CObjSetEyePosition=0x803687F0
          --defsym=Ground_801C0498=0x801C0498)
