/* The hit-capsule unit's functions at their guest addresses; a function
   that outgrows its guest size stops the link (the location counter cannot
   move back). Gaps hold blr; what does not fit and the literals lie past the
   vector unit's code. */
INCLUDE sub15_externals.ld
SECTIONS {
  .text 0x80005BB0 : {
    *(.text.lbColl_80005BB0)
    . = 0x80005C44 - 0x80005BB0;
    *(.text.lbColl_80005C44)
    . = 0x80005EBC - 0x80005BB0;
    *(.text.lbColl_80005EBC)
    . = 0x80005FC0 - 0x80005BB0;
    *(.text.lbColl_80005FC0)
    . = 0x80006094 - 0x80005BB0;
    *(.text.lbColl_80006094)
    . = 0x80006690 - 0x80005BB0;
    /* lbColl_80006094's end distances, their calls at the guest's sites */
    *(.text.lbColl_80006094.ends)
    . = 0x800067F8 - 0x80005BB0;
    *(.text.lbColl_800067F8)
    . = 0x80006E58 - 0x80005BB0;
    *(.text.lbColl_80006E58)
    . = 0x800077A0 - 0x80005BB0;
    *(.text.lbColl_800077A0)
    . = 0x80007AFC - 0x80005BB0;
    *(.text.lbColl_80007AFC)
    . = 0x80007B78 - 0x80005BB0;
    *(.text.lbColl_80007B78)
    . = 0x80007BCC - 0x80005BB0;
    *(.text.lbColl_80007BCC)
    . = 0x80007D68 - 0x80005BB0;
    *(.text.TUL_JObjSetupMatrix)
    . = 0x80007DD8 - 0x80005BB0;
    *(.text.lbColl_80007DD8)
    . = 0x80007ECC - 0x80005BB0;
    *(.text.lbColl_80007ECC)
    . = 0x8000805C - 0x80005BB0;
    *(.text.lbColl_8000805C)
    . = 0x80008248 - 0x80005BB0;
    *(.text.lbColl_80008248)
    . = 0x800083C4 - 0x80005BB0;
    *(.text.lbColl_800083C4)
    . = 0x80008428 - 0x80005BB0;
    *(.text.lbColl_80008428)
    . = 0x80008434 - 0x80005BB0;
    *(.text.lbColl_80008434)
    . = 0x80008440 - 0x80005BB0;
    *(.text.lbColl_80008440)
    . = 0x800084FC - 0x80005BB0;
    *(.text.lbColl_CopyHitCapsule)
    . = 0x80008688 - 0x80005BB0;
    *(.text.lbColl_80008688)
    . = 0x80008820 - 0x80005BB0;
    *(.text.lbColl_80008820)
    . = 0x800089B8 - 0x80005BB0;
    *(.text.lbColl_800089B8)
    . = 0x80008A5C - 0x80005BB0;
    *(.text.lbColl_80008A5C)
    . = 0x80008D30 - 0x80005BB0;
    *(.text.lbColl_80008D30)
    . = 0x80008DA4 - 0x80005BB0;
    *(.text.lbColl_80008DA4)
    . = 0x80008FC8 - 0x80005BB0;
    *(.text.lbColl_80008FC8)
    . = 0x800096B4 - 0x80005BB0;
    *(.text.lbColl_800096B4)
    . = 0x80009DD4 - 0x80005BB0;
    *(.text.lbColl_80009DD4)
    . = 0x80009F54 - 0x80005BB0;
    *(.text.lbColl_80009F54)
    . = 0x8000A044 - 0x80005BB0;
    *(.text.lbColl_8000A044)
    . = 0x8000A10C - 0x80005BB0;
    *(.text.lbColl_8000A10C)
    . = 0x8000A1A8 - 0x80005BB0;
    *(.text.lbColl_8000A1A8)
    . = 0x8000A244 - 0x80005BB0;
    *(.text.lbColl_8000A244)
    . = 0x8000A460 - 0x80005BB0;
    *(.text.lbColl_8000A460)
    . = 0x8000A584 - 0x80005BB0;
    *(.text.lbColl_8000A584)
    . = 0x8000A78C - 0x80005BB0;
    *(.text.lbColl_8000A78C)
    . = 0x8000A95C - 0x80005BB0;
    *(.text.lbColl_8000A95C)
    . = 0x8000AB2C - 0x80005BB0;
    *(.text.lbColl_8000AB2C)
    . = 0x8000ACFC - 0x80005BB0;
    *(.text.lbColl_8000ACFC)
    . = 0x8000AD8C - 0x80005BB0;
  } =0x4E800020
  /* Past the vector unit's code, which is loaded after this. */
  .overflow 0x80011000 : {
    *(.text.overflow)
    *(.rodata .rodata.*)
  } =0x4E800020
  /DISCARD/ : { *(.comment) *(.note*) *(.gnu.attributes) *(.eh_frame) }
}
