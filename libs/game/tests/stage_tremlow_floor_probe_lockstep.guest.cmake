# Guest code of the race-track stage's floor-probe lockstep test, written
# from its steps at its guest address; the collision query is a host stand-in.
korv_guest_code(TARGET game_test_support NAME stage_tremlow_floor_probe_lockstep
  SOURCES stage_tremlow_floor_probe_lockstep.s BASE 0x801EC58C
  LDFLAGS --defsym=mpCheckMultiple=0x80051EC8)
