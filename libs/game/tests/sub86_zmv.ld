/* The movie decoder's functions at their guest addresses, each range filled
   up with blr; helpers shared by several of them after the any-width row
   function's own code, before its loop test and row end. */
SECTIONS {
  .text 0x8032F630 : {
    FILL(0x4E800020);
    *(.text.__ZMVPrepBitStream)
    . = 0x8032F8D4 - 0x8032F630;
    *(.text.ZMVDec_8032F8D4)
    . = 0x8032FD40 - 0x8032F630;
    *(.text.ZMVDec_8032FD40)
    . = 0x8032FDB8 - 0x8032F630;
    *(.text.ZMVVideoDecode)
    . = 0x803300E0 - 0x8032F630;
    *(.text.ZMVDec_803300E0)
    . = 0x80330158 - 0x8032F630;
    *(.text.ZMVDec_80330158)
    . = 0x803302EC - 0x8032F630;
    *(.text.ZMVDec_803302EC)
    . = 0x803303C4 - 0x8032F630;
    *(.text.__ZMVReadFrameHeader)
    . = 0x803305CC - 0x8032F630;
    *(.text.__ZMVReadQuantizationTable)
    . = 0x80330970 - 0x8032F630;
    *(.text.__ZMVReadHuffmanTableSpecification)
    . = 0x80330B40 - 0x8032F630;
    *(.text.__ZMVReadScaneHeader)
    . = 0x80330C98 - 0x8032F630;
    *(.text.__ZMVHuffGenerateSizeTable)
    . = 0x80330E30 - 0x8032F630;
    *(.text.__ZMVHuffGenerateCodeTable)
    . = 0x80330F10 - 0x8032F630;
    *(.text.__ZMVHuffGenerateDecoderTables)
    . = 0x803310CC - 0x8032F630;
    *(.text.ZMVDec_803310CC)
    . = 0x803312F4 - 0x8032F630;
    *(.text.__ZMVRestartDefinition)
    . = 0x80331340 - 0x8032F630;
    *(.text.ZMVDec_80331340)
    . = 0x803313D0 - 0x8032F630;
    *(.text.ZMVDec_803313D0)
    . = 0x80331470 - 0x8032F630;
    *(.text.__ZMVDecompressiMCURow640x480)
    . = 0x80332E80 - 0x8032F630;
    *(.text.__ZMVDecompressiMCURowNxN)
    . = ALIGN(0x100);
    *(.text.zmv_helpers)
    *(.text.restgpr)
    *(.text.savefpr)
    *(.rodata*)
    . = 0x803347E0 - 0x8032F630;
    *(.text.__ZMVDecompressiMCURowNxN_tail)
    . = 0x80334880 - 0x8032F630;
    *(.text.__ZMVHuffDecodeDCTCompY)
    . = 0x80334F00 - 0x8032F630;
    *(.text.__ZMVHuffDecodeDCTCompU)
    . = 0x803355B0 - 0x8032F630;
    *(.text.__ZMVHuffDecodeDCTCompV)
    . = 0x80335C58 - 0x8032F630;
    *(.text.ZMVInit)
    . = 0x80335E5C - 0x8032F630;
  }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame) *(.gnu.attributes) *(.data) *(.bss) *(.sdata*) *(.sbss*) }
}
