/* The results panel set-up under lockstep at its guest address, its code
   range filled up with blr. */
SECTIONS {
  .t_setup 0x80178BB4 : { *(.t_setup) FILL(0x4E800020); . = 1584; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
