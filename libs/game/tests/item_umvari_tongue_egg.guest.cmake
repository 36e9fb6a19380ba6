# Guest code of the lockstep test of the tongue item, its copied twin and the
# laid egg: their functions written from their steps at their guest
# addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_umvari_tongue_egg SOURCES item_umvari_tongue_egg.s BASE 0x802F2BFC
  LDFLAGS --defsym=lb_8000B1CC=0x8000B1CC --defsym=efAsync_Spawn=0x800676F0 --defsym=ftLib_GetPartJObj=0x80086630
          --defsym=ftPv_SpecialNUv_80109238=0x80109238 --defsym=ftUv_SpecialN_GetBoneIndex=0x8012CC6C
          --defsym=Item_80268B18=0x80268B18 --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026A8EC=0x8026A8EC
          --defsym=Item_8026AE84=0x8026AE84 --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_8026B894=0x8026B894
          --defsym=it_8026BD54=0x8026BD54 --defsym=it_8026C220=0x8026C220 --defsym=it_8026D62C=0x8026D62C
          --defsym=it_8026E15C=0x8026E15C --defsym=it_80272860=0x80272860 --defsym=it_80273408=0x80273408
          --defsym=it_80274C88=0x80274C88 --defsym=it_80274ECC=0x80274ECC --defsym=it_80274F48=0x80274F48
          --defsym=it_80275070=0x80275070 --defsym=it_80275158=0x80275158 --defsym=it_802756D0=0x802756D0
          --defsym=it_802762BC=0x802762BC --defsym=it_8027B378=0x8027B378 --defsym=it_8027B4A4=0x8027B4A4
          --defsym=it_8027CE44=0x8027CE44 --defsym=TUL_JObjSetFlagsAll=0x80371D9C)
