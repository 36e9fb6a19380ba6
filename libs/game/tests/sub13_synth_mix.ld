/* The envelope and the mix at their guest addresses, each range (the
   envelope's with the function after it) filled up with blr; a function
   past its guest size stops the link (the location counter cannot move
   back). The constants after the unit. */
SECTIONS {
  .e_envelope 0x8038A000 : { *(.e_TUL_SynthSFXVolumeEnvelope) FILL(0x4E800020); . = 0x5A4; . = 0x600; }
  .e_mix 0x8038A600 : { *(.e_TUL_SynthSFXUpdateMix) FILL(0x4E800020); . = 0x4B0; }
  .constants 0x8038BB34 : { *(.text*) *(.rodata*) *(.sdata2*) }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame) *(.gnu.attributes) *(.data) *(.bss) }
}
