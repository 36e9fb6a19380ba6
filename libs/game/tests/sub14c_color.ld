/* The colour-script functions at their guest addresses; a function that
   outgrows its guest size stops the link. Gaps hold blr. */
SECTIONS {
  .text 0x80013BB0 : {
    *(.text.s13BB0)
    . = 0x80013BB8 - 0x80013BB0;
    *(.text.s13BB8)
    . = 0x80013C18 - 0x80013BB0;
    *(.text.s13C18)
    . = 0x80013D68 - 0x80013BB0;
    *(.text.s13D68)
    . = 0x80013E3C - 0x80013BB0;
    *(.text.s13E3C)
    . = 0x80014014 - 0x80013BB0;
    *(.text.s14014)
    . = 0x800140F8 - 0x80013BB0;
    *(.text.s140F8)
    . = 0x80014258 - 0x80013BB0;
    *(.text.s14258)
    . = 0x80014498 - 0x80013BB0;
  } =0x4E800020
  /DISCARD/ : { *(.comment) *(.note*) *(.gnu.attributes) }
}
