# Guest code of the trophy list's row redraw, written from its steps at its
# guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_list_redraw_lockstep
  SOURCES ty_list_redraw_lockstep.s BASE 0x80312904
  LDFLAGS --defsym=Toy_GetTrophyTotal=0x80304870 --defsym=__assert=0x80388220
          --defsym=Toy_803082F8=0x803082F8 --defsym=Toy_80308354=0x80308354
          --defsym=Toy_803048C0=0x803048C0 --defsym=TUL_SisLib_803A6368=0x803A6368
          --defsym=_tyList_80312834=0x80312834)
