# Guest code of the Hestor bomb's lockstep test: the unit written from its
# steps at its guest addresses; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_hestor_bomb SOURCES item_hestor_bomb.s BASE 0x8029D968
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_JObjSetMtxDirty=0x800C6AFC --defsym=Item_80268E5C=0x80268E5C
          --defsym=Item_80268D34=0x80268D34 --defsym=TUL_JObjAnimAll=0x80370928 --defsym=it_8026BB68=0x8026BB68
          --defsym=Item_80268B18=0x80268B18 --defsym=it_80275158=0x80275158 --defsym=it_8026BD0C=0x8026BD0C
          --defsym=Item_8026AB54=0x8026AB54 --defsym=it_8026BCF4=0x8026BCF4 --defsym=it_80272C6C=0x80272C6C
          --defsym=it_80272860=0x80272860 --defsym=it_8026E15C=0x8026E15C --defsym=it_80275414=0x80275414
          --defsym=it_802754A4=0x802754A4 --defsym=it_80274658=0x80274658 --defsym=it_8026DAA8=0x8026DAA8
          --defsym=it_802762B0=0x802762B0 --defsym=it_80275D5C=0x80275D5C --defsym=mpCollSetFacingDir=0x800436D8
          --defsym=it_8026D62C=0x8026D62C --defsym=it_80275444=0x80275444 --defsym=it_8027429C=0x8027429C
          --defsym=it_802756D0=0x802756D0 --defsym=ftHt_AttackAir_SetupParts=0x800EB618
          --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_80273454=0x80273454 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=it_8026BD24=0x8026BD24 --defsym=it_8027518C=0x8027518C --defsym=it_80272A60=0x80272A60
          --defsym=lb_800119DC=0x800119DC --defsym=it_802751D8=0x802751D8 --defsym=TUL_Randf=0x80380528
          --defsym=it_80272980=0x80272980 --defsym=it_8026E8C4=0x8026E8C4 --defsym=it_80273030=0x80273030
          --defsym=itColl_BounceOffVictim=0x80272DB0 --defsym=itColl_BounceOffShield=0x80273078
          --defsym=it_8026B894=0x8026B894 --defsym=it_803B8640=0x803B8640)
