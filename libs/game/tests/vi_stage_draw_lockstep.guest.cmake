# Guest code of the stage cut-scenes' drawing lockstep test, written from
# their steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME vi_stage_draw_lockstep SOURCES vi_stage_draw_lockstep.s
  BASE 0x8031E710
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_CObjSetCurrent=0x80368458 --defsym=TUL_SetEraseColor=0x80374A88
          --defsym=TUL_CObjEraseScreen=0x803676F8 --defsym=Camera_800310A0=0x800310A0
          --defsym=TUL_GObj_80390ED0=0x80390ED0 --defsym=TUL_CObjEndCurrent=0x80368608)
