# Guest code of the tivvery stage's lockstep test: the rectangle test, the
# wind callback, the block break and the block frame, written from their
# steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_tivvery_blocks_lockstep SOURCES stage_tivvery_blocks_lockstep.s
  BASE 0x80213AB4
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=Ground_801C0498=0x801C0498 --defsym=ftLib_GetPos=0x80086644
          --defsym=grMaterial_801C8E28=0x801C8E28 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=grMaterial_801C8D98=0x801C8D98 --defsym=it_80275414=0x80275414
          --defsym=efSync_Spawn=0x8005FDDC --defsym=Camera_RequestQuake=0x80030E44
          --defsym=Ground_801C5414=0x801C5414 --defsym=grMaterial_801C8E48=0x801C8E48)
