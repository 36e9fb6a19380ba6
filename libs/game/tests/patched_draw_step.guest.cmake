# The fighter's drawing step, written from its steps, with the playback
# code that keeps the fighter's position.
korv_guest_code(TARGET game_test_support NAME patched_draw_step SOURCES patched_draw_step.s BASE 0x80080E18
  LDFLAGS --defsym=ftLib_UpdateScreenVisibility=0x80086A8C --defsym=Camera_80031060=0x80031060
          --defsym=Camera_800310B8=0x800310B8 --defsym=TUL_CObjGetInvViewingMtxPtr=0x80369808
          --defsym=PSMTXMultVec=0x80342AA8 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=ftParts_800750C8=0x800750C8
          --defsym=TUL_GObj_80390EB8=0x80390EB8 --defsym=ftDrawCommon_8008051C=0x8008051C
          --defsym=TUL_JObjDispAll=0x803709DC --defsym=ftDrawCommon_800805C8=0x800805C8)
