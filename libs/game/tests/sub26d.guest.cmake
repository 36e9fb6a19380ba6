# Guest code of the push-apart tests: the three functions written from their
# steps at their guest addresses, and stand-ins of their callees that log
# their arguments.
korv_guest_code(TARGET game_tests NAME sub26d_push_apart SOURCES sub26d_push_apart.s BASE 0x8007DD7C
  LDFLAGS --defsym=ftLib_IsSamePlayer=0x80086FD4 --defsym=Player_GetEntity=0x80034110
          --defsym=mpLineGetNext=0x8004DB78 --defsym=mpLineGetPrev=0x8004DC04 --defsym=ftCommon_8007F8B4=0x8007F8B4)
korv_guest_code(TARGET game_tests NAME sub26d_same_player_stand_in SOURCES sub26d_same_player_stand_in.s
  BASE 0x80086FD4)
korv_guest_code(TARGET game_tests NAME sub26d_player_entity_stand_in SOURCES sub26d_player_entity_stand_in.s
  BASE 0x80034110)
korv_guest_code(TARGET game_tests NAME sub26d_line_links_stand_in SOURCES sub26d_line_links_stand_in.s
  BASE 0x8004DB78)
