# The alternate bracket scene's element builder written from its steps,
# linked with the callees' guest addresses and the procs it names.
korv_guest_code(TARGET game_test_support NAME tou_alt_builder_lockstep SOURCES tou_alt_builder_lockstep.s
  BASE 0x8019D1BC
  LDFLAGS --defsym=gm_GetTournamentData=0x8018F634 --defsym=fn_8019035C=0x8019035C --defsym=__assert=0x80388220
  --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=fn_8018FBD8=0x8018FBD8
  --defsym=TUL_MObjRemoveAnimByFlags=0x80362D68 --defsym=fn_8018ECA8=0x8018ECA8 --defsym=fn_8019BA08=0x8019BA08
  --defsym=fn_8018FDC4=0x8018FDC4 --defsym=fn_8018F71C=0x8018F71C --defsym=fn_8019044C=0x8019044C
  --defsym=fn_8018F00C=0x8018F00C --defsym=TUL_SisLib_803A6754=0x803A6754 --defsym=TUL_SisLib_803A6B98=0x803A6B98
  --defsym=TUL_SisLib_803A7548=0x803A7548
  --defsym=fn_8019C048=0x8019C048 --defsym=fn_8019C3EC=0x8019C3EC --defsym=fn_8019C570=0x8019C570
  --defsym=fn_8019C744=0x8019C744 --defsym=fn_8019CA38=0x8019CA38 --defsym=fn_8019CC74=0x8019CC74
  --defsym=fn_8019D074=0x8019D074 --defsym=fn_8019CFA4=0x8019CFA4 --defsym=fn_8019C6AC=0x8019C6AC
  --defsym=fn_8019CBFC=0x8019CBFC --defsym=fn_8019CDBC=0x8019CDBC)
