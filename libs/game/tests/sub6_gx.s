# GX library functions that call other guest functions or are translated
# block by block, written from their steps at their real addresses: the
# lockstep oracle, and the call sites in which the ports find the return
# addresses of their calls. Gaps are blr words, so every other GX function
# that a test does not place returns at once when interpreted.

        .set    BASE, 0x8033BDA8
        .set    GX, -0x5AF8             # `gx` through r13

        .set    __GXSetSUTexRegs, 0x8033F3AC
        .set    __GXUpdateBPMask, 0x8033FCD4
        .set    __GXSetVCD, 0x8033C260
        .set    __GXSetVAT, 0x8033C770
        .set    __GXSetGenMode, 0x8033D3E4
        .set    __GXSendFlushPrim, 0x8033D1B8

        .set    __cvt_fp2unsigned, 0x803228C0
        .set    cosf, 0x80326240
        .set    __GetImageTileCount, 0x8033E8E8
        .set    GXSetTevIndirect, 0x8033F758
        .set    __GXFlushTextureState, 0x8033FDA0
        .set    GXSetTevColorIn, 0x8033FF68
        .set    GXSetTevAlphaIn, 0x8033FFE8
        .set    GXSetTevColorOp, 0x8034006C
        .set    GXSetTevAlphaOp, 0x8034012C

        .macro  func name, addr
        .fill   (\addr - BASE - (. - .Lstart)) / 4, 4, 0x4E800020
        .globl  \name
\name:
        .endm
        .macro  call target
        bl      .Lstart + (\target - BASE)
        .endm
        .macro  fifo_base reg
        lis     \reg, 0xCC01
        .endm

# when dirtyFlags (read anew) has `bit`, call `routine`
        .macro  flush_bit bit, routine
        lwz     %r3, GX(%r13)
        lwz     %r0, 0x4F0(%r3)
        rlwinm. %r0, %r0, 0, 31 - \bit, 31 - \bit
        beq     1f
        call    \routine
1:
        .endm

# GXBegin tests bit 0 on the word it has loaded already.
        .macro  flush_dirty_bits loaded=0
        .if     \loaded
        rlwinm. %r0, %r0, 0, 31, 31
        beq     1f
        call    __GXSetSUTexRegs
1:
        .else
        flush_bit 0, __GXSetSUTexRegs
        .endif
        flush_bit 1, __GXUpdateBPMask
        flush_bit 2, __GXSetGenMode
        flush_bit 3, __GXSetVCD
        flush_bit 4, __GXSetVAT
        lwz     %r3, GX(%r13)
        li      %r0, 0
        stw     %r0, 0x4F0(%r3)
        .endm

# A function known here only by its frame and its calls, in order: the
# call sites its port looks up.
        .macro  prologue size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        .endm
        .macro  epilogue size
        lwz     %r0, \size + 4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

        .text
.Lstart:
        func    __GXSetDirtyState, 0x8033D050
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        flush_dirty_bits
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        func    GXBegin, 0x8033D0DC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r29, %r3
        mr      %r30, %r4
        mr      %r31, %r5
        lwz     %r3, GX(%r13)
        lwz     %r0, 0x4F0(%r3)
        cmplwi  %r0, 0
        beq     .Lbegin_flush
        flush_dirty_bits 1
.Lbegin_flush:
        lwz     %r3, GX(%r13)
        lwz     %r0, 0(%r3)
        cmplwi  %r0, 0
        bne     1f
        call    __GXSendFlushPrim
1:      or      %r0, %r29, %r30
        fifo_base %r3
        stb     %r0, -0x8000(%r3)
        sth     %r31, -0x8000(%r3)
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        func    GXSetTexCopyDst, 0x8033D5CC
        prologue 48
        call    __GetImageTileCount
        epilogue 48

        func    GXSetDispCopyYScale, 0x8033D7E4
        prologue 40
        call    __cvt_fp2unsigned
        call    __cvt_fp2unsigned
        epilogue 40

        func    GXInitLightSpot, 0x8033DEA0
        prologue 32
        call    cosf
        epilogue 32

        func    GXSetTevDirect, 0x8033FC8C
        prologue 24
        call    GXSetTevIndirect
        epilogue 24

        func    GXSetTevOp, 0x8033FDC4
        prologue 24
        call    GXSetTevColorIn
        call    GXSetTevAlphaIn
        call    GXSetTevColorIn
        call    GXSetTevAlphaIn
        call    GXSetTevColorIn
        call    GXSetTevAlphaIn
        call    GXSetTevColorIn
        call    GXSetTevAlphaIn
        call    GXSetTevColorIn
        call    GXSetTevAlphaIn
        call    GXSetTevColorOp
        call    GXSetTevAlphaOp
        epilogue 24

        func    GXSetFog, 0x803407C4
        prologue 72
        call    __cvt_fp2unsigned
        epilogue 72

        func    GXInitFogAdjTable, 0x80340974
        prologue 128
        call    __cvt_fp2unsigned
        epilogue 128

        func    GXSetFieldMode, 0x80341054
        prologue 32
        call    __GXFlushTextureState
        call    __GXFlushTextureState
        epilogue 32

        func    GXCallDisplayList, 0x803410D8
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        mr      %r31, %r4
        lwz     %r3, GX(%r13)
        lwz     %r0, 0x4F0(%r3)
        cmplwi  %r0, 0
        beq     1f
        bl      __GXSetDirtyState
1:      lwz     %r3, GX(%r13)
        lwz     %r0, 0(%r3)
        cmplwi  %r0, 0
        bne     2f
        call    __GXSendFlushPrim
2:      li      %r0, 0x40
        fifo_base %r3
        stb     %r0, -0x8000(%r3)
        stw     %r30, -0x8000(%r3)
        stw     %r31, -0x8000(%r3)
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
        .fill   8, 4, 0x4E800020
