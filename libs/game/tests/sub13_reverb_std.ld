/* The standard reverb's entries at their guest addresses, each range filled
   up with blr; the bodies and their constants after the unit. */
SECTIONS {
  .e_create 0x8035C504 : { *(.e_ReverbSTDCreate) FILL(0x4E800020); . = 0x40C; }
  .e_handle 0x8035C910 : { *(.e_HandleReverb) FILL(0x4E800020); . = 0x3B4; }
  .e_free 0x8035CCC4 : { *(.e_ReverbSTDFree) FILL(0x4E800020); . = 0xFC; }
  .e_init 0x8035CDC0 : { *(.e_AXFXReverbStdInit) FILL(0x4E800020); . = 0x6C; }
  .e_shutdown 0x8035CE2C : { *(.e_AXFXReverbStdShutdown) FILL(0x4E800020); . = 0x4C; }
  .e_callback 0x8035CE78 : { *(.e_AXFXReverbStdCallback) FILL(0x4E800020); . = 0x30; }
  .bodies 0x8035CEA8 : { *(.text*) *(.rodata*) *(.sdata2*) }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame) *(.gnu.attributes) *(.data) *(.bss) }
}
