/* The results score line, statistic column and place badges under lockstep
   at their guest addresses, each code range filled up with blr. */
SECTIONS {
  .t_column 0x80175240 : { *(.t_column) FILL(0x4E800020); . = 812; }
  .t_score 0x80175A94 : { *(.t_score) FILL(0x4E800020); . = 456; }
  .t_anchors 0x80175C5C : { *(.t_anchors) FILL(0x4E800020); . = 216; }
  .t_badges 0x80176D3C : { *(.t_badges) FILL(0x4E800020); . = 548; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
