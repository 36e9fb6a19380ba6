# Guest code of the action-script and size-formula lockstep benches: the
# functions written from their steps at their guest addresses, and a logging
# stand-in of the engine's generic command interpreter.
korv_guest_code(TARGET game_tests NAME sub25b_size_formula SOURCES sub25b_size_formula.s BASE 0x800CF594
  LDFLAGS --defsym=__assert=0x80388220)
korv_guest_code(TARGET game_tests NAME sub25b_stepper SOURCES sub25b_stepper.s BASE 0x8007349C
  LDFLAGS --defsym=Command_Execute=0x80005B64)
korv_guest_code(TARGET game_tests NAME sub25b_command_execute SOURCES sub25b_command_execute.s BASE 0x80005B64)
