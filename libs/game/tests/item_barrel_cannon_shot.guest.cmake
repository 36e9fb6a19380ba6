# Guest code of the barrel cannon's catch, shot and lifetime lockstep test:
# the functions written from their steps at their guest addresses; the
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_barrel_cannon_shot SOURCES item_barrel_cannon_shot.s BASE 0x80295ED4
  LDFLAGS --defsym=it_80274ECC=0x80274ECC --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4
          --defsym=ftCo_800C92E4=0x800C92E4 --defsym=it_802975F4=0x802975F4 --defsym=TUL_Randf=0x80380528
          --defsym=it_80275158=0x80275158 --defsym=it_80296694=0x80296694 --defsym=it_8026B3A8=0x8026B3A8
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=it_802787B4=0x802787B4 --defsym=it_802728C8=0x802728C8 --defsym=it_802969D8=0x802969D8
          --defsym=it_80275444=0x80275444 --defsym=ftLib_GetFacingDir=0x800865C0
          --defsym=efSync_Spawn=0x8005FDDC --defsym=Item_8026AE84=0x8026AE84
          --defsym=Camera_RequestQuake=0x80030E44 --defsym=Item_80268E5C=0x80268E5C
          --defsym=it_80274F28=0x80274F28 --defsym=it_802762BC=0x802762BC)
