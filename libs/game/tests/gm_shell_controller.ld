/* The controller unit's functions and the single-player mode test at their
   guest addresses. */
SECTIONS {
  .t_controller 0x801A3680 : { *(.t_controller) }
  .t_modes 0x801A4340 : { *(.t_modes) FILL(0x4E800020); . = 96; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
