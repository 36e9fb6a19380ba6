# Guest code of the trophy list's row redraw, full refresh, row step, step
# frame, step start, icon and new mark, model loader, rows' set-up, input
# proc, intro proc and cameras' set-up, written from their steps at their
# guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_list_rows_lockstep SOURCES ty_list_rows_lockstep.s
  BASE 0x80312904
  LDFLAGS --defsym=Toy_GetTrophyTotal=0x80304870 --defsym=__assert=0x80388220
          --defsym=Toy_803082F8=0x803082F8 --defsym=TUL_SisLib_803A6368=0x803A6368
          --defsym=Toy_80308354=0x80308354 --defsym=Toy_803048C0=0x803048C0
          --defsym=_tyList_80312834=0x80312834 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=lbAudioAx_80024030=0x80024030 --defsym=TUL_ArchiveGetPublicAddress=0x80380358
          --defsym=OSVozaz=0x80345728 --defsym=TUL_JObjLoadJoint=0x80370E44
          --defsym=TUL_JObjAddChild=0x803717A8 --defsym=GObj_Create=0x803901F0
          --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=TUL_GObj_JObjCallback=0x80391070 --defsym=Toy_803062BC=0x803062BC
          --defsym=Toy_80306A48=0x80306A48 --defsym=TUL_SisLib_803A5ACC=0x803A5ACC
          --defsym=Toy_80305D00=0x80305D00
          --defsym=Toy_80305DB0=0x80305DB0 --defsym=Toy_80305C44=0x80305C44
          --defsym=Toy_80305B88=0x80305B88 --defsym=mn_8022F218=0x8022F218
          --defsym=mn_8022F268=0x8022F268 --defsym=TUL_GObjProc_RemoveProc=0x8038FE24
          --defsym=Toy_80310660=0x80310660 --defsym=_tyList_803148E4=0x803148E4
          --defsym=Toy_80310324=0x80310324 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=Toy_803067BC=0x803067BC --defsym=TUL_JObjReqAnim=0x8036F934
          --defsym=TUL_AObjSetRate=0x8036530C --defsym=TUL_JObjAnim=0x80370780
          --defsym=Toy_803083D8=0x803083D8 --defsym=TUL_JObjUnref=0x8037115C
          --defsym=Toy_80304924=0x80304924 --defsym=TUL_JObjAnimAll=0x80370928
          --defsym=TUL_SisLib_803A6754=0x803A6754 --defsym=TUL_SisLib_803A6B98=0x803A6B98
          --defsym=TUL_GObjProc_RemoveAllProcs=0x8038FED4 --defsym=TUL_GObj_SetupProc=0x8038FD54
          --defsym=TUL_GObj_80390CD4=0x80390CD4
          --defsym=lb_80013B14=0x80013B14 --defsym=GObj_SetupGXLinkMax=0x8039075C
          --defsym=Toy_80306954=0x80306954 --defsym=TUL_SisLib_803A611C=0x803A611C
          --defsym=TUL_CObjSetInterest=0x80368718 --defsym=TUL_CObjSetEyePosition=0x803687F0
          --defsym=TUL_CObjSetViewport=0x8036A058 --defsym=TUL_CObjSetScissor=0x80369FF4
          --defsym=_tyList_80314504=0x80314504)
