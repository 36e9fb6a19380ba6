/* The snapshot codec's functions at their guest addresses, each range filled
   up with blr; the transforms' passes and constants after the transforms'
   own code, the compiler's register restores after the entropy coder. */
SECTIONS {
  .text 0x803B3344 : {
    FILL(0x4E800020);
    *(.text.tul_803B3344)
    . = 0x803B3398 - 0x803B3344;
    *(.text.tul_803B3398)
    . = 0x803B3408 - 0x803B3344;
    *(.text.tul_803B3408)
    . = 0x803B376C - 0x803B3344;
    *(.text.fn_803B376C)
    *(.text.encoder_helpers)
    . = ALIGN(8);
    *sub86_snapshot_encoder.o(.rodata*)
    . = 0x803B3CD8 - 0x803B3344;
    *(.text.tul_803B3CD8)
    *(.text.restgpr)
    *(.text.savefpr)
    . = 0x803B46D4 - 0x803B3344;
    *(.text.tul_803B46D4)
    . = 0x803B4A2C - 0x803B3344;
    *(.text.tul_803B4A2C)
    . = 0x803B4D64 - 0x803B3344;
    *(.text.tul_803B4D64)
    . = 0x803B51C8 - 0x803B3344;
    *(.text.tul_803B51C8)
    . = 0x803B5C2C - 0x803B3344;
    *(.text.tul_803B5C2C)
    . = 0x803B5C4C - 0x803B3344;
    *(.text.tul_803B5C4C)
    . = 0x803B5D70 - 0x803B3344;
    *(.text.tul_803B5D70)
    . = 0x803B5EA0 - 0x803B3344;
    *(.text.tul_803B5EA0)
    . = 0x803B61B4 - 0x803B3344;
    *(.text.fn_803B61B4)
    *(.text.decoder_helpers)
    . = ALIGN(8);
    *(.rodata*)
    . = 0x803B6820 - 0x803B3344;
    *(.text.fn_803B6820)
    . = 0x803B6BE4 - 0x803B3344;
    *(.text.tul_803B6BE4)
    . = 0x803B7230 - 0x803B3344;
  }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame) *(.gnu.attributes) *(.data) *(.bss) *(.sdata*) *(.sbss*) }
}
