# The screen-fall knock-out's callbacks, written from their steps, with the
# replay's speed inserts.
korv_guest_code(TARGET game_test_support NAME patched_screen_fall SOURCES patched_screen_fall.s BASE 0x800D4A08
  LDFLAGS --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=ftCo_800D481C=0x800D481C
          --defsym=ftCo_80090AC0=0x80090AC0 --defsym=ftCommon_8007E2FC=0x8007E2FC
          --defsym=ftCommon_8007DB24=0x8007DB24 --defsym=ftCo_800D34E0=0x800D34E0 --defsym=ft_80088C5C=0x80088C5C
          --defsym=ft_PlaySFX=0x80088148 --defsym=ft_8008805C=0x8008805C --defsym=ftCommon_8007EBAC=0x8007EBAC
          --defsym=Camera_RequestQuake=0x80030E44 --defsym=ftCo_800BFD9C=0x800BFD9C
          --defsym=ftAnim_80070FD0=0x80070FD0 --defsym=lbVector_Lerp=0x8000DDAC --defsym=ftCommon_Fall=0x8007D494
          --defsym=lbVector_Add=0x8000D46C)
