# Guest code of the movie gallery's lockstep test (buffer, movie camera,
# model and entries), written from their steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME movie_gallery_build_lockstep SOURCES movie_gallery_build_lockstep.s
  BASE 0x80258940
  LDFLAGS --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=TUL_CObjSetCurrent=0x80368458
          --defsym=TUL_SetEraseColor=0x80374A88 --defsym=TUL_CObjEraseScreen=0x803676F8
          --defsym=TUL_CObjEndCurrent=0x80368608 --defsym=TUL_SObjLib_803A54EC=0x803A54EC
          --defsym=GObj_Create=0x803901F0 --defsym=TUL_JObjLoadJoint=0x80370E44
          --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=TUL_JObjAddAnimAll=0x8036FB5C --defsym=TUL_JObjReqAnimAll=0x8036F8BC
          --defsym=TUL_JObjAnimAll=0x80370928 --defsym=OSReport=0x803456A8 --defsym=__assert=0x80388220
          --defsym=mnGallery_80259604=0x80259604 --defsym=GObj_InitUserData=0x80390B68
          --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=mnGallery_802591BC=0x802591BC)
