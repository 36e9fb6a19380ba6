# Guest code of the floating-platform stage's fade lockstep test: the
# background colour process, written from its steps at its guest address;
# its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_nimbury_fade_lockstep SOURCES stage_nimbury_fade_lockstep.s
  BASE 0x802120E0
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=Ground_801C205C=0x801C205C
          --defsym=Camera_SetBackgroundColor=0x80030740)
