# Guest code of the magnifier camera's lockstep test: its render callback,
# written from its steps at its guest address.
korv_guest_code(TARGET game_test_support NAME hud_magnify_view_lockstep SOURCES hud_magnify_view_lockstep.s
  BASE 0x802FBBDC
  LDFLAGS --defsym=lb_800122C8=0x800122C8 --defsym=Camera_80030130=0x80030130
          --defsym=Player_GetEntity=0x80034110 --defsym=Player_80036978=0x80036978
          --defsym=ftDrawCommon_80080C28=0x80080C28 --defsym=ftLib_IsOffscreen=0x80086B64
          --defsym=ftLib_80086B80=0x80086B80 --defsym=ftLib_GetCameraSubjectBonePos=0x80086B90
          --defsym=ftLib_CanBeMagnified=0x80086ED0 --defsym=gmVs_GetSceneController=0x8016AE38
          --defsym=Stage_GetCamBoundsLeftOffset=0x80224A54 --defsym=Stage_GetCamBoundsRightOffset=0x80224A68
          --defsym=Stage_GetCamBoundsTopOffset=0x80224A80 --defsym=Stage_GetCamBoundsBottomOffset=0x80224A98
          --defsym=ifAll_IsHUDHidden=0x802F36B0 --defsym=TUL_CObjEraseScreen=0x803676F8
          --defsym=TUL_CObjSetCurrent=0x80368458 --defsym=TUL_CObjEndCurrent=0x80368608
          --defsym=TUL_CObjSetInterest=0x80368718 --defsym=TUL_CObjSetEyePosition=0x803687F0
          --defsym=TUL_CObjSetOrtho=0x8036A194 --defsym=TUL_CObjGetOrtho=0x8036A1F4
          --defsym=TUL_SetEraseColor=0x80374A88 --defsym=TUL_GObj_80390ED0=0x80390ED0)
