# Guest code of the push-apart tests: the three functions written from their
# steps at their guest addresses, and stand-ins of their callees that log
# their arguments.
korv_guest_code(TARGET game_test_support NAME sub26d_push_apart SOURCES sub26d_push_apart.s BASE 0x8007DD7C
  LDFLAGS --defsym=ftLib_IsSamePlayer=0x80086FD4 --defsym=Player_GetEntity=0x80034110
          --defsym=mpLineGetNext=0x8004DB78 --defsym=mpLineGetPrev=0x8004DC04 --defsym=ftCommon_8007F8B4=0x8007F8B4)
korv_guest_code(TARGET game_test_support NAME sub26d_same_player_stand_in SOURCES sub26d_same_player_stand_in.s
  BASE 0x80086FD4)
korv_guest_code(TARGET game_test_support NAME sub26d_player_entity_stand_in SOURCES sub26d_player_entity_stand_in.s
  BASE 0x80034110)
korv_guest_code(TARGET game_test_support NAME sub26d_line_links_stand_in SOURCES sub26d_line_links_stand_in.s
  BASE 0x8004DB78)
# The parasol speed call and the stand-ins of its callees.
korv_guest_code(TARGET game_test_support NAME sub26d_parasol_speed SOURCES sub26d_parasol_speed.s BASE 0x8007E83C
  LDFLAGS --defsym=ftGetParasolStatus=0x8007E994 --defsym=__assert=0x80388220 --defsym=itGetKind=0x8026B300
          --defsym=it_8028B08C=0x8028B08C --defsym=it_802BDA40=0x802BDA40)
korv_guest_code(TARGET game_test_support NAME sub26d_item_query_stand_ins SOURCES sub26d_item_query_stand_ins.s
  BASE 0x8026B300)
korv_guest_code(TARGET game_test_support NAME sub26d_common_frames_stand_in SOURCES sub26d_frame_count_stand_in.s
  BASE 0x8028B08C LDFLAGS --defsym=TAG=5)
korv_guest_code(TARGET game_test_support NAME sub26d_own_frames_stand_in SOURCES sub26d_frame_count_stand_in.s
  BASE 0x802BDA40 LDFLAGS --defsym=TAG=6)
korv_guest_code(TARGET game_test_support NAME sub26d_parasol_callbacks_stand_in SOURCES sub26d_parasol_callbacks_stand_in.s
  BASE 0x80124000)
korv_guest_code(TARGET game_test_support NAME sub26d_assert_stand_in SOURCES sub26d_assert_stand_in.s BASE 0x80388220)
