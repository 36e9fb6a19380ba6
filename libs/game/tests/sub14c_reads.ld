/* The read completion and the chain's start at their guest addresses; a
   function that outgrows its guest size stops the link. Gaps hold blr. */
SECTIONS {
  .text 0x8001E910 : {
    *(.text.done)
    . = 0x8001F13C - 0x8001E910;
    *(.text.start)
    . = 0x8001F294 - 0x8001E910;
  } =0x4E800020
  /DISCARD/ : { *(.comment) *(.note*) *(.gnu.attributes) }
}
