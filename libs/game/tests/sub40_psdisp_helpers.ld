/* The particle drawing's helpers of the lockstep tests at their guest
   addresses, each code range filled up with blr; the callees by address. */
SECTIONS {
  .t_tornado 0x8039F89C : { *(.t_tornado) FILL(0x4E800020); . = 396; }
  .t_primenv 0x8039FA28 : { *(.t_primenv) FILL(0x4E800020); . = 332; }
  .t_matamb 0x8039FB74 : { *(.t_matamb) FILL(0x4E800020); . = 252; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) *(.sdata) *(.sbss) *(.rodata*) *(.comment) *(.eh_frame) *(.gnu.attributes) }
}
sinf = 0x803263D4;
cosf = 0x80326240;
tanf = 0x803261BC;
