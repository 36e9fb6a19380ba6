/* The pacing alarm handler and the frame advance at their guest addresses;
   a function that outgrows its guest size stops the link. Gaps hold blr. */
SECTIONS {
  .text 0x8001F06C : {
    *(.text.advance)
    . = 0x8001F2A4 - 0x8001F06C;
    *(.text.pace)
    . = 0x8001F410 - 0x8001F06C;
  } =0x4E800020
  /DISCARD/ : { *(.comment) *(.note*) *(.gnu.attributes) }
}
