/* The results statistic pages and panel colour under lockstep at their
   guest addresses, each code range filled up with blr. */
SECTIONS {
  .t_shown 0x801743C4 : { *(.t_shown) FILL(0x4E800020); . = 164; }
  .t_destroy 0x80174920 : { *(.t_destroy) FILL(0x4E800020); . = 152; }
  .t_scissor 0x801749B8 : { *(.t_scissor) FILL(0x4E800020); . = 168; }
  .t_count 0x80174A60 : { *(.t_count) FILL(0x4E800020); . = 236; }
  .t_rebuild 0x80174B4C : { *(.t_rebuild) FILL(0x4E800020); . = 1156; }
  .t_colour 0x8017507C : { *(.t_colour) FILL(0x4E800020); . = 452; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
