/* The results panel process and the reveal under lockstep at their guest
   addresses, each code range filled up with blr. */
SECTIONS {
  .t_reveal 0x80177748 : { *(.t_reveal) FILL(0x4E800020); . = 472; }
  .t_continue 0x80177920 : { *(.t_continue) FILL(0x4E800020); . = 604; }
  .t_process 0x80179350 : { *(.t_process) FILL(0x4E800020); . = 644; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
