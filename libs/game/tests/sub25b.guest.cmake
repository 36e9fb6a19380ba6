# Guest code of the action-script and size-formula lockstep benches: the
# functions written from their steps at their guest addresses, and a logging
# stand-in of the engine's generic command interpreter.
korv_guest_code(TARGET game_test_support NAME sub25b_size_formula SOURCES sub25b_size_formula.s BASE 0x800CF594
  LDFLAGS --defsym=__assert=0x80388220)
korv_guest_code(TARGET game_test_support NAME sub25b_stepper SOURCES sub25b_stepper.s BASE 0x8007349C
  LDFLAGS --defsym=Command_Execute=0x80005B64)
korv_guest_code(TARGET game_test_support NAME sub25b_command_execute SOURCES sub25b_command_execute.s BASE 0x80005B64)
set(sub25b_sound_callees
  --defsym=ft_80087D0C=0x80087D0C --defsym=ft_PlaySFX=0x80088148 --defsym=ft_800881D8=0x800881D8
  --defsym=ft_80088328=0x80088328 --defsym=ft_80088478=0x80088478 --defsym=ft_80088510=0x80088510
  --defsym=ft_800885A8=0x800885A8 --defsym=ft_80088640=0x80088640 --defsym=TUL_Randi=0x80380580
  --defsym=lbAudioAx_800263E8=0x800263E8 --defsym=lbAudioAx_800264E4=0x800264E4)
korv_guest_code(TARGET game_test_support NAME sub25b_random_sound SOURCES sub25b_random_sound.s BASE 0x80071FC8
  LDFLAGS ${sub25b_sound_callees})
korv_guest_code(TARGET game_test_support NAME sub25b_positioned_sound SOURCES sub25b_positioned_sound.s BASE 0x80072320
  LDFLAGS ${sub25b_sound_callees})
korv_guest_code(TARGET game_test_support NAME sub25b_sound_standins SOURCES sub25b_sound_standins.s BASE 0x80087D0C)
korv_guest_code(TARGET game_test_support NAME sub25b_randi SOURCES sub25b_randi.s BASE 0x80380580)
korv_guest_code(TARGET game_test_support NAME sub25b_audio SOURCES sub25b_audio.s BASE 0x800263E8)
