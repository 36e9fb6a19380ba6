/* Each quaternion function at its guest address, its code range filled up
   with blr. */
SECTIONS {
  .t_mat_to_quat 0x8037E708 : { *(.t_mat_to_quat) FILL(0x4E800020); . = 1056; }
  .t_mat_to_euler 0x8037EB28 : { *(.t_mat_to_euler) FILL(0x4E800020); . = 292; }
  .t_quat_mul 0x8037EC4C : { *(.t_quat_mul) FILL(0x4E800020); . = 148; }
  .t_axis_angle 0x8037ECE0 : { *(.t_axis_angle) FILL(0x4E800020); . = 300; }
  .t_euler 0x8037EE0C : { *(.t_euler) FILL(0x4E800020); . = 284; }
  .t_slerp 0x8037EF28 : { *(.t_slerp) FILL(0x4E800020); . = 648; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
