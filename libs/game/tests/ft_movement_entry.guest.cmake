# Guest code of the entry growth and shrinking, the lean blend weight and the
# multi-jump physics lockstep tests, written from their steps at their guest
# addresses.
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
