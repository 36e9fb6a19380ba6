# Guest code of the blaster's lockstep test: its functions written from
# their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_blaster SOURCES item_blaster.s BASE 0x802ADDD0
  LDFLAGS --defsym=atan2f=0x80022C30 --defsym=efLib_DestroyAll=0x8005B880 --defsym=efSync_Spawn=0x8005FDDC
          --defsym=ftLib_GetFacingDir=0x800865C0 --defsym=ftLib_GetPos=0x80086644 --defsym=ftCo_800BF228=0x800BF228
          --defsym=ftQn_SpecialN_FtGetHoldJoint=0x800E5CB0 --defsym=ftQn_SpecialN_ItGetHoldJoint=0x800E5D20
          --defsym=ftQn_SpecialN_CheckRemoveBlaster=0x800E5DC4 --defsym=ftQn_SpecialN_GetBlasterAction=0x800E5DE4
          --defsym=ftQn_SpecialN_CheckBlasterAction=0x800E5E38 --defsym=ftQn_SpecialN_ClearBlaster=0x800E5E90
          --defsym=ftPv_SpecialNQn_800FDC00=0x800FDC00 --defsym=ftPv_SpecialNQn_800FDC70=0x800FDC70
          --defsym=ftPv_SpecialNQn_800FDD14=0x800FDD14 --defsym=ftPv_SpecialNQn_800FDD4C=0x800FDD4C
          --defsym=ftPv_SpecialNQn_800FDDF4=0x800FDDF4 --defsym=ftPv_SpecialNQn_800FDEB4=0x800FDEB4
          --defsym=Item_80268B18=0x80268B18 --defsym=Item_80268E5C=0x80268E5C --defsym=Item_802694CC=0x802694CC
          --defsym=Item_8026A8EC=0x8026A8EC --defsym=Item_8026AB54=0x8026AB54 --defsym=Item_8026AE84=0x8026AE84
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220)
