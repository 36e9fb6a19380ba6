/* The results winner mark's set-up under lockstep at its guest address, its
   code range filled up with blr. */
SECTIONS {
  .t_mark 0x80176F60 : { *(.t_mark) FILL(0x4E800020); . = 608; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
