# Guest code of the star and screen knock-outs' lockstep tests.
korv_guest_code(TARGET game_test_support NAME ft_movement_knockout_fp SOURCES ft_movement_knockout_fp.s
  BASE 0x800D42E4
  LDFLAGS --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=__assert=0x80388220
  --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=Stage_GetCamBoundsTopOffset=0x80224A80
  --defsym=ftCommon_8007E2FC=0x8007E2FC --defsym=ftCommon_8007DB24=0x8007DB24 --defsym=efAsync_Spawn=0x800676F0
  --defsym=ftCo_800D4E50=0x800D4E50 --defsym=ft_80088C5C=0x80088C5C --defsym=ft_PlaySFX=0x80088148
  --defsym=ft_8008805C=0x8008805C --defsym=ftCo_800D34E0=0x800D34E0 --defsym=ftCo_800BFD9C=0x800BFD9C
  --defsym=ftCo_800D481C=0x800D481C --defsym=ftCo_80090AC0=0x80090AC0 --defsym=ftCommon_8007EBAC=0x8007EBAC
  --defsym=Camera_RequestQuake=0x80030E44 --defsym=ftAnim_80070FD0=0x80070FD0 --defsym=lbVector_Lerp=0x8000DDAC
  --defsym=ftCommon_Fall=0x8007D494 --defsym=lbVector_Add=0x8000D46C)
