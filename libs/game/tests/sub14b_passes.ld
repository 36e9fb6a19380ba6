/* The load pass, completion check and wait at their guest addresses, each
   code range filled up with blr; the compiler's constants and register
   restores after the last of them. */
SECTIONS {
  .t_pass 0x80027168 : { *(.t_pass) FILL(0x4E800020); . = 800; }
  .t_poll 0x80027488 : { *(.t_poll) FILL(0x4E800020); . = 448; }
  .t_wait 0x80027648 : { *(.t_wait) FILL(0x4E800020); . = 532; }
  .rodata 0x8002785C : { *(.rodata*) *(.sdata2*) *(.text.restgpr) }
  /DISCARD/ : { *(.text) *(.data) *(.bss) *(.comment) *(.eh_frame) }
}
fn_800269AC = 0x800269AC;
fn_800268B4 = 0x800268B4;
fn_800267B0 = 0x800267B0;
fn_80026650 = 0x80026650;
OSReport = 0x803456A8;
__assert = 0x80388220;
strcpy = 0x80325A50;
TUL_SynthSFXLoad = 0x803889B8;
TUL_SynthSFXWaitForLoadCompletion = 0x80388B0C;
