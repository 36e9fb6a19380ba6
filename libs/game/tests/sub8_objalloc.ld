/* Each function of the pool unit at its guest address, its code range filled
   up with blr. */
SECTIONS {
  .t_setheap 0x8037A94C : { *(.t_setheap) FILL(0x4E800020); . = 0x1C; }
  .t_addfree 0x8037A968 : { *(.t_addfree) *(.t_savres) FILL(0x4E800020); . = 0x260; }
  .t_alloc 0x8037ABC8 : { *(.t_alloc) FILL(0x4E800020); . = 0x158; }
  .t_free 0x8037AD20 : { *(.t_free) FILL(0x4E800020); . = 0x28; }
  .t_init 0x8037AD48 : { *(.t_init) FILL(0x4E800020); . = 0xE0; }
  .t_forget 0x8037AE28 : { *(.t_forget) FILL(0x4E800020); . = 0xC; }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame) *(.gnu.attributes) *(.text) *(.data) *(.bss) }
}
