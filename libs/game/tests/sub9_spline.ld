/* Each spline function at its guest address, its code range filled up with
   blr. */
SECTIONS {
  .t_helmite 0x80378A34 : { *(.t_helmite) FILL(0x4E800020); . = 96; }
  .t_point 0x80378A94 : { *(.t_point) FILL(0x4E800020); . = 1188; }
  .t_arc 0x80378F38 : { *(.t_arc) FILL(0x4E800020); . = 912; }
  .t_arc_point 0x803792C8 : { *(.t_arc_point) FILL(0x4E800020); . = 72; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
