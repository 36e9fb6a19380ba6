/* The reference-object functions under lockstep at their guest addresses,
   each code range filled up with blr. */
SECTIONS {
  .t_position 0x8037B230 : { *(.t_position) FILL(0x4E800020); . = 464; }
  .t_dirup 0x8037B400 : { *(.t_dirup) FILL(0x4E800020); . = 584; }
  .t_cns_dirup 0x8037B648 : { *(.t_cns_dirup) FILL(0x4E800020); . = 360; }
  .t_orientation 0x8037B7B0 : { *(.t_orientation) FILL(0x4E800020); . = 1492; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
