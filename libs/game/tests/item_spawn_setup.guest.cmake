# Guest code of the spawn set-up lockstep test: the functions written from
# their steps at their guest addresses, callees as host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_spawn_setup SOURCES item_spawn_setup.s BASE 0x80267130
  LDFLAGS --defsym=mpCollSetFacingDir=0x800436D8 --defsym=it_80273500=0x80273500 --defsym=it_802753BC=0x802753BC
    --defsym=it_802753DC=0x802753DC --defsym=it_8026B390=0x8026B390 --defsym=it_802762BC=0x802762BC
    --defsym=it_802762B0=0x802762B0 --defsym=it_80275E98=0x80275E98 --defsym=it_80274DAC=0x80274DAC
    --defsym=it_80274658=0x80274658 --defsym=it_802725D4=0x802725D4 --defsym=it_80271508=0x80271508
    --defsym=it_80272280=0x80272280 --defsym=db_80225DD8=0x80225DD8 --defsym=db_80225D64=0x80225D64
    --defsym=it_8027B0C4=0x8027B0C4 --defsym=it_80279B64=0x80279B64 --defsym=gm_8017E068=0x8017E068
    --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=Camera_800290D4=0x800290D4)
