/* The per-frame update at its guest address, its code range filled up with
   blr; the compiler's constants and register restores after it. */
SECTIONS {
  .t_update 0x80027DF8 : { *(.t_update) FILL(0x4E800020); . = 1380; }
  .rodata 0x8002835C : { *(.rodata*) *(.sdata2*) *(.text.restgpr) }
  /DISCARD/ : { *(.text) *(.data) *(.bss) *(.comment) *(.eh_frame) }
}
TUL_AudioSFXStartParam = 0x8038CFF4;
TUL_AudioSFXCheck = 0x8038D9D8;
TUL_AudioSFXSetVolumeEx = 0x8038D3B8;
fn_80024654 = 0x80024654;
fn_80023750 = 0x80023750;
