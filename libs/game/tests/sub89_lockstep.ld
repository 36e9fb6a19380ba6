/* Each function of the lockstep guest code at its guest address, its code
   range filled up with blr. */
SECTIONS {
  .t_hiowritemailbox 0x8032C050 : { *(.t_hiowritemailbox) FILL(0x4E800020); . = 0xF4; }
  .t_hioread 0x8032C144 : { *(.t_hioread) FILL(0x4E800020); . = 0x144; }
  .t_hiowrite 0x8032C288 : { *(.t_hiowrite) FILL(0x4E800020); . = 0x144; }
  .t_hioreadstatus 0x8032C61C : { *(.t_hioreadstatus) FILL(0x4E800020); . = 0x130; }
  .t_eventstream 0x8032C74C : { *(.t_eventstream) FILL(0x4E800020); . = 0x84; }
  .t_memorymap 0x8032CC88 : { *(.t_memorymap) FILL(0x4E800020); . = 0xB8; }
  .t_searchfree 0x8032CD40 : { *(.t_searchfree) FILL(0x4E800020); . = 0x100; }
  .t_notify 0x8032CE40 : { *(.t_notify) FILL(0x4E800020); . = 0x108; }
  .t_txcallback 0x8032D280 : { *(.t_txcallback) FILL(0x4E800020); . = 0x1C; }
  .t_rxcallback 0x8032D29C : { *(.t_rxcallback) FILL(0x4E800020); . = 0x1C; }
  .t_fioevent 0x8032EA84 : { *(.t_fioevent) FILL(0x4E800020); . = 0xC0; }
  .t_makeheader 0x8032F020 : { *(.t_makeheader) FILL(0x4E800020); . = 0xC4; }
  .t_perfupdate 0x80392934 : { *(.t_perfupdate) FILL(0x4E800020); . = 0xD4; }
  .t_perfsource 0x80392A3C : { *(.t_perfsource) FILL(0x4E800020); . = 0x290; }
  .t_sysevent 0x80392E2C : { *(.t_sysevent) FILL(0x4E800020); . = 0x54; }
  .t_menuinput 0x80395550 : { *(.t_menuinput) FILL(0x4E800020); . = 0xF4; }
  .t_editorinput 0x80396A20 : { *(.t_editorinput) FILL(0x4E800020); . = 0x258; }
  .t_reginput 0x80397374 : { *(.t_reginput) FILL(0x4E800020); . = 0x1AC; }
  .t_shared 0x803A0000 : { *(.text) *(.text.*) *(.rodata) *(.rodata.*) *(.sdata2) *(.sdata2.*) }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame) *(.gnu.attributes) *(.data) *(.bss) }
}
