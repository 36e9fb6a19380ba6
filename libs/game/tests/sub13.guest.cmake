# Guest code of the audio tests, written from the functions' steps at their
# guest addresses (each range filled up with blr by a linker script or with
# .org in the assembly).
set(sub13_os_syms --defsym=OSDisableInterrupts=0x80347364 --defsym=OSRestoreInterrupts=0x8034738C)
korv_guest_code(TARGET game_tests NAME sub13_delay SOURCES sub13_delay.c BASE 0x8035D890
  CFLAGS -fno-optimize-sibling-calls LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub13_delay.ld ${sub13_os_syms})
