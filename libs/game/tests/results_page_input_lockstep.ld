/* The results panel page input under lockstep at its guest addresses, each
   code range filled up with blr. */
SECTIONS {
  .t_manual 0x80177B7C : { *(.t_manual) FILL(0x4E800020); . = 596; }
  .t_auto 0x80177DD0 : { *(.t_auto) FILL(0x4E800020); . = 640; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
