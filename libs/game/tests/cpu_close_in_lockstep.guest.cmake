# Guest code of the CPU close-in mode's lockstep test, written from its steps
# at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_close_in_lockstep SOURCES cpu_close_in_lockstep.s BASE 0x800B04DC
  LDFLAGS --defsym=ftCo_800A4BEC=0x800A4BEC --defsym=ftCo_800A61D8=0x800A61D8 --defsym=ftCo_800A648C=0x800A648C
          --defsym=ftCo_800A6700=0x800A6700 --defsym=ftCo_800A1CC4=0x800A1CC4 --defsym=ftCo_800ADE48=0x800ADE48)
