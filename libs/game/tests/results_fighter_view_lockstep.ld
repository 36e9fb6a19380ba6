/* The results fighter view's set-up and snapshot functions under lockstep
   at their guest addresses, each code range filled up with blr. */
SECTIONS {
  .t_move_aside 0x80179854 : { *(.t_move_aside) FILL(0x4E800020); . = 316; }
  .t_snapshot 0x80179990 : { *(.t_snapshot) FILL(0x4E800020); . = 940; }
  .t_wrappers 0x80179D3C : { *(.t_wrappers) FILL(0x4E800020); . = 144; }
  .t_panel_hook 0x80179F6C : { *(.t_panel_hook) FILL(0x4E800020); . = 24; }
  .t_inset_hook 0x80179F84 : { *(.t_inset_hook) FILL(0x4E800020); . = 128; }
  .t_light 0x8017A004 : { *(.t_light) FILL(0x4E800020); . = 116; }
  .t_images 0x8017A9B4 : { *(.t_images) FILL(0x4E800020); . = 196; }
  .t_setup 0x8017AA78 : { *(.t_setup) FILL(0x4E800020); . = 652; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
