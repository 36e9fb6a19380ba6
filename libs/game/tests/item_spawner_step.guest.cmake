# Guest code of the spawner-step lockstep test, laid out from its blocks at
# its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_spawner_step SOURCES item_spawner_step.s BASE 0x8026C88C
  LDFLAGS --defsym=db_AreItemSpawnsEnabled=0x80225D54 --defsym=it_8026C75C=0x8026C75C
          --defsym=it_8026CB3C=0x8026CB3C --defsym=it_8026B684=0x8026B684 --defsym=Item_80268B18=0x80268B18
          --defsym=efSync_Spawn=0x8005FDDC --defsym=it_80274ED8=0x80274ED8 --defsym=gm_8016AE80=0x8016AE80
          --defsym=TUL_Randf=0x80380528 --defsym=Stage_80225194=0x80225194 --defsym=Ground_801C2AE8=0x801C2AE8)
