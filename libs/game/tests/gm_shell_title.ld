/* The title unit's functions under lockstep at their guest addresses, each
   code range filled up with blr. */
SECTIONS {
  .t_handover 0x801A1498 : { *(.t_handover) FILL(0x4E800020); . = 408; }
  .t_title_frame 0x801A1C18 : { *(.t_title_frame) FILL(0x4E800020); . = 288; }
  .t_convert 0x801A1D38 : { *(.t_convert) FILL(0x4E800020); . = 232; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
