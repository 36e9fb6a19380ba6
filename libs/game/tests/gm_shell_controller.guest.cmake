# Guest code of the controller evaluation's lockstep tests, written from the
# steps at the functions' guest addresses.
korv_guest_code(TARGET game_test_support NAME gm_shell_controller SOURCES gm_shell_controller.s BASE 0x801A3680
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/gm_shell_controller.ld)
