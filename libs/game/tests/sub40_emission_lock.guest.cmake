# Guest code of the emission update's lockstep tests: the function written
# from its blocks at its guest address.
korv_guest_code(TARGET game_test_support NAME sub40_emission_lock SOURCES sub40_emission_lock.s BASE 0x8039DAD4
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub40_emission_lock.ld)
