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
korv_guest_code(TARGET game_test_support NAME sub25d_own_subtree_tracks SOURCES sub25d_own_subtree_tracks.c BASE 0x8006F7C8
  CFLAGS -Os -mmultiple -fno-asynchronous-unwind-tables LDFLAGS ${sub25d_callees})
# Blocks in source order, so that the skip's call comes before the walk's as in the guest.
korv_guest_code(TARGET game_test_support NAME sub25d_other_subtree_tracks SOURCES sub25d_other_subtree_tracks.c
  BASE 0x8006F628 CFLAGS -Os -mmultiple -fno-asynchronous-unwind-tables -fno-reorder-blocks LDFLAGS ${sub25d_callees})
korv_guest_code(TARGET game_test_support NAME sub25d_part_tables_stand_in SOURCES sub25d_part_tables_stand_in.s
  BASE 0x80075028)
korv_guest_code(TARGET game_test_support NAME sub25d_track_binders_stand_in SOURCES sub25d_track_binders_stand_in.s
  BASE 0x8001E6D8)
korv_guest_code(TARGET game_test_support NAME sub25d_restgpr SOURCES sub7_restgpr.s BASE 0x80760000)
korv_guest_code(TARGET game_test_support NAME sub25d_skeleton_step SOURCES sub25d_skeleton_step.s BASE 0x8006E9B4
  LDFLAGS --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=ftParts_GetBoneIndex=0x8007500C
  --defsym=ftAnim_8006E054=0x8006E054 --defsym=ftAnim_8006E7B8=0x8006E7B8 --defsym=lbGetJObjFramerate=0x8000BD28
  --defsym=TUL_JObjAnimAll=0x80370928 --defsym=ftAnim_8006FE9C=0x8006FE9C --defsym=ftAnim_8006FF74=0x8006FF74
  --defsym=ftAnim_8006F3DC=0x8006F3DC)
korv_guest_code(TARGET game_test_support NAME sub25d_root_motion_stand_ins SOURCES sub25d_root_motion_stand_ins.s
  BASE 0x8006E054)
korv_guest_code(TARGET game_test_support NAME sub25d_pose_stand_ins SOURCES sub25d_pose_stand_ins.s BASE 0x8006F3DC)
korv_guest_code(TARGET game_test_support NAME sub25d_joint_tree_stand_ins SOURCES sub25d_joint_tree_stand_ins.s
  BASE 0x80370928)
korv_guest_code(TARGET game_test_support NAME sub25d_framerate_stand_in SOURCES sub25d_framerate_stand_in.s BASE 0x8000BD28)
korv_guest_code(TARGET game_test_support NAME sub25d_anim_restart SOURCES sub25d_anim_restart.s BASE 0x8006EDD0
  LDFLAGS --defsym=ftAnim_80070758=0x80070758 --defsym=ftAnim_80070710=0x80070710
  --defsym=ftAnim_8006FB88=0x8006FB88 --defsym=ftAnim_8006FA58=0x8006FA58 --defsym=ftAnim_8006F994=0x8006F994
  --defsym=ftAnim_8006F954=0x8006F954 --defsym=ftAnim_80070A10=0x80070A10 --defsym=ftAnim_8006E7B8=0x8006E7B8
  --defsym=ftData_80085E50=0x80085E50 --defsym=ftData_80085FD4=0x80085FD4 --defsym=TUL_ForeachAnim=0x80364C08
  --defsym=TUL_AObjSetFlags=0x8036401C --defsym=TUL_AObjSetRate=0x8036530C --defsym=TUL_JObjAnimAll=0x80370928)
korv_guest_code(TARGET game_test_support NAME sub25d_restart_stand_ins SOURCES sub25d_restart_stand_ins.s BASE 0x8006F954)
korv_guest_code(TARGET game_test_support NAME sub25d_request_stand_ins SOURCES sub25d_request_stand_ins.s BASE 0x80070710)
korv_guest_code(TARGET game_test_support NAME sub25d_motion_data_stand_ins SOURCES sub25d_motion_data_stand_ins.s
  BASE 0x80085E50)
korv_guest_code(TARGET game_test_support NAME sub25d_foreach_anim_stand_in SOURCES sub25d_foreach_anim_stand_in.s
  BASE 0x80364C08)
