# Guest code of the olvastra surfacing platform's lockstep test, written from
# its steps at its guest address; its callees outside the unit are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_olvastra_surfacing_lockstep
  SOURCES stage_olvastra_surfacing_lockstep.s BASE 0x801F499C
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=grAnime_801C84A4=0x801C84A4
          --defsym=grAnime_801C83D0=0x801C83D0 --defsym=grAnime_801C8138=0x801C8138
          --defsym=grAnime_801C7A04=0x801C7A04 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=lb_8000B1CC=0x8000B1CC
          --defsym=grLib_801C96F8=0x801C96F8 --defsym=grLib_801C97DC=0x801C97DC --defsym=grLib_801C9874=0x801C9874
          --defsym=Ground_801C53EC=0x801C53EC --defsym=mpLib_80058044=0x80058044 --defsym=mpLib_80057FDC=0x80057FDC
          --defsym=mpLib_80057BC0=0x80057BC0 --defsym=mpJointListAdd=0x80057638 --defsym=mpLib_80055E24=0x80055E24
          --defsym=Ground_UpdateMapColl=0x801C2FE0 --defsym=grOlvastra_801F62F8=0x801F62F8
          --defsym=grOlvastra_801F660C=0x801F660C --defsym=grOlvastra_801F63F4=0x801F63F4)
