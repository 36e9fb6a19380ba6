/* The high-quality reverb's entries and DoCrossTalk at their guest
   addresses, each range filled up with blr; the bodies and their constants
   after the unit. */
SECTIONS {
  .e_create 0x8035B6C0 : { *(.e_ReverbHICreate) FILL(0x4E800020); . = 0x4EC; }
  .e_crosstalk 0x8035BBAC : { *(.e_DoCrossTalk) FILL(0x4E800020); . = 0x190; }
  .e_handle 0x8035BD3C : { *(.e_HandleReverb) FILL(0x4E800020); . = 0x50C; }
  .e_free 0x8035C248 : { *(.e_ReverbHIFree) FILL(0x4E800020); . = 0xFC; }
  .e_init 0x8035C344 : { *(.e_AXFXReverbHiInit) FILL(0x4E800020); . = 0x70; }
  .e_shutdown 0x8035C3B4 : { *(.e_AXFXReverbHiShutdown) FILL(0x4E800020); . = 0x4C; }
  .e_callback 0x8035C400 : { *(.e_AXFXReverbHiCallback) FILL(0x4E800020); . = 0x104; }
  .bodies 0x8035C504 : { *(.text*) *(.rodata*) *(.sdata2*) }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame) *(.gnu.attributes) *(.data) *(.bss) }
}
