# Guest code of the CPU state initialisation's lockstep test, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_spawn_state_lockstep SOURCES cpu_spawn_state_lockstep.s
  BASE 0x800A101C
  LDFLAGS --defsym=mpCheckFloor=0x8004F008 --defsym=ftCo_800A1B38=0x800A1B38 --defsym=TUL_Randf=0x80380528
          --defsym=ftCo_800A589C=0x800A589C --defsym=ftCo_800B9704=0x800B9704)
