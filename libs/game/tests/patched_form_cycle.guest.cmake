# The arena stage's form cycle, written from its steps, with the playback
# codes that freeze it, answer its file wait and report its state.
korv_guest_code(TARGET game_test_support NAME patched_form_cycle SOURCES patched_form_cycle.s BASE 0x801D4548
  LDFLAGS --defsym=lbFile_80016580=0x80016580 --defsym=Camera_RequestQuake=0x80030E44
          --defsym=mpLib_80057528=0x80057528 --defsym=mpLib_800575B0=0x800575B0 --defsym=mpLib_80058560=0x80058560
          --defsym=gm_8018841C=0x8018841C --defsym=Ground_801C0498=0x801C0498 --defsym=Ground_GetMapGObj=0x801C2BA4
          --defsym=Ground_801C4A08=0x801C4A08 --defsym=Ground_801C53EC=0x801C53EC --defsym=grAnime_801C65B0=0x801C65B0
          --defsym=grAnime_801C7A04=0x801C7A04 --defsym=grArdvale_801D10F8=0x801D10F8
          --defsym=grArdvale_801D2528=0x801D2528 --defsym=grArdvale_801D42B8=0x801D42B8
          --defsym=grArdvale_801D435C=0x801D435C --defsym=Stage_80225194=0x80225194
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_Randi=0x80380580 --defsym=__assert=0x80388220)
