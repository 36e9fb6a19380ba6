# Guest code of the CPU steering of a guided object, written from its steps
# at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_guided_object_lockstep SOURCES cpu_guided_object_lockstep.s
  BASE 0x800B9504
  LDFLAGS --defsym=ftCo_800A0C8C=0x800A0C8C --defsym=ftCo_800A4E8C=0x800A4E8C --defsym=__assert=0x80388220
          --defsym=ftCo_800B463C=0x800B463C --defsym=ftCo_800B46B8=0x800B46B8)
