/* The request entry points at their guest addresses, each code range filled
   up with blr. */
SECTIONS {
  .t_scaled 0x80023750 : { *(.t_scaled) FILL(0x4E800020); . = 88; }
  .t_play 0x800237A8 : { *(.t_play) FILL(0x4E800020); . = 200; }
  .t_track 0x80023870 : { *(.t_track) FILL(0x4E800020); . = 188; }
  .t_stream 0x80023ED4 : { *(.t_stream) FILL(0x4E800020); . = 84; }
  .t_pan 0x80024B1C : { *(.t_pan) FILL(0x4E800020); . = 60; }
  .t_volume 0x80024B58 : { *(.t_volume) FILL(0x4E800020); . = 60; }
  .t_pitch 0x80024B94 : { *(.t_pitch) FILL(0x4E800020); . = 60; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) *(.rodata*) *(.comment) *(.eh_frame) }
}
TUL_AudioSFXStartParam = 0x8038CFF4;
TUL_AudioSFXKeyOffTrack = 0x8038BE64;
TUL_AudioSFXSetPan = 0x8038D2B4;
TUL_AudioSFXSetVolumeEx = 0x8038D3B8;
TUL_AudioSFXSetPitchFid = 0x8038D4E4;
TUL_AudioPStreamStartChParam = 0x8038E8EC;
