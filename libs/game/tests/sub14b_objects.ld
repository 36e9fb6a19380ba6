/* The sound-object initialisation and creation at their guest addresses,
   each code range filled up with blr; the compiler's constants and register
   restores after the last of them. */
SECTIONS {
  .t_init 0x80025FAC : { *(.t_init) FILL(0x4E800020); . = 756; }
  .t_create 0x800263E8 : { *(.t_create) FILL(0x4E800020); . = 252; }
  .rodata 0x800264E4 : { *(.rodata*) *(.sdata2*) *(.text.restgpr) }
  /DISCARD/ : { *(.text) *(.data) *(.bss) *(.comment) *(.eh_frame) }
}
TUL_Randi = 0x80380580;
fn_80023750 = 0x80023750;
TUL_AudioSFXKeyOffTrack = 0x8038BE64;
GObj_Create = 0x803901F0;
TUL_ObjAlloc = 0x8037ABC8;
TUL_GObjFree = 0x80390228;
GObj_InitUserData = 0x80390B68;
TUL_GObj_SetupProc = 0x8038FD54;
