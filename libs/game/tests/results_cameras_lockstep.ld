/* The results winner and panel cameras under lockstep at their guest
   addresses, each code range filled up with blr. */
SECTIONS {
  .t_winner 0x8017A078 : { *(.t_winner) FILL(0x4E800020); . = 672; }
  .t_panel 0x8017A318 : { *(.t_panel) FILL(0x4E800020); . = 868; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
