# Guest code of the lockstep test of the inhaled item and the spat object:
# their functions written from their steps at their guest addresses; the
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_puvel_capture_spit SOURCES item_puvel_capture_spit.s BASE 0x802F23AC
  LDFLAGS --defsym=sqrtf__Ff=0x8000D5BC --defsym=ftPv_SpecialN_800F5800=0x800F5800
          --defsym=ftPv_SpecialN_800F5AF0=0x800F5AF0 --defsym=ftPv_SpecialN_800F5B20=0x800F5B20
          --defsym=ftPv_SpecialN_800F5B3C=0x800F5B3C --defsym=ftPv_SpecialN_800F5B4C=0x800F5B4C
          --defsym=ftPv_SpecialN_800F5B5C=0x800F5B5C --defsym=Item_80268B18=0x80268B18
          --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026A8EC=0x8026A8EC --defsym=it_8026B3A8=0x8026B3A8
          --defsym=it_8026B894=0x8026B894 --defsym=it_8026BB44=0x8026BB44 --defsym=it_8026BD54=0x8026BD54
          --defsym=it_8026C220=0x8026C220 --defsym=it_8026DFB0=0x8026DFB0 --defsym=it_80273408=0x80273408
          --defsym=it_80274C88=0x80274C88 --defsym=it_80274ECC=0x80274ECC --defsym=it_80275158=0x80275158
          --defsym=it_802756D0=0x802756D0 --defsym=it_802758D4=0x802758D4 --defsym=it_802762BC=0x802762BC
          --defsym=it_8027B378=0x8027B378 --defsym=it_8027B4A4=0x8027B4A4 --defsym=it_8027CE44=0x8027CE44
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220)
