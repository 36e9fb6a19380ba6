/* The snapshot listing's callee stand-ins at their guest addresses. */
SECTIONS {
  .strtoul 0x80325404 : { *(.text.strtoul) }
  .strncmp 0x803258A8 : { *(.text.strncmp) }
  .disc 0x80339F48 : { *(.text.disc) }
  .stat 0x803585F8 : { *(.text.stat) }
  .heap 0x8037F1B0 : { *(.text.heap) }
  /DISCARD/ : { *(.comment) *(.note*) *(.gnu.attributes) }
}
