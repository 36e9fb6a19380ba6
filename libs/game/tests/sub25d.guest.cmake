# Guest code of the fighter animation's sub-tree track dealers for their
# lockstep tests: integer C written from their steps at their guest
# addresses, built small to fit before the next function, the compiler's
# out-of-line register restore placed apart (at 0x80760000, one word per
# register from r14), with logging stand-ins of their callees.
set(sub25d_callees --defsym=ftParts_8007506C=0x8007506C --defsym=ftPartsRemap=0x80075028
  --defsym=lbAnim_8001E6D8=0x8001E6D8 --defsym=lbAnim_8001E7E8=0x8001E7E8)
foreach(reg RANGE 14 31)
  math(EXPR addr "0x80760000 + 4 * (${reg} - 14)" OUTPUT_FORMAT HEXADECIMAL)
  list(APPEND sub25d_callees --defsym=_restgpr_${reg}_x=${addr})
endforeach()
korv_guest_code(TARGET game_tests NAME sub25d_own_subtree_tracks SOURCES sub25d_own_subtree_tracks.c BASE 0x8006F7C8
  CFLAGS -Os -mmultiple -fno-asynchronous-unwind-tables LDFLAGS ${sub25d_callees})
korv_guest_code(TARGET game_tests NAME sub25d_other_subtree_tracks SOURCES sub25d_other_subtree_tracks.c
  BASE 0x8006F628 CFLAGS -Os -mmultiple -fno-asynchronous-unwind-tables LDFLAGS ${sub25d_callees})
korv_guest_code(TARGET game_tests NAME sub25d_part_tables_stand_in SOURCES sub25d_part_tables_stand_in.s BASE 0x80075028)
korv_guest_code(TARGET game_tests NAME sub25d_track_binders_stand_in SOURCES sub25d_track_binders_stand_in.s
  BASE 0x8001E6D8)
korv_guest_code(TARGET game_tests NAME sub25d_restgpr SOURCES sub7_restgpr.s BASE 0x80760000)
