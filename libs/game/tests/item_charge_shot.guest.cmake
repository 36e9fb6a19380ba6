# Guest code of the charge shot's lockstep test: its functions written from
# their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_charge_shot SOURCES item_charge_shot.s BASE 0x802B5518
  LDFLAGS --defsym=lbVector_Mirror=0x8000DC6C --defsym=atan2f=0x80022C30 --defsym=efLib_DestroyAll=0x8005B880
          --defsym=efSync_Spawn=0x8005FDDC --defsym=ftLib_GetFacingDir=0x800865C0
          --defsym=ftLib_GetPartJObj=0x80086630 --defsym=ftLib_GetModelScale=0x800869D4
          --defsym=ftPv_SpecialNKh_800FCD04=0x800FCD04 --defsym=ftKh_SpecialN_801291F0=0x801291F0
          --defsym=it_8026BB68=0x8026BB68 --defsym=Item_80268B18=0x80268B18 --defsym=Item_8026A8EC=0x8026A8EC
          --defsym=Item_8026AB54=0x8026AB54 --defsym=ftPv_SpecialNKh_800FCC14=0x800FCC14
          --defsym=ftPv_SpecialNKh_800FCC6C=0x800FCC6C --defsym=ftPv_SpecialNKh_800FCCBC=0x800FCCBC
          --defsym=ftKh_SpecialLw_80129100=0x80129100 --defsym=ftKh_SpecialLw_80129158=0x80129158
          --defsym=ftKh_SpecialN_801291A8=0x801291A8 --defsym=Item_80268E5C=0x80268E5C
          --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_8026DA08=0x8026DA08 --defsym=it_80273130=0x80273130
          --defsym=it_8027429C=0x8027429C --defsym=it_80275158=0x80275158 --defsym=__cvt_fp2unsigned=0x803228C0
          --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_MtxGetRotation=0x80379C24 --defsym=__assert=0x80388220)
