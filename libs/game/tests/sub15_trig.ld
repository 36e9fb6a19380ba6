/* The trigonometry unit's functions at their guest addresses; a function
   that outgrows its guest size stops the link (the location counter cannot
   move back). Gaps hold blr. */
INCLUDE sub15_externals.ld
SECTIONS {
  .text 0x80022C30 : {
    *(.text.atan2f)
    . = 0x80022D1C - 0x80022C30;
    *(.text.acosf)
    . = 0x80022DBC - 0x80022C30;
    *(.text.asinf)
    . = 0x80022DF8 - 0x80022C30;
    *(.text.lb_sqrtf)
    . = 0x80022E68 - 0x80022C30;
    *(.text.atanf)
    . = 0x8002305C - 0x80022C30;
    *(.text.trig_tail)
  } =0x4E800020
  /DISCARD/ : { *(.comment) *(.note*) *(.gnu.attributes) }
}
