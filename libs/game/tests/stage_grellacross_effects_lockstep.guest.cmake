# Guest code of the race-track stage's effect starter and surface test, with
# stand-ins of their callees that answer from memory.
korv_guest_code(TARGET game_test_support NAME stage_grellacross_effects_lockstep SOURCES stage_grellacross_effects_lockstep.s
  BASE 0x801F2AB0
  LDFLAGS --defsym=grLib_801C9808=0x801C9808 --defsym=psAddGeneratorAppSRT_begin=0x803A4294
          --defsym=Ground_801C0498=0x801C0498 --defsym=Ground_GetMapGObj=0x801C2BA4)
korv_guest_code(TARGET game_test_support NAME stage_grellacross_generator_stand_in SOURCES stage_grellacross_generator_stand_in.s
  BASE 0x801C9808)
korv_guest_code(TARGET game_test_support NAME stage_grellacross_app_srt_stand_in SOURCES stage_grellacross_app_srt_stand_in.s
  BASE 0x803A4294)
korv_guest_code(TARGET game_test_support NAME stage_grellacross_scale_stand_in SOURCES stage_grellacross_scale_stand_in.s
  BASE 0x801C0498)
korv_guest_code(TARGET game_test_support NAME stage_grellacross_map_gobj_stand_in SOURCES stage_grellacross_map_gobj_stand_in.s
  BASE 0x801C2BA4)
