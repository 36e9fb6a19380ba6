/* The read chain's outside callees at their addresses. */
SECTIONS {
  .tick 0x8034C408 : { *(.text.tick) }
  .devcom 0x8038F6D4 : { *(.text.devcom) }
  /DISCARD/ : { *(.comment) *(.note*) *(.gnu.attributes) }
}
