# Guest code of the CPU player's wall-probe lockstep test, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_wall_probe_lockstep SOURCES cpu_wall_probe_lockstep.s
  BASE 0x800A1BA8
  LDFLAGS --defsym=mpCheckRightWall=0x800509B8 --defsym=mpCheckLeftWall=0x800501CC)
