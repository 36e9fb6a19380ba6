# Guest code of the vector, trigonometry, power and hit-capsule tests, written
# from their steps and placed at their guest addresses by linker scripts.
korv_guest_code(TARGET game_test_support NAME sub15_trig SOURCES sub15_trig.s BASE 0x80022C30
  LDFLAGS -L ${CMAKE_CURRENT_SOURCE_DIR} -T ${CMAKE_CURRENT_SOURCE_DIR}/sub15_trig.ld)
korv_guest_code(TARGET game_test_support NAME sub15_vector SOURCES sub15_vector.c sub15_vector_blocks.s sub15_vector_angles.s sub15_power.s
  compiler_saves_restores.s BASE 0x8000CE50
  CFLAGS -mhard-float -ffunction-sections -fno-optimize-sibling-calls
  LDFLAGS -L ${CMAKE_CURRENT_SOURCE_DIR} -T ${CMAKE_CURRENT_SOURCE_DIR}/sub15_vector.ld)
korv_guest_code(TARGET game_test_support NAME sub15_collision SOURCES sub15_collision.c sub15_collision_blocks.s sub15_collision_world_draw.s sub15_collision_sphere_contact.s sub15_collision_joint_draw.s
  sub15_collision_shape_state.s compiler_saves_restores.s BASE 0x80005BB0
  CFLAGS -mhard-float -ffunction-sections -fno-optimize-sibling-calls
  LDFLAGS -L ${CMAKE_CURRENT_SOURCE_DIR} -T ${CMAKE_CURRENT_SOURCE_DIR}/sub15_collision.ld)
