/* Each matrix function at its guest address, its code range filled up with
   blr. */
SECTIONS {
  .t_inverse 0x80379310 : { *(.t_inverse) FILL(0x4E800020); . = 648; }
  .t_inverse_concat 0x80379598 : { *(.t_inverse_concat) *(.t_consts) FILL(0x4E800020); . = 1160; }
  .t_inverse_transpose 0x80379A20 : { *(.t_inverse_transpose) FILL(0x4E800020); . = 516; }
  .t_get_rotation 0x80379C24 : { *(.t_get_rotation) FILL(0x4E800020); . = 840; }
  .t_get_translate 0x80379F6C : { *(.t_get_translate) FILL(0x4E800020); . = 28; }
  .t_get_scale 0x80379F88 : { *(.t_get_scale) FILL(0x4E800020); . = 408; }
  .t_rotation 0x8037A120 : { *(.t_rotation) FILL(0x4E800020); . = 272; }
  .t_quat 0x8037A230 : { *(.t_quat) FILL(0x4E800020); . = 32; }
  .t_srt 0x8037A250 : { *(.t_srt) FILL(0x4E800020); . = 492; }
  .t_srt_quat 0x8037A43C : { *(.t_srt_quat) FILL(0x4E800020); . = 272; }
  .t_scaled_add 0x8037A54C : { *(.t_scaled_add) FILL(0x4E800020); . = 196; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
