# Guest code of the audio tests, written from the functions' steps at their
# guest addresses (each range filled up with blr by a linker script or with
# .org in the assembly).
set(sub13_os_syms --defsym=OSDisableInterrupts=0x80347364 --defsym=OSRestoreInterrupts=0x8034738C)
korv_guest_code(TARGET game_test_support NAME sub13_delay SOURCES sub13_delay.c BASE 0x8035D890
  CFLAGS -fno-optimize-sibling-calls LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub13_delay.ld ${sub13_os_syms})
set(sub13_effect_syms ${sub13_os_syms} --defsym=memset=0x80003100 --defsym=powf=0x8000CEE0)
korv_guest_code(TARGET game_test_support NAME sub13_reverb_std SOURCES sub13_reverb_std.c sub13_reverb_std_entries.s compiler_saves_restores.s
  BASE 0x8035C504 CFLAGS -mhard-float -fno-optimize-sibling-calls
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub13_reverb_std.ld ${sub13_effect_syms})
korv_guest_code(TARGET game_test_support NAME sub13_reverb_hi SOURCES sub13_reverb_hi.c sub13_reverb_hi_entries.s compiler_saves_restores.s
  BASE 0x8035B6C0 CFLAGS -mhard-float -fno-optimize-sibling-calls
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub13_reverb_hi.ld ${sub13_effect_syms})
korv_guest_code(TARGET game_test_support NAME sub13_chorus SOURCES sub13_chorus.c sub13_chorus_entries.s compiler_saves_restores.s
  BASE 0x8035CEA8 CFLAGS -mhard-float -fno-optimize-sibling-calls
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub13_chorus.ld ${sub13_os_syms})
korv_guest_code(TARGET game_test_support NAME sub13_synth_mix SOURCES sub13_synth_mix.c
  BASE 0x8038A000 CFLAGS -mhard-float -meabi -fno-optimize-sibling-calls
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub13_synth_mix.ld ${sub13_os_syms}
          --defsym=AXSetVoiceVeDelta=0x8035B194 --defsym=AXSetVoiceVe=0x8035B13C --defsym=AXFreeVoice=0x80358CF4
          --defsym=AXSetVoiceMix=0x8035AE20 --defsym=AXSetVoiceItdOn=0x8035B07C
          --defsym=AXSetVoiceItdTarget=0x8035B0E0 --defsym=TUL_SynthSFXUpdatePitch=0x80389D8C)
