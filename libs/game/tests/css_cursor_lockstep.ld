/* The character select cursor's process at its guest address, its code
   range filled up with blr. */
SECTIONS {
  .t_cursor 0x802602A0 : { *(.t_cursor) FILL(0x4E800020); . = 9128; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
