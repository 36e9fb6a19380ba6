/* The mix update at its guest address, its code range filled up with blr;
   the compiler's constants and register restores after it. */
SECTIONS {
  .t_mix 0x80024654 : { *(.t_mix) FILL(0x4E800020); . = 1224; }
  .rodata 0x80024B1C : { *(.rodata*) *(.sdata2*) *(.text.restgpr) }
  /DISCARD/ : { *(.text) *(.data) *(.bss) *(.comment) *(.eh_frame) }
}
TUL_SynthStreamSetVolume = 0x8038B81C;
TUL_SynthSFXUpdateAllVolume = 0x8038AAB0;
TUL_AudioSFXSetMixGroup = 0x8038D914;
