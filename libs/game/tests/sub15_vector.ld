/* The power and vector units' functions at their guest addresses; a function
   that outgrows its guest size stops the link (the location counter cannot
   move back). Gaps hold blr; what does not fit and the literals follow. */
INCLUDE sub15_externals.ld
SECTIONS {
  .text 0x8000CE50 : {
    *(.text.expf)
    . = 0x8000CEE0 - 0x8000CE50;
    *(.text.powf)
    . = 0x8000CF74 - 0x8000CE50;
    *(.text.powi)
    . = 0x8000D008 - 0x8000CE50;
    *(.text.lb_8000D008)
    . = 0x8000D148 - 0x8000CE50;
    *(.text.lb_8000D148)
    . = 0x8000D2EC - 0x8000CE50;
    *(.text.lbVector_Normalize)
    . = 0x8000D3B0 - 0x8000CE50;
    *(.text.lbVector_NormalizeXY)
    . = 0x8000D46C - 0x8000CE50;
    *(.text.lbVector_Add)
    . = 0x8000D4A0 - 0x8000CE50;
    *(.text.lbVector_Add_xy)
    . = 0x8000D4C4 - 0x8000CE50;
    *(.text.lbVector_Sub)
    . = 0x8000D4F8 - 0x8000CE50;
    *(.text.lbVector_Diff)
    . = 0x8000D530 - 0x8000CE50;
    *(.text.lbVector_CrossprodNormalized)
    . = 0x8000D5BC - 0x8000CE50;
    *(.text.sqrtf__Ff)
    . = 0x8000D620 - 0x8000CE50;
    *(.text.lbVector_Angle)
    . = 0x8000D790 - 0x8000CE50;
    *(.text.lbVector_AngleXY)
    . = 0x8000D8F4 - 0x8000CE50;
    *(.text.lbVector_RotateAboutUnitAxis)
    . = 0x8000DB00 - 0x8000CE50;
    *(.text.lbVector_Rotate)
    . = 0x8000DC6C - 0x8000CE50;
    *(.text.lbVector_Mirror)
    . = 0x8000DCA8 - 0x8000CE50;
    *(.text.lbVector_CosAngle)
    . = 0x8000DDAC - 0x8000CE50;
    *(.text.lbVector_Lerp)
    . = 0x8000DE38 - 0x8000CE50;
    *(.text.lbVector_8000DE38)
    . = 0x8000DF0C - 0x8000CE50;
    *(.text.lbVector_EulerAnglesFromONB)
    . = 0x8000DFF4 - 0x8000CE50;
    *(.text.lbVector_EulerAnglesFromPartialONB)
    . = 0x8000E138 - 0x8000CE50;
    *(.text.lbVector_ApplyEulerRotation)
    . = 0x8000E19C - 0x8000CE50;
    *(.text.lbVector_sqrtf_accurate)
    . = 0x8000E210 - 0x8000CE50;
    *(.text.lbVector_WorldToScreen)
    . = 0x8000E530 - 0x8000CE50;
    *(.text.lbVector_CreateEulerMatrix)
    . = 0x8000E838 - 0x8000CE50;
    *(.text.lbVector_8000E838)
    . = 0x8000E9F0 - 0x8000CE50;
    *(.text.rotate_tail)
    *(.text.mirror_tail)
    *(.text.overflow)
    *(.rodata .rodata.*)
  } =0x4E800020
  /DISCARD/ : { *(.comment) *(.note*) *(.gnu.attributes) *(.eh_frame) }
}
