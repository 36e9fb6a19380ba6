/* The rumble settings page's functions at their guest addresses, each code
   range filled up with blr; the constants in the range of the page's entry
   and the register saves and restores inside that of its opening proc,
   both stand-ins on the bench. */
SECTIONS {
  .t_mnVibration_GetNameRowJObj 0x802474C4 : { *(.t_mnVibration_GetNameRowJObj) FILL(0x4E800020); . = 76; }
  .t_mnVibration_HandleInput 0x80247510 : { *(.t_mnVibration_HandleInput) FILL(0x4E800020); . = 2932; }
  .t_mnVibration_UpdatePortPanel 0x802480B4 : { *(.t_mnVibration_UpdatePortPanel) FILL(0x4E800020); . = 488; }
  .t_mnVibration_CreatePortPanels 0x8024829C : { *(.t_mnVibration_CreatePortPanels) FILL(0x4E800020); . = 424; }
  .t_mnVibration_RefreshNameRows 0x80248644 : { *(.t_mnVibration_RefreshNameRows) FILL(0x4E800020); . = 260; }
  .t_mnVibration_Think 0x802487A8 : { *(.t_mnVibration_Think) FILL(0x4E800020); . = 720; }
  .t_savres 0x80248B78 : { *(.t_savres) }
  .t_mnVibration_CreateScreen 0x80248ED4 : { *(.t_mnVibration_CreateScreen) FILL(0x4E800020); . = 672; }
  .rodata 0x80249174 : { *(.rodata*) *(.sdata2*) . = 344; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) *(.comment) *(.eh_frame) *(.gnu.attributes) }
}
