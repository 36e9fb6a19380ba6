/* The bank loader at its guest addresses, each code range filled up with
   blr; the compiler's constants and register restores after the last of
   them. */
SECTIONS {
  .t_pick 0x80026650 : { *(.t_pick) FILL(0x4E800020); . = 352; }
  .t_evict 0x800267B0 : { *(.t_evict) FILL(0x4E800020); . = 260; }
  .t_recount 0x800268B4 : { *(.t_recount) FILL(0x4E800020); . = 248; }
  .t_cancel 0x800269AC : { *(.t_cancel) FILL(0x4E800020); . = 600; }
  .t_loaded 0x80026C04 : { *(.t_loaded) FILL(0x4E800020); . = 596; }
  .t_confirmed 0x80026E58 : { *(.t_confirmed) FILL(0x4E800020); . = 44; }
  .rodata 0x80026E84 : { *(.rodata*) *(.sdata2*) *(.text.restgpr) }
  /DISCARD/ : { *(.text) *(.data) *(.bss) *(.comment) *(.eh_frame) }
}
TUL_SynthSFXGroupDataRemove = 0x80388E08;
TUL_SynthSFXBankDeflag = 0x80388FF0;
TUL_SynthSFXBankDeflagSync = 0x80389084;
TUL_SynthSFXGetPendingLoadCount = 0x80388B50;
TUL_SynthSFXCancelLoad = 0x80388B60;
TUL_SynthSFXWaitForLoadCompletion = 0x80388B0C;
TUL_SynthSFXUnloadBank = 0x80388D30;
strcpy = 0x80325A50;
TUL_SynthSFXLoad = 0x803889B8;
