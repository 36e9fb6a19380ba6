/* The advance and the remainder at their guest addresses, their code ranges
   filled up with blr. */
SECTIONS {
  .t_interpret 0x80364190 : { *(.t_interpret) FILL(0x4E800020); . = 432; }
  .t_fmodf 0x80364340 : { *(.t_fmodf) FILL(0x4E800020); . = 92; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
