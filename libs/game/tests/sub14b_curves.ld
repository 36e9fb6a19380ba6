/* The pan and volume curves at their guest addresses, each code range filled
   up with blr; the compiler's constants and register restores after the last
   of them. */
SECTIONS {
  .t_calcpan 0x800250A0 : { *(.t_calcpan) FILL(0x4E800020); . = 332; }
  .t_positional 0x800251EC : { *(.t_positional) FILL(0x4E800020); . = 492; }
  .t_directed 0x800253D8 : { *(.t_directed) FILL(0x4E800020); . = 740; }
  .t_directed2 0x800256BC : { *(.t_directed2) FILL(0x4E800020); . = 740; }
  .t_positional_once 0x800259A0 : { *(.t_positional_once) FILL(0x4E800020); . = 76; }
  .t_directed_once 0x800259EC : { *(.t_directed_once) FILL(0x4E800020); . = 172; }
  .t_directed_once2 0x80025A98 : { *(.t_directed_once2) FILL(0x4E800020); . = 172; }
  .t_sweep 0x80025B44 : { *(.t_sweep) FILL(0x4E800020); . = 376; }
  .t_mirrored 0x80025CBC : { *(.t_mirrored) FILL(0x4E800020); . = 380; }
  .t_volume 0x80025E38 : { *(.t_volume) FILL(0x4E800020); . = 372; }
  .rodata 0x80025FAC : { *(.rodata*) *(.sdata2*) *(.text.restgpr) }
  /DISCARD/ : { *(.text) *(.data) *(.bss) *(.comment) *(.eh_frame) }
}
Camera_800307D0 = 0x800307D0;
it_8026B294 = 0x8026B294;
ftLib_GetPos = 0x80086644;
