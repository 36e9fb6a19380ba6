# Guest code of the pindleby blocks' lockstep test: the damage and contact
# callbacks and the blocks' per-frame step, written from their steps at their
# guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_pindleby_blocks_lockstep SOURCES stage_pindleby_blocks_lockstep.s
  BASE 0x80202428
  LDFLAGS --defsym=__assert=0x80388220 --defsym=ftLib_IsFighter=0x80086960 --defsym=ftLib_80086A4C=0x80086A4C
          --defsym=ftLib_GetPosDelta=0x80086BEC --defsym=ftLib_IsEntry=0x800873F4 --defsym=it_8026B718=0x8026B718
          --defsym=Ground_801C32D4=0x801C32D4 --defsym=lbGetJObjEndFrame=0x8000BE40
          --defsym=grMaterial_801C8E28=0x801C8E28 --defsym=grMaterial_801C8E08=0x801C8E08
          --defsym=Ground_801C53EC=0x801C53EC --defsym=grAnime_801C7FF8=0x801C7FF8
          --defsym=mpLib_80057BC0=0x80057BC0 --defsym=mpJointListAdd=0x80057638
          --defsym=Ground_801C0498=0x801C0498 --defsym=grLib_801C9EE8=0x801C9EE8
          --defsym=grAnime_801C84A4=0x801C84A4 --defsym=OSReport=0x803456A8)
