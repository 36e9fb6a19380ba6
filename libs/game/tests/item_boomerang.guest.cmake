# Guest code of the Hestor boomerang's lockstep test: the unit written from
# its steps at its guest addresses; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_boomerang SOURCES item_boomerang.s BASE 0x8029FDBC
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=it_8026EECC=0x8026EECC
          --defsym=TUL_GObj_80390EB8=0x80390EB8 --defsym=TUL_JObjDispAll=0x803709DC --defsym=it_80272A18=0x80272A18
          --defsym=it_8026BB68=0x8026BB68 --defsym=Item_80268B18=0x80268B18 --defsym=it_80275158=0x80275158
          --defsym=sinf=0x803263D4 --defsym=cosf=0x80326240 --defsym=ftLib_GetKind=0x800872A4
          --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=TUL_JObjAddAnimAll=0x8036FB5C
          --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=it_80272A3C=0x80272A3C --defsym=Item_8026AB54=0x8026AB54
          --defsym=ftHt_SpecialHi_GetFv4=0x800EBF20 --defsym=ftLib_GetPartJObj=0x80086630
          --defsym=TUL_MtxGetRotation=0x80379C24 --defsym=it_8027429C=0x8027429C --defsym=it_8026B3A8=0x8026B3A8
          --defsym=lb_8000BA0C=0x8000BA0C --defsym=ftHt_SpecialS_RemoveBoomerang0=0x800EC03C
          --defsym=Item_8026A8EC=0x8026A8EC --defsym=TUL_JObjRemoveAll=0x80371590 --defsym=TUL_JObjAnimAll=0x80370928
          --defsym=Item_8026AF0C=0x8026AF0C --defsym=TUL_JObjRemoveAnimAll=0x8036F6B4
          --defsym=Item_80268E5C=0x80268E5C --defsym=ftHt_SpecialS_Is2071b0_5to13=0x800EBFDC
          --defsym=ftHt_SpecialHi_GetPosWithAdjustedY=0x800EBEEC --defsym=atan2f=0x80022C30
          --defsym=lbVector_CosAngle=0x8000DCA8 --defsym=lbVector_Mirror=0x8000DC6C --defsym=it_802762BC=0x802762BC
          --defsym=it_8026E0F4=0x8026E0F4 --defsym=ftHt_SpecialS_Is2071b0_1to13=0x800EC00C
          --defsym=ftHt_SepcialS_Get2219b5=0x800EBFCC --defsym=ftHt_SpecialS2_Enter=0x800EC4B4
          --defsym=ftHt_SpecialHi_ProcessPartLThumbNb=0x800EBEC4 --defsym=ftLib_GetCameraBonePos=0x800866DC
          --defsym=it_8026B894=0x8026B894)
