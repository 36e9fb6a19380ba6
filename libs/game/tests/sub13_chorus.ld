/* The chorus's entries at their guest addresses, each range filled up with
   blr; the bodies and their constants after the unit. */
SECTIONS {
  .e_src1 0x8035CEA8 : { *(.e_do_src1) FILL(0x4E800020); . = 0x198; }
  .e_src2 0x8035D040 : { *(.e_do_src2) FILL(0x4E800020); . = 0x1EC; }
  .e_init 0x8035D22C : { *(.e_AXFXChorusInit) FILL(0x4E800020); . = 0x200; }
  .e_shutdown 0x8035D42C : { *(.e_AXFXChorusShutdown) FILL(0x4E800020); . = 0x50; }
  .e_settings 0x8035D47C : { *(.e_AXFXChorusSettings) FILL(0x4E800020); . = 0xC4; }
  .e_callback 0x8035D540 : { *(.e_AXFXChorusCallback) FILL(0x4E800020); . = 0x350; }
  .bodies 0x8035D890 : { *(.text*) *(.rodata*) *(.sdata2*) }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame) *(.gnu.attributes) *(.data) *(.bss) }
}
