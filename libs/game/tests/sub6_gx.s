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
