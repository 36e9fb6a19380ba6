/* The mix update at its guest address, its code range filled up with blr;
   the compiler's constants and register restores after it. Its four calls
   for groups 4 to 7 leave no room for the epilogue, which runs on past the
   range by a few words. */
SECTIONS {
  .t_mix 0x80024654 : { *(.t_mix) FILL(0x4E800020); . = 1280; }
  .rodata 0x80024B54 : { *(.rodata*) *(.sdata2*) *(.text.restgpr) }
  /DISCARD/ : { *(.text) *(.data) *(.bss) *(.comment) *(.eh_frame) }
}
TUL_SynthStreamSetVolume = 0x8038B81C;
TUL_SynthSFXUpdateAllVolume = 0x8038AAB0;
TUL_AudioSFXSetMixGroup = 0x8038D914;
