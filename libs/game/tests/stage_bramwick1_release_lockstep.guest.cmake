# Guest code of the bramwick1 block row's release lockstep test: the end of a
# pick, the item above a joint, the marker's removal, the break and the two
# strike callbacks, written from their steps at their guest addresses; their
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_bramwick1_release_lockstep SOURCES stage_bramwick1_release_lockstep.s
  BASE 0x801FB0AC
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_Randi=0x80380580 --defsym=lb_8000B1CC=0x8000B1CC
          --defsym=it_8026F7C8=0x8026F7C8 --defsym=TUL_JObjGetDObj=0x80371BEC
          --defsym=TUL_DObjClearFlags=0x8035DDD0 --defsym=TUL_DObjSetFlags=0x8035DDB8
          --defsym=Ground_801C4A08=0x801C4A08 --defsym=grMaterial_801C8E28=0x801C8E28
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=it_8026B294=0x8026B294
          --defsym=efSync_Spawn=0x8005FDDC --defsym=Ground_801C5414=0x801C5414
          --defsym=Camera_RequestQuake=0x80030E44 --defsym=OSReport=0x803456A8
          --defsym=Ground_GetMapGObj=0x801C2BA4)
