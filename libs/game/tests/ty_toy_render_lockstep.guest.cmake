# Guest code of the trophy scenes' render callbacks' lockstep test, written
# from their steps at their guest addresses; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_render_lockstep SOURCES ty_toy_render_lockstep.s
  BASE 0x803068E0
  LDFLAGS --defsym=TUL_CObjEraseScreen=0x803676F8 --defsym=TUL_CObjSetCurrent=0x80368458
          --defsym=TUL_CObjEndCurrent=0x80368608 --defsym=TUL_SetEraseColor=0x80374A88
          --defsym=TUL_FogSet=0x8037D970 --defsym=TUL_GObj_80390ED0=0x80390ED0)
