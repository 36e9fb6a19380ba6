/* The bank selection at its guest addresses, each code range filled up with
   blr; the compiler's constants and register restores after the last of
   them. */
SECTIONS {
  .t_group_list 0x80023254 : { *(.t_group_list) FILL(0x4E800020); . = 408; }
  .t_char_mask 0x80026E84 : { *(.t_char_mask) FILL(0x4E800020); . = 56; }
  .t_stage_mask 0x80026EBC : { *(.t_stage_mask) FILL(0x4E800020); . = 112; }
  .t_unrequest 0x80026F2C : { *(.t_unrequest) FILL(0x4E800020); . = 256; }
  .t_request 0x8002702C : { *(.t_request) FILL(0x4E800020); . = 316; }
  .rodata 0x80027168 : { *(.rodata*) *(.sdata2*) *(.text.restgpr) }
  /DISCARD/ : { *(.text) *(.data) *(.bss) *(.comment) *(.eh_frame) }
}
Stage_8022519C = 0x8022519C;
__shl2i = 0x80322D30;
__shr2u = 0x80322D54;
