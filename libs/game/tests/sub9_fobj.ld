/* The keyframe stream functions at their guest addresses, each code range
   filled up with blr. */
SECTIONS {
  .t_parse_float 0x8036AC10 : { *(.t_parse_float) FILL(0x4E800020); . = 460; }
  .t_parse_pack_info 0x8036ADDC : { *(.t_parse_pack_info) FILL(0x4E800020); . = 92; }
  .t_launch 0x8036AE38 : { *(.t_launch) FILL(0x4E800020); . = 56; }
  .t_update 0x8036AE70 : { *(.t_update) FILL(0x4E800020); . = 448; }
  .t_interpret 0x8036B030 : { *(.t_interpret) FILL(0x4E800020); . = 1692; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
