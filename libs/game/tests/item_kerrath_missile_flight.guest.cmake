# Guest code of the fired missile's flight lockstep test: its functions
# written from their steps at their guest addresses; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_kerrath_missile_flight SOURCES item_kerrath_missile_flight.s
  BASE 0x802B63F8
  LDFLAGS --defsym=efLib_DestroyAll=0x8005B880 --defsym=it_802B70A0=0x802B70A0 --defsym=it_802B701C=0x802B701C
          --defsym=it_8026B634=0x8026B634 --defsym=it_8026C258=0x8026C258 --defsym=it_8026BB88=0x8026BB88
          --defsym=lbVector_NormalizeXY=0x8000D3B0 --defsym=lbVector_AngleXY=0x8000D790
          --defsym=lbVector_Sub=0x8000D4C4 --defsym=lbVector_Rotate=0x8000DB00
          --defsym=__cvt_fp2unsigned=0x803228C0 --defsym=it_80275158=0x80275158 --defsym=it_8026B3A8=0x8026B3A8
          --defsym=Item_80268E5C=0x80268E5C --defsym=efSync_Spawn=0x8005FDDC
          --defsym=ftKh_SpecialS_8012A068=0x8012A068 --defsym=it_2725_Logic52_DmgDealt=0x802B6C28
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=itColl_BounceOffShield=0x80273078 --defsym=atan2f=0x80022C30 --defsym=it_80273030=0x80273030)
