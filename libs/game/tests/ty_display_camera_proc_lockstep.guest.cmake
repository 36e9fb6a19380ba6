# Guest code of the trophy display's camera proc lockstep test, written from
# its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_display_camera_proc_lockstep
  SOURCES ty_display_camera_proc_lockstep.s
  BASE 0x8031A4EC
  LDFLAGS --defsym=TUL_CObjGetInterest=0x803686AC --defsym=TUL_CObjGetEyePosition=0x80368784
          --defsym=TUL_CObjGetFov=0x80369BC8 --defsym=TUL_CObjSetFov=0x80369BEC
          --defsym=TUL_CObjSetInterest=0x80368718 --defsym=TUL_CObjSetEyePosition=0x803687F0
          --defsym=Toy_80305D00=0x80305D00 --defsym=Toy_80305DB0=0x80305DB0 --defsym=Toy_80305EB4=0x80305EB4
          --defsym=Toy_80305FB8=0x80305FB8 --defsym=Toy_80305B88=0x80305B88 --defsym=Toy_80305C44=0x80305C44
          --defsym=mn_8022F218=0x8022F218 --defsym=mn_8022F268=0x8022F268
          --defsym=lbAudioAx_80024030=0x80024030 --defsym=lbVector_ApplyEulerRotation=0x8000E138)
