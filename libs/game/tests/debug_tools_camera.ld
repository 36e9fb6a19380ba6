/* The debug camera's functions under lockstep at their guest addresses,
   each code range filled up with blr. */
SECTIONS {
  .t_info 0x80227188 : { *(.t_info) FILL(0x4E800020); . = 764; }
  .t_stick7 0x802277E8 : { *(.t_stick7) FILL(0x4E800020); . = 284; }
  .t_stick8 0x80227904 : { *(.t_stick8) FILL(0x4E800020); . = 228; }
  .t_orbit 0x802279E8 : { *(.t_orbit) FILL(0x4E800020); . = 380; }
  .t_follow_orbit 0x80227BA8 : { *(.t_follow_orbit) FILL(0x4E800020); . = 260; }
  .t_free_zoom 0x80227CAC : { *(.t_free_zoom) FILL(0x4E800020); . = 140; }
  .t_follow_zoom 0x80227D38 : { *(.t_follow_zoom) FILL(0x4E800020); . = 376; }
  .t_pan 0x80227EB0 : { *(.t_pan) FILL(0x4E800020); . = 304; }
  .t_free_pan 0x80227FE0 : { *(.t_free_pan) FILL(0x4E800020); . = 324; }
  .t_follow_pan 0x80228124 : { *(.t_follow_pan) FILL(0x4E800020); . = 500; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
