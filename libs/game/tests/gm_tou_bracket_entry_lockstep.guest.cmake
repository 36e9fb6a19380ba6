# Guest code of the bracket scene's entry lockstep test: the result taking,
# the scene's entry and its exit written from their steps at their guest
# addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_tou_bracket_entry_lockstep SOURCES gm_tou_bracket_entry_lockstep.s
  BASE 0x8019B860
  LDFLAGS --defsym=fn_8019A158=0x8019A158 --defsym=fn_80199AF0=0x80199AF0 --defsym=fn_80198BA0=0x80198BA0
          --defsym=fn_8018F888=0x8018F888 --defsym=fn_8018E618=0x8018E618 --defsym=fn_8018E85C=0x8018E85C
          --defsym=gm_GetTournamentData=0x8018F634 --defsym=lbArchive_80016DBC=0x80016DBC
          --defsym=lbArchive_80016EFC=0x80016EFC --defsym=fn_8018F5F0=0x8018F5F0
          --defsym=TUL_SisLib_803A62A0=0x803A62A0 --defsym=TUL_Randi=0x80380580
          --defsym=lbAudioAx_80023F28=0x80023F28)
