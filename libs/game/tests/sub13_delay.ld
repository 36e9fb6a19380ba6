/* Each function of the delay unit at its guest address, its code range
   filled up with blr. */
SECTIONS {
  .t_callback 0x8035D890 : { *(.t_callback) FILL(0x4E800020); . = 0x1D0; }
  .t_settings 0x8035DA60 : { *(.t_settings) FILL(0x4E800020); . = 0x204; }
  .t_init 0x8035DC64 : { *(.t_init) FILL(0x4E800020); . = 0x48; }
  .t_shutdown 0x8035DCAC : { *(.t_shutdown) FILL(0x4E800020); . = 0x90; }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame) *(.gnu.attributes) *(.text) *(.data) *(.bss) }
}
