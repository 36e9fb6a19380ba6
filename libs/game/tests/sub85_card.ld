/* The save manager as guest code at its guest addresses, each function in
   its own range; gaps hold blr. */
INCLUDE sub85_callees.ld
SECTIONS {
  .text 0x803A949C : {
    FILL(0x4E800020);
    . = 0x803A949C - 0x803A949C;
    *(.text.tul_803A949C)
    . = 0x803AA790 - 0x803A949C;
    *(.text.fn_803AA790)
    . = 0x803AAA48 - 0x803A949C;
    *(.text.tul_803AAA48)
    . = 0x803AC168 - 0x803A949C;
    *(.text.fn_803AC168)
    . = 0x803AC258 - 0x803A949C;
    *(.text.fn_803AC258)
    . = 0x803AC2A4 - 0x803A949C;
    *(.text.fn_803AC2A4)
    . = 0x803AC2D4 - 0x803A949C;
    *(.text.fn_803AC2D4)
    . = 0x803AC2E0 - 0x803A949C;
    *(.text.fn_803AC2E0)
    . = 0x803AC334 - 0x803A949C;
    *(.text.fn_803AC334)
    . = 0x803AC340 - 0x803A949C;
    *(.text.tul_803AC340)
    . = 0x803AC3E0 - 0x803A949C;
    *(.text.tul_803AC3E0)
    . = 0x803AC3F8 - 0x803A949C;
    *(.text.fn_803AC3F8)
    . = 0x803AC558 - 0x803A949C;
    *(.text.tul_803AC558)
    . = 0x803AC634 - 0x803A949C;
    *(.text.fn_803AC634)
    . = 0x803AC6B8 - 0x803A949C;
    *(.text.fn_803AC6B8)
    . = 0x803AC7DC - 0x803A949C;
    *(.text.fn_803AC7DC)
    *(.text.restgpr)
    . = 0x803ACB74 - 0x803A949C;
    *(.text.fn_803ACB74)
    . = 0x803ACBE8 - 0x803A949C;
    *(.text.fn_803ACBE8)
    . = 0x803ACC0C - 0x803A949C;
    *(.text.fn_803ACC0C)
    . = 0x803ACD58 - 0x803A949C;
    *(.text.fn_803ACD58)
    . = 0x803ACF30 - 0x803A949C;
    *(.text.fn_803ACF30)
    . = 0x803ACFC0 - 0x803A949C;
    *(.text.fn_803ACFC0)
    . = 0x803AD16C - 0x803A949C;
    *(.text.fn_803AD16C)
    . = 0x803ADE4C - 0x803A949C;
    *(.text.fn_803ADE4C)
    . = 0x803ADF90 - 0x803A949C;
    *(.text.fn_803ADF90)
    . = 0x803AE7F8 - 0x803A949C;
    *(.text.fn_803AE7F8)
    . = 0x803AF3F0 - 0x803A949C;
    *(.text.fn_803AF3F0)
    . = 0x803B0120 - 0x803A949C;
    *(.text.fn_803B0120)
    . = 0x803B0E9C - 0x803A949C;
    *(.text.fn_803B0E9C)
    . = 0x803B1338 - 0x803A949C;
    *(.text.fn_803B1338)
    . = 0x803B1F78 - 0x803A949C;
    *(.text.fn_803B1F78)
    . = 0x803B21E8 - 0x803A949C;
    *(.text.fn_803B21E8)
    . = 0x803B2374 - 0x803A949C;
    *(.text.tul_803B2374)
    . = 0x803B24E4 - 0x803A949C;
    *(.text.tul_803B24E4)
    . = 0x803B2550 - 0x803A949C;
    *(.text.tul_803B2550)
    . = 0x803B2674 - 0x803A949C;
    *(.text.tul_803B2674)
    . = 0x803B26CC - 0x803A949C;
    *(.text.fn_803B26CC)
    . = 0x803B27F4 - 0x803A949C;
    *(.text.tul_803B27F4)
    . = 0x803B286C - 0x803A949C;
    *(.text.tul_803B286C)
    . = 0x803B2928 - 0x803A949C;
    *(.text.tul_803B2928)
    . = 0x803B29D8 - 0x803A949C;
    *(.text.tul_803B29D8)
    . = 0x803B2A4C - 0x803A949C;
    *(.text.tul_803B2A4C)
    . = 0x803B2ADC - 0x803A949C;
    *(.text.tul_SetCardIconInfo)
    . = 0x803B2B20 - 0x803A949C;
  }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame) *(.gnu.attributes) *(.text) *(.data) *(.bss) }
}
