# Guest code of the entry states', the respawn follower's, the lean blend
# weight's and the multi-jump physics' lockstep tests, written from their
# steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME ft_movement_entry_start_phys SOURCES ft_movement_entry_start_phys.s
  BASE 0x800C6740
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
    --defsym=Player_GetEntityAtIndex=0x8003418C)
korv_guest_code(TARGET game_test_support NAME ft_movement_entry_end_phys SOURCES ft_movement_entry_end_phys.s
  BASE 0x800C6D38
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
    --defsym=Player_GetEntityAtIndex=0x8003418C)
korv_guest_code(TARGET game_test_support NAME ft_movement_blend_weight SOURCES ft_movement_blend_weight.s
  BASE 0x800CC988
  LDFLAGS --defsym=TUL_JObjAnimAll=0x80370928 --defsym=ftAnim_8006FF74=0x8006FF74
    --defsym=ftAnim_8006FE9C=0x8006FE9C)
korv_guest_code(TARGET game_test_support NAME ft_movement_multi_jump_phys SOURCES ft_movement_multi_jump_phys.s
  BASE 0x800D7634
  LDFLAGS --defsym=ft_80084E1C=0x80084E1C)
korv_guest_code(TARGET game_test_support NAME ft_movement_entry_start SOURCES ft_movement_entry_start.s
  BASE 0x800C6408
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
    --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftCommon_SetAccessory=0x8007E620
    --defsym=ftCommon_800804EC=0x800804EC --defsym=efAsync_Spawn=0x800676F0
    --defsym=lbAudioAx_80024304=0x80024304 --defsym=ftCo_800BFFD0=0x800BFFD0)
foreach(base 0x800C69F4 0x800C6F34)
  korv_guest_code(TARGET game_test_support NAME ft_movement_entry_keep_${base} SOURCES ft_movement_entry_keep.s
    BASE ${base}
    LDFLAGS --defsym=__assert=0x80388220 --defsym=Player_GetEntityAtIndex=0x8003418C
      --defsym=ftCommon_800804EC=0x800804EC --defsym=TUL_JObjSetMtxDirty=0x800C6AFC)
endforeach()
korv_guest_code(TARGET game_test_support NAME ft_movement_respawn_follower_keep
  SOURCES ft_movement_respawn_follower_keep.s BASE 0x800D55B4
  LDFLAGS --defsym=Player_GetEntityAtIndex=0x8003418C)
korv_guest_code(TARGET game_test_support NAME ft_movement_entry_end SOURCES ft_movement_entry_end.s BASE 0x800C6B6C
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
    --defsym=Player_GetEntityAtIndex=0x8003418C --defsym=Fighter_ChangeMotionState=0x800693AC)
