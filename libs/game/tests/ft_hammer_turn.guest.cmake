# Guest code of the hammer turn's lockstep test: its animation callback.
korv_guest_code(TARGET game_test_support NAME ft_hammer_turn SOURCES ft_hammer_turn.s BASE 0x800C5848
  LDFLAGS --defsym=ftCo_800C4F64=0x800C4F64 --defsym=ftParts_GetBoneIndex=0x8007500C
  --defsym=ftPartSetRotY=0x80075AF0 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
  --defsym=ftCo_800C4ED8=0x800C4ED8)
