/* Each function of the TEV expression compiler at its guest address, its code
   range filled up with blr; the float constants and the register restores
   right after the last of them. */
SECTIONS {
  .t_gettype 0x80382C00 : { *(.t_gettype) FILL(0x4E800020); . = 60; }
  .t_ref 0x80382C3C : { *(.t_ref) FILL(0x4E800020); . = 136; }
  .t_unref 0x80382CC4 : { *(.t_unref) FILL(0x4E800020); . = 280; }
  .t_freelist 0x80382DDC : { *(.t_freelist) FILL(0x4E800020); . = 800; }
  .t_tev 0x803830FC : { *(.t_tev) FILL(0x4E800020); . = 192; }
  .t_cnst 0x803831BC : { *(.t_cnst) FILL(0x4E800020); . = 276; }
  .t_colorop 0x803832D0 : { *(.t_colorop) FILL(0x4E800020); . = 220; }
  .t_alphaop 0x803833AC : { *(.t_alphaop) FILL(0x4E800020); . = 220; }
  .t_colorinsub 0x80383488 : { *(.t_colorinsub) FILL(0x4E800020); . = 1500; }
  .t_colorin 0x80383A64 : { *(.t_colorin) FILL(0x4E800020); . = 256; }
  .t_alphainsub 0x80383B64 : { *(.t_alphainsub) FILL(0x4E800020); . = 1004; }
  .t_alphain 0x80383F50 : { *(.t_alphain) FILL(0x4E800020); . = 256; }
  .t_order 0x80384050 : { *(.t_order) FILL(0x4E800020); . = 196; }
  .t_acr 0x80384114 : { *(.t_acr) FILL(0x4E800020); . = 352; }
  .t_aar 0x80384274 : { *(.t_aar) FILL(0x4E800020); . = 204; }
  .t_ack 0x80384340 : { *(.t_ack) FILL(0x4E800020); . = 544; }
  .t_aak 0x80384560 : { *(.t_aak) FILL(0x4E800020); . = 352; }
  .t_assignreg 0x803846C0 : { *(.t_assignreg) FILL(0x4E800020); . = 1120; }
  .t_tevdesc 0x80384B20 : { *(.t_tevdesc) FILL(0x4E800020); . = 1032; }
  .t_setreg 0x80384F28 : { *(.t_setreg) FILL(0x4E800020); . = 1312; }
  .t_setuptev 0x80385448 : { *(.t_setuptev) FILL(0x4E800020); . = 108; }
  .t_compile 0x803854B4 : { *(.t_compile) FILL(0x4E800020); . = 676; }
  .t_freetevdesc 0x80385758 : { *(.t_freetevdesc) FILL(0x4E800020); . = 64; }
  .t_assign_reg 0x80385798 : { *(.t_assign_reg) FILL(0x4E800020); . = 428; }
  .t_order_dag 0x80385944 : { *(.t_order_dag) FILL(0x4E800020); . = 584; }
  .t_calc_distance 0x80385B8C : { *(.t_calc_distance) FILL(0x4E800020); . = 212; }
  .t_make_dag 0x80385C60 : { *(.t_make_dag) *(.t_make_dag.more) FILL(0x4E800020); . = 1184; }
  .t_make_full 0x80386100 : { *(.t_make_full) FILL(0x4E800020); . = 308; }
  .t_schedule 0x80386234 : { *(.t_schedule) FILL(0x4E800020); . = 572; }
  .t_simplify_src 0x80386470 : { *(.t_simplify_src) FILL(0x4E800020); . = 1036; }
  .t_simplify_this 0x8038687C : { *(.t_simplify_this) *(.t_simplify_this.more) FILL(0x4E800020); . = 2152; }
  .t_simplify_merge 0x803870E4 : { *(.t_simplify_merge) *(.t_simplify_merge.more) FILL(0x4E800020); . = 2616; }
  .t_simplify 0x80387B1C : { *(.t_simplify) FILL(0x4E800020); . = 136; }
  .t_simplify2 0x80387BA4 : { *(.t_simplify2) FILL(0x4E800020); . = 596; }
  .t_consts 0x80387E00 : { *(.rodata) *(.rodata.*) *(.sdata2) *(.sdata2.*) }
  .t_restgpr 0x80387E40 : { *(.text.restgpr) }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame) *(.gnu.attributes) *(.text) *(.data) *(.bss) }
}
