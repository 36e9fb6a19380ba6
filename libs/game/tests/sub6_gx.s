# GX library functions that call other guest functions or are translated
# block by block, written from their steps at their real addresses: the
# lockstep oracle, and the call sites in which the ports find the return
# addresses of their calls. Gaps are blr words, so every other GX function
# that a test does not place returns at once when interpreted.

        .set    BASE, 0x8033BDA8
        .set    GX, -0x5AF8             # `gx` through r13

# The constants of the compiled functions: K_* in sub6_constants.s.

        .set    PPCSync, 0x80335E8C
        .set    __GXSetMatrixIndex, 0x80341878
        .set    OSSetCurrentContext, 0x8034508C
        .set    OSClearContext, 0x80345254
        .set    OSDisableInterrupts, 0x80347364
        .set    OSRestoreInterrupts, 0x8034738C
        .set    __OSSetInterruptHandler, 0x803473B0
        .set    __OSUnmaskInterrupts, 0x803477B4
        .set    OSInitThreadQueue, 0x8034AD2C
        .set    OSSleepThread, 0x8034BA14
        .set    OSWakeupThread, 0x8034BB00
        .set    __GXSetGenMode, 0x8033D3E4
        .set    __GXSendFlushPrim, 0x8033D1B8

        .set    memset, 0x80003100
        .set    __cvt_fp2unsigned, 0x803228C0
        .set    cosf, 0x80326240
        .set    GXSetTevIndirect, 0x8033F758
        .set    GXSetTevColorIn, 0x8033FF68
        .set    GXSetTevAlphaIn, 0x8033FFE8
        .set    GXSetTevColorOp, 0x8034006C
        .set    GXSetTevAlphaOp, 0x8034012C

        .macro  func name, addr
        .if     \addr - BASE < . - .Lstart
        .error  "\name does not fit before its address"
        .endif
        .fill   (\addr - BASE - (. - .Lstart)) / 4, 4, 0x4E800020
        .globl  \name
\name:
        .endm
# A call of a function of this file, or of one known by its address.
        .macro  call target
        .set    .Llocal, 0
        .irp    l, __GXSetSUTexRegs, __GetImageTileCount, __GXSetVCD, __GXSetVAT, __GXUpdateBPMask, __GXFlushTextureState
        .ifc    \target, \l
        .set    .Llocal, 1
        .endif
        .endr
        .if     .Llocal
        bl      \target
        .else
        bl      .Lstart + (\target - BASE)
        .endif
        .endm
# reg := value, in one instruction where it fits
        .macro  setr reg, value
        .if     (\value >= -0x8000) && (\value <= 0x7FFF)
        li      \reg, \value
        .else
        lis     \reg, (\value >> 16) & 0xFFFF
        ori     \reg, \reg, \value & 0xFFFF
        .endif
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
# --- vertex descriptors, formats and texture-coordinate generation

# code inside a function continues at its guest address: nops up to it
        .macro  place addr
        .if     \addr - BASE < . - .Lstart
        .error  "block before \addr does not fit"
        .endif
        .fill   (\addr - BASE - (. - .Lstart)) / 4, 4, 0x60000000
        .endm
# counter := counter + 1 when the 2-bit field at bit `bit` of `word` is not 0
        .macro  count_field counter, word, bit
        rlwinm. %r0, \word, (32 - \bit) & 31, 30, 31
        beq     1f
        addi    \counter, \counter, 1
1:
        .endm

        func    __GXXfVtxSpecs, 0x8033BDA8
        lwz     %r3, GX(%r13)
        lwz     %r4, 0x14(%r3)
        li      %r6, 0
        count_field %r6, %r4, 13
        count_field %r6, %r4, 15
        li      %r7, 2
        lbz     %r0, 0x41D(%r3)
        cmpwi   %r0, 0
        bne     2f
        lbz     %r0, 0x41C(%r3)
        li      %r7, 0
        cmpwi   %r0, 0
        beq     2f
        li      %r7, 1
2:      lwz     %r8, 0x18(%r3)
        li      %r9, 0
        .irp    n, 0, 1, 2, 3, 4, 5, 6, 7
        count_field %r9, %r8, 2 * \n
        .endr
        slwi    %r7, %r7, 2
        or      %r6, %r6, %r7
        slwi    %r9, %r9, 4
        or      %r6, %r6, %r9
        fifo_base %r12
        li      %r0, 0x10
        stb     %r0, -0x8000(%r12)
        li      %r0, 0x1008
        stw     %r0, -0x8000(%r12)
        stw     %r6, -0x8000(%r12)
        li      %r0, 1
        sth     %r0, 2(%r3)
        blr

# a CP register write of the word at `offset` of gxData (r3), the CP
# command byte 0x08 in r4
        .macro  cp_word reg, offset
        stb     %r4, -0x8000(%r12)
        li      %r0, \reg
        stb     %r0, -0x8000(%r12)
        lwz     %r0, \offset(%r3)
        stw     %r0, -0x8000(%r12)
        .endm

# r31 = the size; r5 the table base, r6 the descriptor word
        func    __GXSetVCD, 0x8033C260
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        lwz     %r3, GX(%r13)
        fifo_base %r12
        li      %r4, 0x08
        cp_word 0x50, 0x14
        cp_word 0x60, 0x18
        bl      __GXXfVtxSpecs          # returns to 0x8033C2A8
        lwz     %r3, GX(%r13)
        lhz     %r0, 4(%r3)
        cmplwi  %r0, 0
        beq     9f
        lwz     %r6, 0x14(%r3)
        li      %r31, 0
        li      %r0, 9
        mtctr   %r0
        mr      %r7, %r6
1:      clrlwi  %r0, %r7, 31
        add     %r31, %r31, %r0
        srwi    %r7, %r7, 1
        bdnz    1b
        setr    %r5, 0x804D5BB0
        rlwinm  %r7, %r6, 23, 30, 31
        addi    %r7, %r7, 8
        lbzx    %r0, %r5, %r7
        add     %r31, %r31, %r0
        rlwinm  %r7, %r6, 21, 30, 31
        addi    %r7, %r7, 8
        lbzx    %r0, %r5, %r7
        lbz     %r8, 0x41D(%r3)
        slwi    %r8, %r8, 1
        addi    %r8, %r8, 1
        mullw   %r0, %r0, %r8
        add     %r31, %r31, %r0
        rlwinm  %r7, %r6, 19, 30, 31
        lbzx    %r0, %r5, %r7
        add     %r31, %r31, %r0
        rlwinm  %r7, %r6, 17, 30, 31
        lbzx    %r0, %r5, %r7
        add     %r31, %r31, %r0
        lwz     %r6, 0x18(%r3)
        li      %r0, 8
        mtctr   %r0
2:      clrlwi  %r7, %r6, 30
        addi    %r7, %r7, 4
        lbzx    %r0, %r5, %r7
        add     %r31, %r31, %r0
        srwi    %r6, %r6, 2
        bdnz    2b
        sth     %r31, 6(%r3)
9:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        func    __GXSetVAT, 0x8033C770
        lwz     %r3, GX(%r13)
        fifo_base %r12
        li      %r5, 0
1:      lbz     %r0, 0x4EE(%r3)
        srw     %r0, %r0, %r5
        andi.   %r0, %r0, 1
        beq     2f
        slwi    %r6, %r5, 2
        add     %r6, %r3, %r6
        li      %r0, 0x08
        stb     %r0, -0x8000(%r12)
        ori     %r0, %r5, 0x70
        stb     %r0, -0x8000(%r12)
        lwz     %r0, 0x1C(%r6)
        stw     %r0, -0x8000(%r12)
        li      %r0, 0x08
        stb     %r0, -0x8000(%r12)
        ori     %r0, %r5, 0x80
        stb     %r0, -0x8000(%r12)
        lwz     %r0, 0x3C(%r6)
        stw     %r0, -0x8000(%r12)
        li      %r0, 0x08
        stb     %r0, -0x8000(%r12)
        ori     %r0, %r5, 0x90
        stb     %r0, -0x8000(%r12)
        lwz     %r0, 0x5C(%r6)
        stw     %r0, -0x8000(%r12)
2:      addi    %r5, %r5, 1
        cmplwi  %r5, 8
        blt     1b
        lwz     %r3, GX(%r13)
        li      %r0, 0
        stb     %r0, 0x4EE(%r3)
        blr

# c r3, g r4, s r5, m r6, z r7, p r8; row r10, form r12, word r11
        func    GXSetTexCoordGen2, 0x8033C8A8
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r10, 5
        li      %r12, 0
        li      %r11, 0
        cmplwi  %r5, 20
        bgt     .Lgen_function
        lis     %r9, 0x8040
        addi    %r9, %r9, 0x1110
        slwi    %r0, %r5, 2
        lwzx    %r9, %r9, %r0
        mtctr   %r9
        bctr
        place   0x8033C8E0
        li      %r10, 0
        li      %r12, 1
        b       .Lgen_function
        place   0x8033C8EC
        li      %r10, 1
        li      %r12, 1
        b       .Lgen_function
        place   0x8033C8F8
        li      %r10, 3
        li      %r12, 1
        b       .Lgen_function
        place   0x8033C904
        li      %r10, 4
        li      %r12, 1
        b       .Lgen_function
        place   0x8033C910
        li      %r10, 2
        b       .Lgen_function
        place   0x8033C918
        li      %r10, 2
        b       .Lgen_function
        .irp    n, 0, 1, 2, 3, 4, 5, 6
        place   0x8033C920 + 8 * \n
        li      %r10, 5 + \n
        b       .Lgen_function
        .endr
        place   0x8033C958
        li      %r10, 12
.Lgen_function:
        cmpwi   %r4, 1
        bne     1f
        slwi    %r11, %r12, 2
        li      %r0, 0xFF3
        andc    %r11, %r11, %r0
        b       6f
1:      cmpwi   %r4, 0
        bne     2f
        rlwinm  %r11, %r12, 0, 30, 21
        slwi    %r11, %r11, 2
        ori     %r11, %r11, 2
6:      slwi    %r0, %r10, 7
        or      %r11, %r11, %r0
        b       5f
2:      blt     5f
        cmpwi   %r4, 10
        bgt     5f
        beq     3f
        slwi    %r11, %r10, 7
        li      %r0, 0x707F
        andc    %r11, %r11, %r0
        slwi    %r9, %r12, 2
        li      %r0, 0x7FF3
        andc    %r9, %r9, %r0
        or      %r11, %r11, %r9
        ori     %r11, %r11, 0x10
        addi    %r9, %r5, -12
        slwi    %r9, %r9, 12
        or      %r11, %r11, %r9
        lis     %r0, 3
        ori     %r0, %r0, 0x8063
        andc    %r11, %r11, %r0
        addi    %r9, %r4, -2
        slwi    %r9, %r9, 15
        or      %r11, %r11, %r9
        b       5f
3:      slwi    %r11, %r12, 2
        rlwinm  %r11, %r11, 0, 28, 19
        li      %r9, 0x30
        cmpwi   %r5, 19
        bne     4f
        li      %r9, 0x20
4:      or      %r11, %r11, %r9
        ori     %r11, %r11, 0x100
5:      fifo_base %r12
        li      %r0, 0x10
        stb     %r0, -0x8000(%r12)
        addi    %r9, %r3, 0x1040
        stw     %r9, -0x8000(%r12)
        stw     %r11, -0x8000(%r12)
        stb     %r0, -0x8000(%r12)
        addi    %r9, %r3, 0x1050
        stw     %r9, -0x8000(%r12)
        slwi    %r9, %r7, 8
        clrlwi  %r9, %r9, 16
        addi    %r8, %r8, -64
        rlwinm  %r8, %r8, 0, 24, 22
        or      %r9, %r9, %r8
        stw     %r9, -0x8000(%r12)
        cmplwi  %r3, 6
        bgt     .Lgen_b18
        lis     %r9, 0x8040
        addi    %r9, %r9, 0x10F4
        slwi    %r0, %r3, 2
        lwzx    %r9, %r9, %r0
        mtctr   %r9
        bctr
# word `offset` := (word with bits mb..me of the BE numbering cleared) | (m << shift)
        .macro  gen_index addr, offset, mb, me, shift
        place   \addr
        lwz     %r5, GX(%r13)
        lwz     %r0, \offset(%r5)
        rlwinm  %r0, %r0, 0, (\me + 1) & 31, (\mb - 1) & 31
        .if     \shift
        slwi    %r9, %r6, \shift
        or      %r0, %r0, %r9
        .else
        or      %r0, %r0, %r6
        .endif
        stw     %r0, \offset(%r5)
        .endm
        gen_index 0x8033CA6C, 0x80, 20, 25, 6
        b       .Lgen_index
        gen_index 0x8033CA8C, 0x80, 14, 19, 12
        b       .Lgen_index
        gen_index 0x8033CAAC, 0x80, 8, 13, 18
        b       .Lgen_index
        gen_index 0x8033CACC, 0x80, 2, 7, 24
        b       .Lgen_index
        gen_index 0x8033CAEC, 0x84, 26, 31, 0
        b       .Lgen_index
        gen_index 0x8033CB04, 0x84, 20, 25, 6
        b       .Lgen_index
        gen_index 0x8033CB24, 0x84, 14, 19, 12
        b       .Lgen_index
.Lgen_b18:
        gen_index 0x8033CB44, 0x84, 8, 13, 18
.Lgen_index:
        addi    %r3, %r3, 1
        place   0x8033CB64
        call    __GXSetMatrixIndex
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# --- pixel-engine synchronisation and direct access

        .set    PE_REG, -0x43A8         # __peReg
        .set    TOKEN_CB, -0x4380
        .set    DRAW_DONE_CB, -0x437C
        .set    DRAW_DONE, -0x4378
        .set    FINISH_QUEUE, -0x4374

        func    GXSetMisc, 0x8033CBC0
        cmpwi   %r3, 2
        beq     2f
        cmpwi   %r3, 1
        bne     3f
        lwz     %r5, GX(%r13)
        sth     %r4, 4(%r5)
        lhz     %r0, 4(%r5)
        cntlzw  %r0, %r0
        srwi    %r0, %r0, 5
        sth     %r0, 0(%r5)
        li      %r0, 1
        sth     %r0, 2(%r5)
        lhz     %r0, 4(%r5)
        cmpwi   %r0, 0
        beq     3f
        lwz     %r0, 0x4F0(%r5)
        ori     %r0, %r0, 8
        stw     %r0, 0x4F0(%r5)
        b       3f
2:      lwz     %r5, GX(%r13)
        cntlzw  %r0, %r4
        srwi    %r0, %r0, 5
        xori    %r0, %r0, 1
        stb     %r0, 0x4ED(%r5)
3:      blr

        func    GXSetDrawDone, 0x8033CC38
        prologue 24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        call    OSDisableInterrupts
        mr      %r30, %r3
        fifo_base %r31
        li      %r0, 0x61
        stb     %r0, -0x8000(%r31)
        setr    %r4, 0x45000002
        stw     %r4, -0x8000(%r31)
        lwz     %r5, GX(%r13)
        lwz     %r0, 0x4F0(%r5)
        cmplwi  %r0, 0
        beq     1f
        bl      __GXSetDirtyState
1:      li      %r0, 0
        .rept   8
        stw     %r0, -0x8000(%r31)
        .endr
        call    PPCSync
        li      %r0, 0
        stb     %r0, DRAW_DONE(%r13)
        mr      %r3, %r30
        call    OSRestoreInterrupts
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        func    GXWaitDrawDone, 0x8033CCD0
        prologue 16
        stw     %r31, 12(%r1)
        call    OSDisableInterrupts
        mr      %r31, %r3
1:      lbz     %r0, DRAW_DONE(%r13)
        cmpwi   %r0, 0
        bne     2f
        addi    %r3, %r13, FINISH_QUEUE
        call    OSSleepThread
        b       1b
2:      mr      %r3, %r31
        call    OSRestoreInterrupts
        lwz     %r0, 20(%r1)
        lwz     %r31, 12(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr

        func    GXPixModeSync, 0x8033CD1C
        lwz     %r5, GX(%r13)
        lwz     %r4, 0x1DC(%r5)
        fifo_base %r12
        li      %r0, 0x61
        stb     %r0, -0x8000(%r12)
        stw     %r4, -0x8000(%r12)
        li      %r0, 0
        sth     %r0, 2(%r5)
        blr

        func    GXPokeAlphaMode, 0x8033CD40
        lwz     %r5, PE_REG(%r13)
        slwi    %r0, %r3, 8
        rlwimi  %r0, %r4, 0, 24, 31
        sth     %r0, 6(%r5)
        blr

        func    GXPokeAlphaRead, 0x8033CD54
        lwz     %r5, PE_REG(%r13)
        ori     %r0, %r3, 4
        sth     %r0, 8(%r5)
        blr

# PE register 0x2 := (old & ~(1 << bit)) | ((r3 & 0xFF) << bit)
        .macro  poke_flag bit
        lwz     %r5, PE_REG(%r13)
        lhz     %r0, 2(%r5)
        rlwinm  %r0, %r0, 0, (32 - \bit) & 31, 30 - \bit
        rlwinm  %r3, %r3, \bit, 24 - \bit, 31 - \bit
        or      %r0, %r0, %r3
        sth     %r0, 2(%r5)
        blr
        .endm

        func    GXPokeAlphaUpdate, 0x8033CD68
        poke_flag 4

        func    GXPokeBlendMode, 0x8033CD84
        lwz     %r7, PE_REG(%r13)
        lhz     %r0, 2(%r7)
        andi.   %r0, %r0, 0x1C
        ori     %r8, %r3, 2
        xori    %r8, %r8, 3
        cntlzw  %r8, %r8
        srwi    %r8, %r8, 5
        or      %r0, %r0, %r8
        xori    %r8, %r3, 2
        cntlzw  %r8, %r8
        srwi    %r8, %r8, 5
        slwi    %r8, %r8, 1
        or      %r0, %r0, %r8
        slwi    %r8, %r5, 5
        or      %r0, %r0, %r8
        slwi    %r8, %r4, 8
        or      %r0, %r0, %r8
        xori    %r8, %r3, 3
        cntlzw  %r8, %r8
        srwi    %r8, %r8, 5
        slwi    %r8, %r8, 11
        or      %r0, %r0, %r8
        slwi    %r8, %r6, 12
        or      %r0, %r0, %r8
        sth     %r0, 2(%r7)
        blr

        func    GXPokeColorUpdate, 0x8033CE0C
        poke_flag 3

        func    GXPokeDstAlpha, 0x8033CE28
        lwz     %r5, PE_REG(%r13)
        slwi    %r0, %r3, 8
        rlwimi  %r0, %r4, 0, 24, 31
        sth     %r0, 4(%r5)
        blr

        func    GXPokeDither, 0x8033CE3C
        poke_flag 2

        func    GXPokeZMode, 0x8033CE58
        lwz     %r6, PE_REG(%r13)
        andi.   %r0, %r3, 0xE1
        slwi    %r4, %r4, 1
        andi.   %r4, %r4, 0xFFEE
        or      %r0, %r0, %r4
        clrlwi  %r5, %r5, 24
        slwi    %r5, %r5, 4
        or      %r0, %r0, %r5
        sth     %r0, 0(%r6)
        blr

# r31 = the context, r30 = the token; the scratch context at r1 + 16
        func    GXTokenInterruptHandler, 0x8033CE80
        prologue 736
        stw     %r31, 732(%r1)
        stw     %r30, 728(%r1)
        mr      %r31, %r4
        lwz     %r5, PE_REG(%r13)
        lhz     %r30, 0xE(%r5)
        lwz     %r0, TOKEN_CB(%r13)
        cmplwi  %r0, 0
        beq     1f
        addi    %r3, %r1, 16
        call    OSClearContext
        addi    %r3, %r1, 16
        call    OSSetCurrentContext
        lwz     %r12, TOKEN_CB(%r13)
        clrrwi  %r12, %r12, 2
        mtlr    %r12
        mr      %r3, %r30
        blrl
        addi    %r3, %r1, 16
        call    OSClearContext
        mr      %r3, %r31
        call    OSSetCurrentContext
1:      lwz     %r5, PE_REG(%r13)
        lhz     %r0, 0xA(%r5)
        ori     %r0, %r0, 4
        sth     %r0, 0xA(%r5)
        lwz     %r0, 740(%r1)
        lwz     %r31, 732(%r1)
        lwz     %r30, 728(%r1)
        addi    %r1, %r1, 736
        mtlr    %r0
        blr

        func    GXSetDrawDoneCallback, 0x8033CF08
        prologue 24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, DRAW_DONE_CB(%r13)
        call    OSDisableInterrupts
        stw     %r30, DRAW_DONE_CB(%r13)
        call    OSRestoreInterrupts
        mr      %r3, %r31
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        func    GXFinishInterruptHandler, 0x8033CF4C
        prologue 736
        stw     %r31, 732(%r1)
        mr      %r31, %r4
        lwz     %r5, PE_REG(%r13)
        lhz     %r0, 0xA(%r5)
        ori     %r0, %r0, 8
        sth     %r0, 0xA(%r5)
        li      %r0, 1
        stb     %r0, DRAW_DONE(%r13)
        lwz     %r0, DRAW_DONE_CB(%r13)
        cmplwi  %r0, 0
        beq     1f
        addi    %r3, %r1, 16
        call    OSClearContext
        addi    %r3, %r1, 16
        call    OSSetCurrentContext
        lwz     %r12, DRAW_DONE_CB(%r13)
        clrrwi  %r12, %r12, 2
        mtlr    %r12
        blrl
        addi    %r3, %r1, 16
        call    OSClearContext
        mr      %r3, %r31
        call    OSSetCurrentContext
1:      addi    %r3, %r13, FINISH_QUEUE
        call    OSWakeupThread
        lwz     %r0, 740(%r1)
        lwz     %r31, 732(%r1)
        addi    %r1, %r1, 736
        mtlr    %r0
        blr

        func    __GXPEInit, 0x8033CFD0
        prologue 8
        li      %r3, 0x12
        setr    %r4, 0x8033CE80
        call    __OSSetInterruptHandler
        li      %r3, 0x13
        setr    %r4, 0x8033CF4C
        call    __OSSetInterruptHandler
        addi    %r3, %r13, FINISH_QUEUE
        call    OSInitThreadQueue
        li      %r3, 0x2000
        call    __OSUnmaskInterrupts
        li      %r3, 0x1000
        call    __OSUnmaskInterrupts
        lwz     %r5, PE_REG(%r13)
        lhz     %r0, 0xA(%r5)
        ori     %r0, %r0, 0xF
        sth     %r0, 0xA(%r5)
        epilogue 8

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

# --- framebuffer copies

# source and size words at `src` and `src` + 4 from r3-r6
        .macro  copy_src src
        lwz     %r7, GX(%r13)
        clrlwi  %r3, %r3, 16
        clrlwi  %r4, %r4, 16
        clrlwi  %r5, %r5, 16
        clrlwi  %r6, %r6, 16
        li      %r0, 0
        stw     %r0, \src(%r7)
        lwz     %r0, \src(%r7)
        rlwinm  %r0, %r0, 0, 0, 21
        or      %r0, %r0, %r3
        stw     %r0, \src(%r7)
        lwz     %r0, \src(%r7)
        rlwinm  %r0, %r0, 0, 22, 11
        slwi    %r8, %r4, 10
        or      %r0, %r0, %r8
        stw     %r0, \src(%r7)
        lwz     %r0, \src(%r7)
        clrlwi  %r0, %r0, 8
        oris    %r0, %r0, 0x4900
        stw     %r0, \src(%r7)
        li      %r0, 0
        stw     %r0, \src + 4(%r7)
        lwz     %r0, \src + 4(%r7)
        rlwinm  %r0, %r0, 0, 0, 21
        addi    %r8, %r5, -1
        or      %r0, %r0, %r8
        stw     %r0, \src + 4(%r7)
        lwz     %r0, \src + 4(%r7)
        rlwinm  %r0, %r0, 0, 22, 11
        slwi    %r8, %r6, 10
        addi    %r8, %r8, -0x400
        or      %r0, %r0, %r8
        stw     %r0, \src + 4(%r7)
        lwz     %r0, \src + 4(%r7)
        clrlwi  %r0, %r0, 8
        oris    %r0, %r0, 0x4A00
        stw     %r0, \src + 4(%r7)
        blr
        .endm

        func    GXSetDispCopySrc, 0x8033D408
        copy_src 0x1E0

        func    GXSetTexCopySrc, 0x8033D4C8
        copy_src 0x1F0

        func    GXSetDispCopyDst, 0x8033D588
        lwz     %r5, GX(%r13)
        li      %r0, 0
        stw     %r0, 0x1E8(%r5)
        lwz     %r0, 0x1E8(%r5)
        rlwinm  %r0, %r0, 0, 0, 21
        rlwinm  %r4, %r3, 28, 21, 31
        or      %r0, %r0, %r4
        stw     %r0, 0x1E8(%r5)
        lwz     %r0, 0x1E8(%r5)
        clrlwi  %r0, %r0, 8
        oris    %r0, %r0, 0x4D00
        stw     %r0, 0x1E8(%r5)
        blr

# r31 = the format, r30 = the half-scale flag
        func    GXSetTexCopyDst, 0x8033D5CC
        prologue 48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r31, %r5
        clrlwi  %r30, %r6, 24
        lwz     %r7, GX(%r13)
        li      %r0, 0
        stb     %r0, 0x200(%r7)
        cmplwi  %r31, 4
        blt     1f
        cmplwi  %r31, 38
        bne     2f
1:      lwz     %r0, 0x1FC(%r7)
        oris    %r0, %r0, 1
        ori     %r0, %r0, 0x8000
        stw     %r0, 0x1FC(%r7)
        b       3f
2:      lwz     %r0, 0x1FC(%r7)
        rlwinm  %r0, %r0, 0, 17, 14
        oris    %r0, %r0, 1
        stw     %r0, 0x1FC(%r7)
3:      rlwinm  %r0, %r31, 28, 31, 31
        stb     %r0, 0x200(%r7)
        clrlwi  %r8, %r31, 28
        cmplwi  %r31, 19
        bne     1f
        li      %r8, 11
1:      lwz     %r0, 0x1FC(%r7)
        rlwinm  %r0, %r0, 0, 29, 27
        rlwinm  %r8, %r8, 0, 28, 28
        or      %r0, %r0, %r8
        stw     %r0, 0x1FC(%r7)
        clrlwi  %r5, %r4, 16
        clrlwi  %r4, %r3, 16
        mr      %r3, %r31
        addi    %r6, %r1, 32
        addi    %r7, %r1, 28
        addi    %r8, %r1, 24
        call    __GetImageTileCount
        lwz     %r7, GX(%r13)
        li      %r0, 0
        stw     %r0, 0x1F8(%r7)
        lwz     %r3, 32(%r1)
        lwz     %r4, 24(%r1)
        mullw   %r3, %r3, %r4
        lwz     %r0, 0x1F8(%r7)
        rlwinm  %r0, %r0, 0, 0, 21
        or      %r0, %r0, %r3
        stw     %r0, 0x1F8(%r7)
        lwz     %r0, 0x1F8(%r7)
        clrlwi  %r0, %r0, 8
        oris    %r0, %r0, 0x4D00
        stw     %r0, 0x1F8(%r7)
        lwz     %r0, 0x1FC(%r7)
        rlwinm  %r0, %r0, 0, 23, 21
        slwi    %r3, %r30, 9
        or      %r0, %r0, %r3
        stw     %r0, 0x1FC(%r7)
        lwz     %r0, 0x1FC(%r7)
        rlwinm  %r0, %r0, 0, 28, 24
        rlwinm  %r3, %r31, 4, 25, 27
        or      %r0, %r0, %r3
        stw     %r0, 0x1FC(%r7)
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        func    GXSetDispCopyFrame2Field, 0x8033D73C
        lwz     %r5, GX(%r13)
        lwz     %r0, 0x1EC(%r5)
        rlwinm  %r0, %r0, 0, 20, 17
        slwi    %r3, %r3, 12
        or      %r0, %r0, %r3
        stw     %r0, 0x1EC(%r5)
        lwz     %r0, 0x1FC(%r5)
        rlwinm  %r0, %r0, 0, 20, 17
        stw     %r0, 0x1FC(%r5)
        blr

        .macro  clamp ctrl
        lwz     %r0, \ctrl(%r5)
        clrrwi  %r0, %r0, 1
        clrlwi  %r4, %r3, 31
        or      %r0, %r0, %r4
        stw     %r0, \ctrl(%r5)
        lwz     %r0, \ctrl(%r5)
        rlwinm  %r0, %r0, 0, 31, 29
        rlwinm  %r4, %r3, 0, 30, 30
        or      %r0, %r0, %r4
        stw     %r0, \ctrl(%r5)
        .endm

        func    GXSetCopyClamp, 0x8033D768
        lwz     %r5, GX(%r13)
        clamp   0x1EC
        clamp   0x1FC
        blr

# r31 = the vertical step; the constants at the end of the file
        func    GXSetDispCopyYScale, 0x8033D7E4
        prologue 40
        stw     %r31, 36(%r1)
        lfs     %f2, K_256(%r2)
        fdivs   %f1, %f2, %f1
        call    __cvt_fp2unsigned
        clrlwi  %r31, %r3, 23
        stw     %r31, 28(%r1)
        lis     %r0, 0x4330
        stw     %r0, 24(%r1)
        lfd     %f0, 24(%r1)
        lfd     %f3, K_BIAS(%r2)
        fsub    %f0, %f0, %f3
        lfs     %f2, K_256(%r2)
        fdivs   %f4, %f2, %f0
        oris    %r5, %r31, 0x4E00
        li      %r0, 0x61
        fifo_base %r12
        stb     %r0, -0x8000(%r12)
        stw     %r5, -0x8000(%r12)
        lwz     %r6, GX(%r13)
        li      %r0, 0
        sth     %r0, 2(%r6)
        lwz     %r0, 0x1EC(%r6)
        rlwinm  %r0, %r0, 0, 22, 20
        cmplwi  %r31, 256
        beq     1f
        ori     %r0, %r0, 0x400
1:      stw     %r0, 0x1EC(%r6)
        lwz     %r7, 0x1E4(%r6)
        rlwinm  %r7, %r7, 22, 22, 31
        addi    %r7, %r7, 1
        stw     %r7, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f0, 16(%r1)
        fsub    %f0, %f0, %f3
        fmuls   %f1, %f0, %f4
        call    __cvt_fp2unsigned
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        func    GXSetCopyClear, 0x8033D8A0
        fifo_base %r12
        li      %r0, 0x61
        lbz     %r5, 0(%r3)
        lbz     %r6, 3(%r3)
        slwi    %r6, %r6, 8
        add     %r6, %r6, %r5
        addis   %r6, %r6, 0x4F00
        stb     %r0, -0x8000(%r12)
        stw     %r6, -0x8000(%r12)
        lbz     %r5, 2(%r3)
        lbz     %r6, 1(%r3)
        slwi    %r6, %r6, 8
        add     %r6, %r6, %r5
        addis   %r6, %r6, 0x5000
        stb     %r0, -0x8000(%r12)
        stw     %r6, -0x8000(%r12)
        clrlwi  %r5, %r4, 8
        oris    %r5, %r5, 0x5100
        stb     %r0, -0x8000(%r12)
        stw     %r5, -0x8000(%r12)
        lwz     %r5, GX(%r13)
        li      %r0, 0
        sth     %r0, 2(%r5)
        blr

# the four sample words at r1 + 8; r7 = k, r8 = its word, r9 = its six
# bytes, r10 = j
        func    GXSetCopyFilter, 0x8033D908
        stwu    %r1, -80(%r1)
        clrlwi. %r3, %r3, 24
        beq     5f
        li      %r7, 0
1:      slwi    %r8, %r7, 2
        addi    %r8, %r8, 8
        add     %r8, %r8, %r1
        li      %r0, 0
        stw     %r0, 0(%r8)
        mulli   %r9, %r7, 6
        add     %r9, %r9, %r4
        li      %r10, 0
2:      lbzx    %r11, %r9, %r10
        slwi    %r12, %r10, 2
        li      %r0, 0xF
        slw     %r0, %r0, %r12
        lwz     %r3, 0(%r8)
        andc    %r3, %r3, %r0
        slw     %r11, %r11, %r12
        or      %r3, %r3, %r11
        stw     %r3, 0(%r8)
        addi    %r10, %r10, 1
        cmplwi  %r10, 6
        blt     2b
        lwz     %r3, 0(%r8)
        clrlwi  %r3, %r3, 8
        addi    %r0, %r7, 1
        slwi    %r0, %r0, 24
        or      %r3, %r3, %r0
        stw     %r3, 0(%r8)
        addi    %r7, %r7, 1
        cmplwi  %r7, 4
        blt     1b
        b       6f
5:      setr    %r0, 0x01666666
        stw     %r0, 8(%r1)
        setr    %r0, 0x02666666
        stw     %r0, 12(%r1)
        setr    %r0, 0x03666666
        stw     %r0, 16(%r1)
        setr    %r0, 0x04666666
        stw     %r0, 20(%r1)
6:      fifo_base %r12
        li      %r0, 0x61
        lwz     %r3, 8(%r1)
        stb     %r0, -0x8000(%r12)
        stw     %r3, -0x8000(%r12)
        lwz     %r3, 12(%r1)
        stb     %r0, -0x8000(%r12)
        stw     %r3, -0x8000(%r12)
        lwz     %r3, 16(%r1)
        stb     %r0, -0x8000(%r12)
        stw     %r3, -0x8000(%r12)
        lwz     %r3, 20(%r1)
        stb     %r0, -0x8000(%r12)
        stw     %r3, -0x8000(%r12)
        clrlwi. %r5, %r5, 24
        beq     7f
        lbz     %r3, 0(%r6)
        clrlwi  %r3, %r3, 26
        lbz     %r4, 1(%r6)
        rlwinm  %r4, %r4, 6, 20, 25
        or      %r3, %r3, %r4
        lbz     %r4, 2(%r6)
        rlwinm  %r4, %r4, 12, 14, 19
        or      %r3, %r3, %r4
        lbz     %r4, 3(%r6)
        slwi    %r4, %r4, 18
        or      %r3, %r3, %r4
        oris    %r3, %r3, 0x5300
        lbz     %r4, 4(%r6)
        clrlwi  %r4, %r4, 26
        lbz     %r5, 5(%r6)
        rlwinm  %r5, %r5, 6, 20, 25
        add     %r4, %r4, %r5
        lbz     %r5, 6(%r6)
        slwi    %r5, %r5, 12
        add     %r4, %r4, %r5
        addis   %r4, %r4, 0x5400
        b       8f
7:      setr    %r3, 0x53595000
        setr    %r4, 0x54000015
8:      stb     %r0, -0x8000(%r12)
        stw     %r3, -0x8000(%r12)
        stb     %r0, -0x8000(%r12)
        stw     %r4, -0x8000(%r12)
        lwz     %r5, GX(%r13)
        li      %r0, 0
        sth     %r0, 2(%r5)
        addi    %r1, %r1, 80
        blr

        func    GXSetDispCopyGamma, 0x8033DB30
        lwz     %r5, GX(%r13)
        lwz     %r0, 0x1EC(%r5)
        rlwinm  %r0, %r0, 0, 25, 22
        slwi    %r3, %r3, 7
        or      %r0, %r0, %r3
        stw     %r0, 0x1EC(%r5)
        blr

# BP word in `reg`, with r11 = 0x61 and r12 = the FIFO base
        .macro  send reg
        stb     %r11, -0x8000(%r12)
        stw     \reg, -0x8000(%r12)
        .endm
# step 1 of both copies: forced compare, no blending
        .macro  copy_clear_modes
        cmplwi  %r4, 0
        beq     1f
        lwz     %r6, 0x1D8(%r5)
        ori     %r6, %r6, 0xF
        send    %r6
        lwz     %r6, 0x1D0(%r5)
        rlwinm  %r6, %r6, 0, 0, 29
        send    %r6
1:
        .endm
        .macro  copy_restore_modes
        cmplwi  %r4, 0
        beq     1f
        lwz     %r6, 0x1D8(%r5)
        send    %r6
        lwz     %r6, 0x1D0(%r5)
        send    %r6
1:      cmplwi  %r8, 0
        beq     2f
        lwz     %r6, 0x1DC(%r5)
        send    %r6
2:      li      %r0, 0
        sth     %r0, 2(%r5)
        blr
        .endm
# source, size, stride at `src`, then the destination word
        .macro  copy_words src
        lwz     %r6, \src(%r5)
        send    %r6
        lwz     %r6, \src + 4(%r5)
        send    %r6
        lwz     %r6, \src + 8(%r5)
        send    %r6
        rlwinm  %r6, %r3, 27, 8, 31
        oris    %r6, %r6, 0x4B00
        send    %r6
        .endm

# r4 = K, r7 = P, r8 = P changed
        func    GXCopyDisp, 0x8033DB4C
        clrlwi  %r4, %r4, 24
        lwz     %r5, GX(%r13)
        fifo_base %r12
        li      %r11, 0x61
        copy_clear_modes
        lwz     %r7, 0x1DC(%r5)
        li      %r8, 0
        rlwinm. %r0, %r7, 0, 25, 25
        beq     2f
        cmplwi  %r4, 0
        bne     1f
        clrlwi  %r0, %r7, 29
        cmplwi  %r0, 3
        bne     2f
1:      rlwinm  %r6, %r7, 0, 26, 24
        send    %r6
        li      %r8, 1
2:      copy_words 0x1E0
        lwz     %r6, 0x1EC(%r5)
        rlwinm  %r6, %r6, 0, 21, 19
        slwi    %r0, %r4, 11
        or      %r6, %r6, %r0
        stw     %r6, 0x1EC(%r5)
        lwz     %r6, 0x1EC(%r5)
        ori     %r6, %r6, 0x4000
        stw     %r6, 0x1EC(%r5)
        lwz     %r6, 0x1EC(%r5)
        clrlwi  %r6, %r6, 8
        oris    %r6, %r6, 0x5200
        stw     %r6, 0x1EC(%r5)
        send    %r6
        copy_restore_modes

# r4 = K, r7 = P, r9 = Z, r10 = the P sent, r8 = P changed
        func    GXCopyTex, 0x8033DCBC
        clrlwi  %r4, %r4, 24
        lwz     %r5, GX(%r13)
        fifo_base %r12
        li      %r11, 0x61
        copy_clear_modes
        lwz     %r7, 0x1DC(%r5)
        lbz     %r9, 0x200(%r5)
        li      %r8, 0
        mr      %r10, %r7
        clrlwi  %r0, %r7, 29
        cmplwi  %r9, 0
        beq     1f
        cmplwi  %r0, 3
        beq     1f
        rlwinm  %r10, %r10, 0, 0, 28
        ori     %r10, %r10, 3
        li      %r8, 1
1:      rlwinm. %r6, %r7, 0, 25, 25
        beq     3f
        cmplwi  %r4, 0
        bne     2f
        cmplwi  %r0, 3
        beq     2f
        cmplwi  %r9, 0
        beq     3f
2:      rlwinm  %r10, %r10, 0, 26, 24
        li      %r8, 1
3:      cmplwi  %r8, 0
        beq     4f
        send    %r10
4:      copy_words 0x1F0
        lwz     %r6, 0x1FC(%r5)
        rlwinm  %r6, %r6, 0, 21, 19
        slwi    %r0, %r4, 11
        or      %r6, %r6, %r0
        stw     %r6, 0x1FC(%r5)
        lwz     %r6, 0x1FC(%r5)
        rlwinm  %r6, %r6, 0, 18, 16
        stw     %r6, 0x1FC(%r5)
        lwz     %r6, 0x1FC(%r5)
        clrlwi  %r6, %r6, 8
        oris    %r6, %r6, 0x5200
        stw     %r6, 0x1FC(%r5)
        send    %r6
        copy_restore_modes

        func    GXClearBoundingBox, 0x8033DE4C
        fifo_base %r12
        li      %r0, 0x61
        setr    %r3, 0x550003FF
        stb     %r0, -0x8000(%r12)
        stw     %r3, -0x8000(%r12)
        setr    %r3, 0x560003FF
        stb     %r0, -0x8000(%r12)
        stw     %r3, -0x8000(%r12)
        lwz     %r5, GX(%r13)
        li      %r0, 0
        sth     %r0, 2(%r5)
        blr

# --- light objects and colour channels

        func    GXInitLightAttn, 0x8033DE84
        stfs    %f1, 0x10(%r3)
        stfs    %f2, 0x14(%r3)
        stfs    %f3, 0x18(%r3)
        stfs    %f4, 0x1C(%r3)
        stfs    %f5, 0x20(%r3)
        stfs    %f6, 0x24(%r3)
        blr

# r31 = the light, r30 = the function; f31 = the cut-off. c in f1; f9 = 1,
# f10 = 1 - c, f11 = d; a0-a2 in f2-f4.
        func    GXInitLightSpot, 0x8033DEA0
        prologue 32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stfd    %f31, 16(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        fmr     %f31, %f1
        lfs     %f0, K_PI(%r2)
        fmuls   %f0, %f0, %f1
        lfs     %f2, K_180(%r2)
        fdivs   %f1, %f0, %f2
        call    cosf
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f31, %f0
        cror    2, 0, 2
        beq     1f
        lfs     %f0, K_90(%r2)
        fcmpo   %cr0, %f31, %f0
        ble     2f
1:      li      %r30, 0
2:      lfs     %f9, K_ONE(%r2)
        fsubs   %f10, %f9, %f1
        fmuls   %f11, %f10, %f10
        cmpwi   %r30, 1
        beq     11f
        cmpwi   %r30, 2
        beq     12f
        cmpwi   %r30, 3
        beq     13f
        cmpwi   %r30, 4
        beq     14f
        cmpwi   %r30, 5
        beq     15f
        cmpwi   %r30, 6
        beq     16f
        fmr     %f2, %f9
        lfs     %f3, K_ZERO(%r2)
        fmr     %f4, %f3
        b       20f
11:     lfs     %f0, K_M1000(%r2)
        fmuls   %f2, %f0, %f1
        lfs     %f3, K_1000(%r2)
        lfs     %f4, K_ZERO(%r2)
        b       20f
12:     fneg    %f5, %f1
        fdivs   %f2, %f5, %f10
        fdivs   %f3, %f9, %f10
        lfs     %f4, K_ZERO(%r2)
        b       20f
13:     lfs     %f2, K_ZERO(%r2)
        fneg    %f5, %f1
        fdivs   %f3, %f5, %f10
        fdivs   %f4, %f9, %f10
        b       20f
14:     lfs     %f0, K_TWO(%r2)
        fsubs   %f5, %f1, %f0
        fmuls   %f5, %f1, %f5
        fdivs   %f2, %f5, %f11
        fdivs   %f3, %f0, %f11
        lfs     %f0, K_M1(%r2)
        fdivs   %f4, %f0, %f11
        b       20f
15:     lfs     %f0, K_M4(%r2)
        fmuls   %f5, %f0, %f1
        fdivs   %f2, %f5, %f11
        fadds   %f6, %f9, %f1
        lfs     %f5, K_4(%r2)
        fmuls   %f6, %f5, %f6
        fdivs   %f3, %f6, %f11
        fdivs   %f4, %f0, %f11
        b       20f
16:     lfs     %f0, K_TWO(%r2)
        fmuls   %f5, %f0, %f1
        fmuls   %f5, %f5, %f1
        fdivs   %f5, %f5, %f11
        fsubs   %f2, %f9, %f5
        lfs     %f0, K_4(%r2)
        fmuls   %f6, %f0, %f1
        fdivs   %f3, %f6, %f11
        lfs     %f0, K_M2(%r2)
        fdivs   %f4, %f0, %f11
20:     stfs    %f2, 0x10(%r31)
        stfs    %f3, 0x14(%r31)
        stfs    %f4, 0x18(%r31)
        lwz     %r0, 36(%r1)
        lfd     %f31, 16(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

# f1 = D, f2 = B; f5 = 1 - B, f6 = B D, f7 = D (B D); k1, k2 in f3, f4
        func    GXInitLightDistAttn, 0x8033E020
        lfs     %f0, K_ONE(%r2)
        fcmpo   %cr0, %f2, %f0
        cror    2, 1, 2
        beq     1f
        lfs     %f8, K_ZERO(%r2)
        fcmpo   %cr0, %f2, %f8
        cror    2, 0, 2
        beq     1f
        fcmpo   %cr0, %f1, %f8
        bge     2f
1:      li      %r4, 0
2:      fsubs   %f5, %f0, %f2
        fmuls   %f6, %f2, %f1
        fmuls   %f7, %f1, %f6
        lfs     %f3, K_ZERO(%r2)
        fmr     %f4, %f3
        cmpwi   %r4, 1
        beq     11f
        cmpwi   %r4, 2
        beq     12f
        cmpwi   %r4, 3
        beq     13f
        b       20f
11:     fdivs   %f3, %f5, %f6
        b       20f
12:     lfs     %f8, K_HALF(%r2)
        fmuls   %f9, %f8, %f5
        fdivs   %f3, %f9, %f6
        fmuls   %f9, %f8, %f5
        fdivs   %f4, %f9, %f7
        b       20f
13:     fdivs   %f4, %f5, %f7
20:     stfs    %f0, 0x1C(%r3)
        stfs    %f3, 0x20(%r3)
        stfs    %f4, 0x24(%r3)
        blr

        func    GXInitLightPos, 0x8033E0F0
        stfs    %f1, 0x28(%r3)
        stfs    %f2, 0x2C(%r3)
        stfs    %f3, 0x30(%r3)
        blr

        func    GXInitLightDir, 0x8033E100
        fneg    %f1, %f1
        fneg    %f2, %f2
        fneg    %f3, %f3
        stfs    %f1, 0x34(%r3)
        stfs    %f2, 0x38(%r3)
        stfs    %f3, 0x3C(%r3)
        blr

        func    GXInitLightColor, 0x8033E11C
        lbz     %r5, 0(%r4)
        lbz     %r6, 1(%r4)
        lbz     %r7, 2(%r4)
        lbz     %r8, 3(%r4)
        slwi    %r5, %r5, 24
        rlwimi  %r5, %r6, 16, 8, 15
        rlwimi  %r5, %r7, 8, 16, 23
        or      %r5, %r5, %r8
        stw     %r5, 0x0C(%r3)
        blr

# r12 = the FIFO base, r0 scratch
        .macro  xf_head
        fifo_base %r12
        li      %r0, 0x10
        stb     %r0, -0x8000(%r12)
        .endm

        func    GXLoadLightObjImm, 0x8033E144
        li      %r5, 0
        cmplwi  %r4, 0x80
        bgt     1f
        addi    %r6, %r4, -1
        and.    %r6, %r6, %r4
        bne     1f
        cmplwi  %r4, 0
        beq     1f
        cntlzw  %r5, %r4
        subfic  %r5, %r5, 31
1:      slwi    %r5, %r5, 4
        addi    %r5, %r5, 0x600
        oris    %r5, %r5, 0xF
        xf_head
        stw     %r5, -0x8000(%r12)
        li      %r0, 0
        stw     %r0, -0x8000(%r12)
        stw     %r0, -0x8000(%r12)
        stw     %r0, -0x8000(%r12)
        lwz     %r0, 0x0C(%r3)
        stw     %r0, -0x8000(%r12)
        .irp    off, 0x10, 0x14, 0x18, 0x1C, 0x20, 0x24, 0x28, 0x2C, 0x30, 0x34, 0x38, 0x3C
        lfs     %f0, \off(%r3)
        stfs    %f0, -0x8000(%r12)
        .endr
        lwz     %r5, GX(%r13)
        li      %r0, 1
        sth     %r0, 2(%r5)
        blr

# r3 = the channel id, r4 = the colour; the word into r7, i in r8
        .macro  chan_colour shadow, reg
        cmplwi  %r3, 5
        bgt     9f
        clrlwi  %r8, %r3, 31
        lwz     %r5, GX(%r13)
        slwi    %r9, %r8, 2
        add     %r9, %r9, %r5
        lwz     %r6, \shadow(%r9)
        lwz     %r7, 0(%r4)
        cmplwi  %r3, 2
        blt     1f
        cmplwi  %r3, 4
        bge     3f
        rlwimi  %r7, %r6, 0, 0, 23
        b       3f
1:      rlwimi  %r7, %r6, 0, 24, 31
3:      xf_head
        addi    %r0, %r8, \reg
        stw     %r0, -0x8000(%r12)
        stw     %r7, -0x8000(%r12)
        li      %r0, 1
        sth     %r0, 2(%r5)
        stw     %r7, \shadow(%r9)
9:      blr
        .endm

        func    GXSetChanAmbColor, 0x8033E28C
        chan_colour 0xA8, 0x100A

        func    GXSetChanMatColor, 0x8033E3F4
        chan_colour 0xB0, 0x100C

        func    GXSetNumChans, 0x8033E55C
        clrlwi  %r3, %r3, 24
        lwz     %r5, GX(%r13)
        lwz     %r0, 0x204(%r5)
        rlwinm  %r0, %r0, 0, 28, 24
        slwi    %r6, %r3, 4
        or      %r0, %r0, %r6
        stw     %r0, 0x204(%r5)
        xf_head
        li      %r0, 0x1009
        stw     %r0, -0x8000(%r12)
        stw     %r3, -0x8000(%r12)
        lwz     %r0, 0x4F0(%r5)
        ori     %r0, %r0, 4
        stw     %r0, 0x4F0(%r5)
        blr

# the word in r10, the register in r11
        func    GXSetChanCtrl, 0x8033E5A8
        stwu    %r1, -56(%r1)
        addi    %r11, %r3, 0x100E
        cmpwi   %r3, 4
        bne     1f
        li      %r11, 0x100E
1:      cmpwi   %r3, 5
        bne     2f
        li      %r11, 0x100F
2:      clrlwi  %r4, %r4, 24
        li      %r10, 0
        rlwinm  %r10, %r10, 0, 31, 29
        slwi    %r4, %r4, 1
        or      %r10, %r10, %r4
        clrrwi  %r10, %r10, 1
        or      %r10, %r10, %r6
        rlwinm  %r10, %r10, 0, 26, 24
        slwi    %r5, %r5, 6
        or      %r10, %r10, %r5
        rlwinm  %r10, %r10, 0, 30, 25
        rlwinm  %r0, %r7, 2, 26, 29
        or      %r10, %r10, %r0
        rlwinm  %r10, %r10, 0, 21, 16
        rlwinm  %r0, %r7, 7, 17, 20
        or      %r10, %r10, %r0
        rlwinm  %r10, %r10, 0, 25, 22
        cmpwi   %r9, 0
        beq     3f
        slwi    %r0, %r8, 7
        or      %r10, %r10, %r0
3:      rlwinm  %r10, %r10, 0, 23, 21
        cmpwi   %r9, 2
        beq     4f
        ori     %r10, %r10, 0x200
4:      rlwinm  %r10, %r10, 0, 22, 20
        cmpwi   %r9, 0
        beq     5f
        ori     %r10, %r10, 0x400
5:      xf_head
        stw     %r11, -0x8000(%r12)
        stw     %r10, -0x8000(%r12)
        lwz     %r5, GX(%r13)
        li      %r0, 1
        sth     %r0, 2(%r5)
        cmpwi   %r3, 4
        li      %r11, 0x1010
        beq     6f
        cmpwi   %r3, 5
        li      %r11, 0x1011
        bne     7f
6:      xf_head
        stw     %r11, -0x8000(%r12)
        stw     %r10, -0x8000(%r12)
7:      addi    %r1, %r1, 56
        blr

# --- texture unit

# r9 := the x shift, r10 := the y shift of the format in r3 (the table
# behind GXGetTexBufferSize; r11 used)
        .macro  tile_shifts
        li      %r9, 0
        li      %r10, 0
        cmplwi  %r3, 0x3F
        bgt     1f
        lis     %r11, .Ltile_codes@ha
        addi    %r11, %r11, .Ltile_codes@l
        lbzx    %r11, %r11, %r3
        cmpwi   %r11, 1
        li      %r9, 3
        li      %r10, 3
        beq     1f
        li      %r10, 2
        cmpwi   %r11, 2
        beq     1f
        li      %r9, 2
        cmpwi   %r11, 3
        beq     1f
        li      %r9, 0
        li      %r10, 0
1:
        .endm
# out := (v + 2^shift - 1) >> shift
        .macro  tiles out, v, shift
        li      %r0, 1
        slw     %r0, %r0, \shift
        add     \out, \v, %r0
        addi    \out, \out, -1
        srw     \out, \out, \shift
        .endm

# r3 width, r4 height, r5 format, r6 mipmap, r7 max LOD; the sum in r12
        func    GXGetTexBufferSize, 0x8033E78C
        stwu    %r1, -40(%r1)
        clrlwi  %r8, %r3, 16
        clrlwi  %r4, %r4, 16
        clrlwi  %r6, %r6, 24
        clrlwi  %r7, %r7, 24
        mr      %r3, %r5
        tile_shifts
        li      %r5, 5
        cmpwi   %r3, 6
        beq     1f
        cmpwi   %r3, 0x16
        bne     2f
1:      li      %r5, 6
2:      li      %r12, 0
        cmpwi   %r6, 1
        bne     5f
        li      %r6, 0
3:      cmplw   %r6, %r7
        bge     6f
        tiles   %r3, %r8, %r9
        tiles   %r11, %r4, %r10
        mullw   %r3, %r3, %r11
        slw     %r3, %r3, %r5
        add     %r12, %r12, %r3
        cmplwi  %r8, 1
        bne     4f
        cmplwi  %r4, 1
        beq     6f
4:      srwi    %r8, %r8, 1
        srwi    %r4, %r4, 1
        cmplwi  %r8, 0
        bne     7f
        li      %r8, 1
7:      cmplwi  %r4, 0
        bne     8f
        li      %r4, 1
8:      addi    %r6, %r6, 1
        b       3b
5:      tiles   %r3, %r8, %r9
        tiles   %r11, %r4, %r10
        mullw   %r3, %r3, %r11
        slw     %r12, %r3, %r5
6:      mr      %r3, %r12
        addi    %r1, %r1, 40
        blr

        func    __GetImageTileCount, 0x8033E8E8
        stwu    %r1, -16(%r1)
        clrlwi  %r4, %r4, 16
        clrlwi  %r5, %r5, 16
        tile_shifts
        cmplwi  %r4, 0
        bne     1f
        li      %r4, 1
1:      cmplwi  %r5, 0
        bne     2f
        li      %r5, 1
2:      tiles   %r11, %r4, %r9
        stw     %r11, 0(%r6)
        tiles   %r11, %r5, %r10
        stw     %r11, 0(%r7)
        li      %r11, 1
        cmpwi   %r3, 6
        beq     3f
        cmpwi   %r3, 0x16
        bne     4f
3:      li      %r11, 2
4:      stw     %r11, 0(%r8)
        addi    %r1, %r1, 16
        blr

# word at `offset` of the object in r31 := (word & ~mask) | reg << shift
        .macro  obj_field offset, mb, me, reg, shift
        lwz     %r0, \offset(%r31)
        rlwinm  %r0, %r0, 0, (\me + 1) & 31, (\mb - 1) & 31
        slwi    %r12, \reg, \shift
        or      %r0, %r0, %r12
        stw     %r0, \offset(%r31)
        .endm

# r31 obj, r30 image, r29 width, r28 height, r27 format, r26 wrap S,
# r25 wrap T, r24 mipmap
        func    GXInitTexObj, 0x8033E9B0
        prologue 96
        stmw    %r24, 56(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        clrlwi  %r29, %r5, 16
        clrlwi  %r28, %r6, 16
        mr      %r27, %r7
        mr      %r26, %r8
        mr      %r25, %r9
        clrlwi  %r24, %r10, 24
        li      %r4, 0
        li      %r5, 32
        call    memset
        obj_field 0x00, 30, 31, %r26, 0
        obj_field 0x00, 28, 29, %r25, 2
        lwz     %r0, 0(%r31)
        ori     %r0, %r0, 0x10
        stw     %r0, 0(%r31)
        cmpwi   %r24, 0
        beq     3f
        lbz     %r0, 0x1F(%r31)
        ori     %r0, %r0, 1
        stb     %r0, 0x1F(%r31)
        li      %r3, 6
        addi    %r0, %r27, -8
        cmplwi  %r0, 2
        bgt     1f
        li      %r3, 5
1:      obj_field 0x00, 24, 26, %r3, 5
        cmplw   %r29, %r28
        ble     2f
        cntlzw  %r3, %r29
        subfic  %r3, %r3, 31
        b       4f
2:      cntlzw  %r3, %r28
        subfic  %r3, %r3, 31
4:      stw     %r3, 52(%r1)
        lis     %r0, 0x4330
        stw     %r0, 48(%r1)
        lfd     %f0, 48(%r1)
        lfd     %f1, K_BIAS(%r2)
        fsubs   %f0, %f0, %f1
        lfs     %f1, K_16(%r2)
        fmuls   %f0, %f1, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 40(%r1)
        lwz     %r3, 44(%r1)
        clrlwi  %r3, %r3, 24
        obj_field 0x04, 16, 23, %r3, 8
        b       5f
3:      li      %r3, 4
        obj_field 0x00, 24, 26, %r3, 5
5:      stw     %r27, 0x14(%r31)
        addi    %r3, %r29, -1
        obj_field 0x08, 22, 31, %r3, 0
        addi    %r3, %r28, -1
        obj_field 0x08, 12, 21, %r3, 10
        lwz     %r0, 8(%r31)
        rlwinm  %r0, %r0, 0, 12, 7
        rlwimi  %r0, %r27, 20, 8, 11
        stw     %r0, 8(%r31)
        srwi    %r3, %r30, 5
        clrlwi  %r3, %r3, 7
        obj_field 0x0C, 11, 31, %r3, 0
        clrlwi  %r4, %r27, 28
        li      %r3, 2
        li      %r9, 2
        li      %r10, 2
        cmpwi   %r4, 0
        beq     6f
        cmpwi   %r4, 8
        beq     6f
        cmpwi   %r4, 1
        beq     7f
        cmpwi   %r4, 2
        beq     7f
        cmpwi   %r4, 9
        beq     7f
        cmpwi   %r4, 6
        beq     8f
        cmpwi   %r4, 14
        bne     9f
        li      %r3, 0
        li      %r9, 3
        li      %r10, 3
        b       9f
6:      li      %r3, 1
        li      %r9, 3
        li      %r10, 3
        b       9f
7:      li      %r9, 3
        b       9f
8:      li      %r3, 3
9:      stb     %r3, 0x1E(%r31)
        tiles   %r3, %r29, %r9
        tiles   %r4, %r28, %r10
        mullw   %r3, %r3, %r4
        clrlwi  %r3, %r3, 17
        sth     %r3, 0x1C(%r31)
        lbz     %r0, 0x1F(%r31)
        ori     %r0, %r0, 2
        stb     %r0, 0x1F(%r31)
        lmw     %r24, 56(%r1)
        lwz     %r0, 100(%r1)
        addi    %r1, %r1, 96
        mtlr    %r0
        blr

# r31 obj
        func    GXInitTexObjCI, 0x8033EC24
        prologue 48
        stw     %r31, 44(%r1)
        mr      %r31, %r3
        bl      GXInitTexObj
        lbz     %r0, 0x1F(%r31)
        rlwinm  %r0, %r0, 0, 31, 29
        stb     %r0, 0x1F(%r31)
        lwz     %r0, 56(%r1)
        stw     %r0, 0x18(%r31)
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

# the byte of fctiwz(16 or 32 x `freg`) into `out`, through r1 + 8
        .macro  lod_byte out, freg, factor
        lfs     %f0, \factor(%r2)
        fmuls   %f0, %f0, \freg
        fctiwz  %f0, %f0
        stfd    %f0, 8(%r1)
        lwz     \out, 12(%r1)
        clrlwi  \out, \out, 24
        .endm
# freg clamped to [lo, hi] (NaN passes)
        .macro  lod_clamp freg, lo, hi
        lfs     %f0, \lo(%r2)
        fcmpo   %cr0, \freg, %f0
        bge     1f
        fmr     \freg, %f0
1:      lfs     %f0, \hi(%r2)
        fcmpo   %cr0, \freg, %f0
        ble     2f
        fmr     \freg, %f0
2:
        .endm

        .macro  obj_field_r3 offset, mb, me, reg, shift
        lwz     %r0, \offset(%r3)
        rlwinm  %r0, %r0, 0, (\me + 1) & 31, (\mb - 1) & 31
        slwi    %r12, \reg, \shift
        or      %r0, %r0, %r12
        stw     %r0, \offset(%r3)
        .endm

        func    GXInitTexObjLOD, 0x8033EC6C
        stwu    %r1, -56(%r1)
        lfs     %f0, K_M4(%r2)
        fcmpo   %cr0, %f3, %f0
        bge     1f
        fmr     %f3, %f0
        b       2f
1:      lfs     %f0, K_4(%r2)
        fcmpo   %cr0, %f3, %f0
        cror    2, 1, 2
        bne     2f
        lfs     %f3, K_399(%r2)
2:      lod_byte %r9, %f3, K_32
        obj_field_r3 0x00, 15, 22, %r9, 9
        xori    %r9, %r5, 1
        cntlzw  %r9, %r9
        srwi    %r9, %r9, 5
        obj_field_r3 0x00, 27, 27, %r9, 4
        setr    %r9, 0x804D2BF8
        lbzx    %r9, %r9, %r4
        obj_field_r3 0x00, 24, 26, %r9, 5
        clrlwi  %r9, %r7, 24
        cntlzw  %r9, %r9
        srwi    %r9, %r9, 5
        obj_field_r3 0x00, 23, 23, %r9, 8
        lwz     %r0, 0(%r3)
        rlwinm  %r0, %r0, 0, 15, 12
        stw     %r0, 0(%r3)
        obj_field_r3 0x00, 11, 12, %r8, 19
        clrlwi  %r9, %r6, 24
        obj_field_r3 0x00, 10, 10, %r9, 21
        lod_clamp %f1, K_ZERO, K_10
        lod_clamp %f2, K_ZERO, K_10
        lod_byte %r9, %f1, K_16
        lod_byte %r10, %f2, K_16
        obj_field_r3 0x04, 24, 31, %r9, 0
        obj_field_r3 0x04, 16, 23, %r10, 8
        addi    %r1, %r1, 56
        blr

        func    GXGetTexObjWidth, 0x8033EE00
        lwz     %r3, 8(%r3)
        clrlwi  %r3, %r3, 22
        addi    %r3, %r3, 1
        blr

        func    GXGetTexObjHeight, 0x8033EE10
        lwz     %r3, 8(%r3)
        rlwinm  %r3, %r3, 22, 22, 31
        addi    %r3, %r3, 1
        blr

        func    GXGetTexObjFmt, 0x8033EE20
        lwz     %r3, 0x14(%r3)
        blr

# the top byte of the word at `offset`(base) := the table byte for map r30
        .macro  retag base, offset, table
        setr    %r9, \table
        lbzx    %r9, %r9, %r30
        lwz     %r0, \offset(\base)
        rlwimi  %r0, %r9, 24, 0, 7
        stw     %r0, \offset(\base)
        .endm
        .macro  tex_send_ready base, offset
        lwz     %r9, \offset(\base)
        stb     %r0, -0x8000(%r12)
        stw     %r9, -0x8000(%r12)
        .endm
        .macro  tex_send base, offset
        lwz     %r9, \offset(\base)
        li      %r0, 0x61
        fifo_base %r12
        stb     %r0, -0x8000(%r12)
        stw     %r9, -0x8000(%r12)
        .endm

# r31 obj, r29 region, r30 map
        func    GXLoadTexObjPreLoaded, 0x8033EE28
        prologue 40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r31, %r3
        mr      %r29, %r4
        mr      %r30, %r5
        retag   %r31, 0, 0x804D2BC0
        retag   %r31, 4, 0x804D2BC8
        retag   %r31, 8, 0x804D2BD0
        retag   %r29, 0, 0x804D2BD8
        retag   %r29, 4, 0x804D2BE0
        retag   %r31, 12, 0x804D2BE8
        li      %r0, 0x61
        fifo_base %r12
        .irp    w, "%r31, 0", "%r31, 4", "%r31, 8", "%r29, 0", "%r29, 4", "%r31, 12"
        tex_send_ready \w
        .endr
        lbz     %r0, 0x1F(%r31)
        andi.   %r0, %r0, 2
        bne     1f
        lwz     %r3, 0x18(%r31)
        lwz     %r12, GX(%r13)
        lwz     %r12, 0x414(%r12)
        clrrwi  %r12, %r12, 2
        mtlr    %r12
        blrl
        retag   %r3, 4, 0x804D2BF0
        tex_send %r3, 4
1:      lwz     %r5, GX(%r13)
        slwi    %r6, %r30, 2
        add     %r6, %r5, %r6
        lwz     %r0, 8(%r31)
        stw     %r0, 0x45C(%r6)
        lwz     %r0, 0(%r31)
        stw     %r0, 0x47C(%r6)
        lwz     %r0, 0x4F0(%r5)
        ori     %r0, %r0, 1
        stw     %r0, 0x4F0(%r5)
        li      %r0, 0
        sth     %r0, 2(%r5)
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        func    GXLoadTexObj, 0x8033EFD0
        prologue 24
        stw     %r3, 8(%r1)
        stw     %r4, 12(%r1)
        lwz     %r12, GX(%r13)
        lwz     %r12, 0x410(%r12)
        clrrwi  %r12, %r12, 2
        mtlr    %r12
        blrl
        mr      %r4, %r3
        lwz     %r3, 8(%r1)
        lwz     %r5, 12(%r1)
        bl      GXLoadTexObjPreLoaded
        epilogue 24

        func    GXInitTlutObj, 0x8033F024
        li      %r0, 0
        stw     %r0, 0(%r3)
        slwi    %r0, %r5, 10
        stw     %r0, 0(%r3)
        lwz     %r0, 4(%r3)
        rlwinm  %r0, %r0, 0, 0, 10
        srwi    %r4, %r4, 5
        clrlwi  %r4, %r4, 7
        or      %r0, %r0, %r4
        stw     %r0, 4(%r3)
        lwz     %r0, 4(%r3)
        clrlwi  %r0, %r0, 8
        oris    %r0, %r0, 0x6400
        stw     %r0, 4(%r3)
        sth     %r6, 8(%r3)
        blr

# r31 tlut, r30 region
        func    GXLoadTlut, 0x8033F06C
        prologue 32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        mr      %r3, %r4
        lwz     %r12, GX(%r13)
        lwz     %r12, 0x414(%r12)
        clrrwi  %r12, %r12, 2
        mtlr    %r12
        blrl
        mr      %r30, %r3
        call    __GXFlushTextureState
        li      %r0, 0x61
        fifo_base %r12
        tex_send_ready %r31, 4
        tex_send_ready %r30, 0
        call    __GXFlushTextureState
        lwz     %r0, 0(%r31)
        lwz     %r4, 0(%r30)
        rlwimi  %r0, %r4, 0, 22, 31
        stw     %r0, 0(%r31)
        lwz     %r0, 0(%r31)
        stw     %r0, 4(%r30)
        lwz     %r0, 4(%r31)
        stw     %r0, 8(%r30)
        lwz     %r0, 8(%r31)
        stw     %r0, 12(%r30)
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

# size code of `size` into r10 (left alone for other sizes)
        .macro  size_code size, three
        cmplwi  \size, 0
        bne     1f
        li      %r10, 3
        b       4f
1:      cmplwi  \size, 1
        bne     2f
        li      %r10, 4
        b       4f
2:      cmplwi  \size, 2
        bne     3f
        li      %r10, 5
        b       4f
3:
        .if     \three
        cmplwi  \size, 3
        bne     4f
        li      %r10, 0
        .endif
4:
        .endm

        func    GXInitTexCacheRegion, 0x8033F108
        size_code %r6, 0
        li      %r0, 0
        stw     %r0, 0(%r3)
        lwz     %r0, 0(%r3)
        rlwinm  %r0, %r0, 0, 0, 16
        srwi    %r9, %r5, 5
        or      %r0, %r0, %r9
        stw     %r0, 0(%r3)
        lwz     %r0, 0(%r3)
        rlwinm  %r0, %r0, 0, 17, 13
        slwi    %r9, %r10, 15
        or      %r0, %r0, %r9
        stw     %r0, 0(%r3)
        lwz     %r0, 0(%r3)
        rlwinm  %r0, %r0, 0, 14, 10
        slwi    %r9, %r10, 18
        or      %r0, %r0, %r9
        stw     %r0, 0(%r3)
        lwz     %r0, 0(%r3)
        rlwinm  %r0, %r0, 0, 11, 9
        stw     %r0, 0(%r3)
        size_code %r8, 1
        li      %r0, 0
        stw     %r0, 4(%r3)
        lwz     %r0, 4(%r3)
        rlwinm  %r0, %r0, 0, 0, 16
        srwi    %r9, %r7, 5
        or      %r0, %r0, %r9
        stw     %r0, 4(%r3)
        lwz     %r0, 4(%r3)
        rlwinm  %r0, %r0, 0, 17, 13
        slwi    %r9, %r10, 15
        or      %r0, %r0, %r9
        stw     %r0, 4(%r3)
        lwz     %r0, 4(%r3)
        rlwinm  %r0, %r0, 0, 14, 10
        slwi    %r9, %r10, 18
        or      %r0, %r0, %r9
        stw     %r0, 4(%r3)
        stb     %r4, 0x0C(%r3)
        li      %r0, 1
        stb     %r0, 0x0D(%r3)
        blr

        func    GXInitTlutRegion, 0x8033F228
        li      %r0, 0
        stw     %r0, 0(%r3)
        lwz     %r0, 0(%r3)
        rlwinm  %r0, %r0, 0, 0, 21
        addis   %r4, %r4, -8
        srwi    %r4, %r4, 9
        or      %r0, %r0, %r4
        stw     %r0, 0(%r3)
        lwz     %r0, 0(%r3)
        rlwinm  %r0, %r0, 0, 22, 10
        slwi    %r5, %r5, 10
        or      %r0, %r0, %r5
        stw     %r0, 0(%r3)
        lwz     %r0, 0(%r3)
        clrlwi  %r0, %r0, 8
        oris    %r0, %r0, 0x6500
        stw     %r0, 0(%r3)
        blr

        func    GXInvalidateTexAll, 0x8033F270
        prologue 8
        call    __GXFlushTextureState
        setr    %r4, 0x66001000
        li      %r0, 0x61
        fifo_base %r12
        stb     %r0, -0x8000(%r12)
        stw     %r4, -0x8000(%r12)
        addi    %r4, %r4, 0x100
        stb     %r0, -0x8000(%r12)
        stw     %r4, -0x8000(%r12)
        call    __GXFlushTextureState
        epilogue 8

        .macro  swap_callback offset
        lwz     %r5, GX(%r13)
        lwz     %r0, \offset(%r5)
        stw     %r3, \offset(%r5)
        mr      %r3, %r0
        blr
        .endm

        func    GXSetTexRegionCallback, 0x8033F2B8
        swap_callback 0x410

        func    GXSetTlutRegionCallback, 0x8033F2CC
        swap_callback 0x414

# r3 map, r4 coordinate
        func    __SetSURegs, 0x8033F2E0
        lwz     %r5, GX(%r13)
        slwi    %r6, %r3, 2
        add     %r6, %r5, %r6
        lwz     %r7, 0x45C(%r6)
        lwz     %r8, 0x47C(%r6)
        slwi    %r6, %r4, 2
        add     %r6, %r5, %r6
        lwz     %r0, 0xB8(%r6)
        rlwinm  %r0, %r0, 0, 0, 15
        clrlwi  %r9, %r7, 22
        or      %r0, %r0, %r9
        stw     %r0, 0xB8(%r6)
        lwz     %r0, 0xD8(%r6)
        rlwinm  %r0, %r0, 0, 0, 15
        rlwinm  %r9, %r7, 22, 22, 31
        or      %r0, %r0, %r9
        stw     %r0, 0xD8(%r6)
        clrlwi  %r9, %r8, 30
        xori    %r9, %r9, 1
        cntlzw  %r9, %r9
        srwi    %r9, %r9, 5
        lwz     %r0, 0xB8(%r6)
        rlwimi  %r0, %r9, 16, 15, 15
        stw     %r0, 0xB8(%r6)
        rlwinm  %r9, %r8, 30, 30, 31
        xori    %r9, %r9, 1
        cntlzw  %r9, %r9
        srwi    %r9, %r9, 5
        lwz     %r0, 0xD8(%r6)
        rlwimi  %r0, %r9, 16, 15, 15
        stw     %r0, 0xD8(%r6)
        fifo_base %r12
        li      %r0, 0x61
        lwz     %r9, 0xB8(%r6)
        stb     %r0, -0x8000(%r12)
        stw     %r9, -0x8000(%r12)
        lwz     %r9, 0xD8(%r6)
        stb     %r0, -0x8000(%r12)
        stw     %r9, -0x8000(%r12)
        li      %r0, 0
        sth     %r0, 2(%r5)
        blr

# r31 = i or s, r30 = the count, r29 = the map, r28 = the coordinate
        func    __GXSetSUTexRegs, 0x8033F3AC
        prologue 40
        stmw    %r27, 20(%r1)
        lwz     %r5, GX(%r13)
        lwz     %r0, 0x4DC(%r5)
        cmpwi   %r0, 0xFF
        beq     9f
        lwz     %r0, 0x204(%r5)
        rlwinm  %r27, %r0, 22, 28, 31
        addi    %r27, %r27, 1
        rlwinm  %r30, %r0, 16, 29, 31
        li      %r31, 0
1:      cmpw    %r31, %r30
        bge     4f
        cmpwi   %r31, 4
        bge     2f
        lwz     %r5, GX(%r13)
        lwz     %r0, 0x120(%r5)
        mulli   %r6, %r31, 6
        srw     %r29, %r0, %r6
        clrlwi  %r29, %r29, 29
        addi    %r6, %r6, 3
        srw     %r28, %r0, %r6
        clrlwi  %r28, %r28, 29
2:      lwz     %r5, GX(%r13)
        lwz     %r0, 0x4DC(%r5)
        srw     %r0, %r0, %r28
        andi.   %r0, %r0, 1
        bne     3f
        mr      %r3, %r29
        mr      %r4, %r28
        bl      __SetSURegs
3:      addi    %r31, %r31, 1
        b       1b
4:      li      %r31, 0
5:      cmpw    %r31, %r27
        bge     9f
        lwz     %r5, GX(%r13)
        slwi    %r6, %r31, 2
        add     %r6, %r5, %r6
        lwz     %r29, 0x49C(%r6)
        rlwinm  %r29, %r29, 0, 24, 22
        srwi    %r6, %r31, 1
        slwi    %r6, %r6, 2
        add     %r6, %r5, %r6
        lwz     %r0, 0x100(%r6)
        andi.   %r7, %r31, 1
        bne     6f
        rlwinm  %r28, %r0, 29, 29, 31
        b       7f
6:      rlwinm  %r28, %r0, 17, 29, 31
7:      cmpwi   %r29, 0xFF
        beq     8f
        lwz     %r5, GX(%r13)
        lwz     %r0, 0x4DC(%r5)
        srw     %r0, %r0, %r28
        andi.   %r0, %r0, 1
        bne     8f
        mr      %r3, %r29
        mr      %r4, %r28
        bl      __SetSURegs
8:      addi    %r31, %r31, 1
        b       5b
9:      lmw     %r27, 20(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        .macro  tmem_pair first, second
        setr    %r4, \first
        stb     %r0, -0x8000(%r12)
        stw     %r4, -0x8000(%r12)
        setr    %r4, \second
        stb     %r0, -0x8000(%r12)
        stw     %r4, -0x8000(%r12)
        .endm

        func    __GXSetTmemConfig, 0x8033F518
        stwu    %r1, -24(%r1)
        fifo_base %r12
        li      %r0, 0x61
        cmpwi   %r3, 1
        bne     1f
        tmem_pair 0x8C0D8000, 0x900DC000
        tmem_pair 0x8D0D8800, 0x910DC800
        tmem_pair 0x8E0D9000, 0x920DD000
        tmem_pair 0x8F0D9800, 0x930DD800
        tmem_pair 0xAC0DA000, 0xB00DE000
        tmem_pair 0xAD0DA800, 0xB10DE800
        tmem_pair 0xAE0DB000, 0xB20DF000
        tmem_pair 0xAF0DB800, 0xB30DF800
        b       2f
1:      tmem_pair 0x8C0D8000, 0x900DC000
        tmem_pair 0x8D0D8400, 0x910DC400
        tmem_pair 0x8E0D8800, 0x920DC800
        tmem_pair 0x8F0D8C00, 0x930DCC00
        tmem_pair 0xAC0D9000, 0xB00DD000
        tmem_pair 0xAD0D9400, 0xB10DD400
        tmem_pair 0xAE0D9800, 0xB20DD800
        tmem_pair 0xAF0D9C00, 0xB30DDC00
2:      addi    %r1, %r1, 24
        blr
# (GXGetTexBufferSize's and __GetImageTileCount's) the tile shift rows by format: 1 (3, 3), 2 (3, 2), 3 (2, 2), 0 (0, 0)
.Ltile_codes:
        .byte   1, 2, 2, 3, 3, 3, 3, 0, 1, 2, 3, 0, 0, 0, 1, 0
        .byte   0, 2, 0, 3, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0
        .byte   1, 0, 2, 3, 0, 0, 0, 2, 2, 2, 2, 3, 3, 0, 0, 0
        .byte   1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0, 3, 0, 0, 0

        func    GXSetTevDirect, 0x8033FC8C
        prologue 24
        call    GXSetTevIndirect
        epilogue 24

# r5 = the mask, r6 = i, r9 = the map
        func    __GXUpdateBPMask, 0x8033FCD4
        lwz     %r3, GX(%r13)
        lwz     %r0, 0x204(%r3)
        rlwinm  %r4, %r0, 16, 29, 31
        li      %r5, 0
        li      %r6, 0
        cmpwi   %r4, 0
        beq     3f
        mtctr   %r4
        lwz     %r7, 0x120(%r3)
1:      cmpwi   %r6, 4
        bge     2f
        mulli   %r8, %r6, 6
        srw     %r9, %r7, %r8
        clrlwi  %r9, %r9, 29
2:      li      %r8, 1
        slw     %r8, %r8, %r9
        or      %r5, %r5, %r8
        addi    %r6, %r6, 1
        bdnz    1b
3:      lwz     %r0, 0x124(%r3)
        clrlwi  %r8, %r0, 24
        cmplw   %r8, %r5
        beq     4f
        rlwinm  %r0, %r0, 0, 0, 23
        or      %r0, %r0, %r5
        stw     %r0, 0x124(%r3)
        fifo_base %r12
        li      %r8, 0x61
        stb     %r8, -0x8000(%r12)
        stw     %r0, -0x8000(%r12)
        li      %r0, 0
        sth     %r0, 2(%r3)
4:      blr

        func    __GXFlushTextureState, 0x8033FDA0
        lwz     %r3, GX(%r13)
        lwz     %r4, 0x124(%r3)
        fifo_base %r12
        li      %r0, 0x61
        stb     %r0, -0x8000(%r12)
        stw     %r4, -0x8000(%r12)
        li      %r0, 0
        sth     %r0, 2(%r3)
        blr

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

# --- fog and pixel-engine modes

# a BP write of the word in `reg` (r0 and r12 used)
        .macro  bp_reg reg
        li      %r0, 0x61
        fifo_base %r12
        stb     %r0, -0x8000(%r12)
        stw     \reg, -0x8000(%r12)
        .endm
        .macro  no_bp_sent
        lwz     %r5, GX(%r13)
        li      %r0, 0
        sth     %r0, 2(%r5)
        .endm

# r31 = the type, r30 = the colour, r29 = s; f31 = C. Scratch: C at
# r1 + 0x28, a at r1 + 0x2C, a double at r1 + 8.
        func    GXSetFog, 0x803407C4
        prologue 72
        stfd    %f31, 64(%r1)
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        fcmpo   %cr0, %f2, %f1
        beq     1f
        fcmpo   %cr0, %f4, %f3
        beq     1f
        fsubs   %f5, %f4, %f3
        fsubs   %f6, %f2, %f1
        fmuls   %f7, %f4, %f3
        fmuls   %f8, %f5, %f6
        fdivs   %f9, %f7, %f8
        fdivs   %f10, %f4, %f5
        fdivs   %f31, %f1, %f6
        b       2f
1:      lfs     %f9, K_ZERO(%r2)
        lfs     %f10, K_HALF(%r2)
        fmr     %f31, %f9
2:      li      %r29, 0
        lfs     %f0, K_ONE(%r2)
        lfs     %f11, K_HALF(%r2)
3:      fcmpo   %cr0, %f10, %f0
        ble     4f
        fmuls   %f10, %f10, %f11
        addi    %r29, %r29, 1
        b       3b
4:      lfs     %f0, K_ZERO(%r2)
        lfs     %f12, K_TWO(%r2)
5:      fcmpo   %cr0, %f10, %f0
        ble     6f
        fcmpo   %cr0, %f10, %f11
        bge     6f
        fmuls   %f10, %f10, %f12
        addi    %r29, %r29, -1
        b       5b
6:      addi    %r29, %r29, 1
        li      %r6, 1
        slw     %r6, %r6, %r29
        xoris   %r6, %r6, 0x8000
        stw     %r6, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f11, K_SBIAS(%r2)
        fsub    %f0, %f0, %f11
        fdivs   %f9, %f9, %f0
        stfs    %f9, 0x2C(%r1)
        lfs     %f0, K_MANTISSA(%r2)
        fmuls   %f1, %f0, %f10
        call    __cvt_fp2unsigned
        stfs    %f31, 0x28(%r1)
        lwz     %r7, 0x2C(%r1)
        lwz     %r8, 0x28(%r1)
        lbz     %r9, 2(%r30)
        lbz     %r10, 1(%r30)
        lbz     %r11, 0(%r30)
        srwi    %r7, %r7, 12
        oris    %r7, %r7, 0xEE00
        bp_reg  %r7
        clrlwi  %r3, %r3, 8
        oris    %r3, %r3, 0xEF00
        bp_reg  %r3
        clrlwi  %r4, %r29, 8
        oris    %r4, %r4, 0xF000
        bp_reg  %r4
        rlwinm  %r4, %r31, 21, 8, 10
        srwi    %r8, %r8, 12
        add     %r4, %r4, %r8
        addis   %r4, %r4, 0xF100
        bp_reg  %r4
        slwi    %r11, %r11, 16
        slwi    %r10, %r10, 8
        or      %r11, %r11, %r10
        or      %r11, %r11, %r9
        oris    %r11, %r11, 0xF200
        bp_reg  %r11
        no_bp_sent
        lwz     %r0, 76(%r1)
        lfd     %f31, 64(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr

# r31 = i, r30 = the table; f29 = near, f30 = side, f31 = step
        func    GXInitFogAdjTable, 0x80340974
        prologue 128
        stfd    %f31, 120(%r1)
        stfd    %f30, 112(%r1)
        stfd    %f29, 104(%r1)
        stw     %r31, 100(%r1)
        stw     %r30, 96(%r1)
        mr      %r30, %r3
        lfs     %f0, 60(%r5)
        lfs     %f12, K_ZERO(%r2)
        lfs     %f11, K_ONE(%r2)
        fcmpu   %cr0, %f0, %f12
        beq     1f
        lfs     %f1, 44(%r5)
        lfs     %f2, 40(%r5)
        fadds   %f3, %f11, %f1
        fdivs   %f29, %f3, %f2
        lfs     %f4, 12(%r5)
        fsubs   %f4, %f4, %f11
        fneg    %f4, %f4
        lfs     %f5, 0(%r5)
        fdivs   %f30, %f4, %f5
        b       2f
1:      lfs     %f1, 44(%r5)
        lfs     %f2, 40(%r5)
        fsubs   %f3, %f2, %f11
        fdivs   %f29, %f1, %f3
        lfs     %f4, 8(%r5)
        fadds   %f4, %f11, %f4
        fmuls   %f4, %f29, %f4
        lfs     %f5, 0(%r5)
        fdivs   %f30, %f4, %f5
2:      clrlwi  %r4, %r4, 16
        stw     %r4, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f1, K_BIAS(%r2)
        fsubs   %f0, %f0, %f1
        lfs     %f1, K_TWO(%r2)
        fdivs   %f31, %f1, %f0
        li      %r31, 0
3:      addi    %r0, %r31, 1
        slwi    %r0, %r0, 5
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f1, K_BIAS(%r2)
        fsubs   %f0, %f0, %f1
        fmuls   %f0, %f0, %f31
        fmuls   %f0, %f0, %f30
        fmuls   %f1, %f0, %f0
        fmuls   %f2, %f29, %f29
        fdivs   %f1, %f1, %f2
        lfs     %f2, K_ONE(%r2)
        fadds   %f5, %f2, %f1
        lfs     %f0, K_ZERO(%r2)
        fmr     %f7, %f5
        fcmpo   %cr0, %f5, %f0
        ble     4f
        frsqrte %f6, %f5
        lfs     %f9, K_HALF(%r2)
        lfs     %f10, K_THREE(%r2)
        .rept   3
        fmul    %f7, %f6, %f6
        fmul    %f7, %f5, %f7
        fsub    %f7, %f10, %f7
        fmul    %f8, %f9, %f6
        fmul    %f6, %f8, %f7
        .endr
        fmul    %f7, %f5, %f6
        frsp    %f7, %f7
4:      lfs     %f0, K_256(%r2)
        fmuls   %f1, %f0, %f7
        call    __cvt_fp2unsigned
        clrlwi  %r3, %r3, 20
        slwi    %r4, %r31, 1
        sthx    %r3, %r30, %r4
        addi    %r31, %r31, 1
        cmplwi  %r31, 10
        blt     3b
        lwz     %r0, 132(%r1)
        lfd     %f31, 120(%r1)
        lfd     %f30, 112(%r1)
        lfd     %f29, 104(%r1)
        lwz     %r31, 100(%r1)
        lwz     %r30, 96(%r1)
        addi    %r1, %r1, 128
        mtlr    %r0
        blr

        func    GXSetFogRangeAdj, 0x80340B3C
        clrlwi  %r3, %r3, 24
        clrlwi  %r4, %r4, 16
        cmplwi  %r3, 0
        beq     2f
        li      %r8, 0
1:      slwi    %r9, %r8, 2
        lhzx    %r6, %r5, %r9
        addi    %r9, %r9, 2
        lhzx    %r7, %r5, %r9
        rlwinm  %r7, %r7, 12, 8, 19
        clrlwi  %r6, %r6, 20
        add     %r7, %r7, %r6
        addi    %r6, %r8, 0xE9
        slwi    %r6, %r6, 24
        add     %r7, %r7, %r6
        bp_reg  %r7
        addi    %r8, %r8, 1
        cmplwi  %r8, 5
        blt     1b
2:      addi    %r6, %r4, 342
        rlwinm  %r6, %r6, 0, 15, 31
        rlwinm  %r6, %r6, 0, 22, 20
        slwi    %r7, %r3, 10
        or      %r6, %r6, %r7
        oris    %r6, %r6, 0xE800
        bp_reg  %r6
        no_bp_sent
        blr

# word at `offset` := (word & ~mask) | (value << shift); the sum in r0
        .macro  field offset, mask, reg, shift
        lwz     %r0, \offset(%r5)
        setr    %r12, ~\mask
        and     %r0, %r0, %r12
        slwi    %r11, \reg, \shift
        or      %r0, %r0, %r11
        stw     %r0, \offset(%r5)
        .endm
        .macro  send_word offset
        lwz     %r11, \offset(%r5)
        bp_reg  %r11
        li      %r0, 0
        sth     %r0, 2(%r5)
        blr
        .endm

# word at `offset` := (word & ~bits mb..me) | (reg << shift), unmasked
        .macro  bits_field offset, mb, me, reg, shift
        lwz     %r0, \offset(%r5)
        rlwinm  %r0, %r0, 0, (\me + 1) & 31, (\mb - 1) & 31
        slwi    %r11, \reg, \shift
        or      %r0, %r0, %r11
        stw     %r0, \offset(%r5)
        .endm
# bit `bit` of the blend word := r7 (0 or 1)
        .macro  blend_bit bit
        cntlzw  %r7, %r7
        srwi    %r7, %r7, 5
        lwz     %r0, 0x1D0(%r5)
        rlwimi  %r0, %r7, \bit, 31 - \bit, 31 - \bit
        stw     %r0, 0x1D0(%r5)
        .endm

        func    GXSetBlendMode, 0x80340C3C
        mr      %r8, %r5
        lwz     %r5, GX(%r13)
        ori     %r7, %r3, 2
        xori    %r7, %r7, 3
        blend_bit 0
        xori    %r7, %r3, 3
        blend_bit 11
        xori    %r7, %r3, 2
        blend_bit 1
        bits_field 0x1D0, 16, 19, %r6, 12
        bits_field 0x1D0, 21, 23, %r4, 8
        bits_field 0x1D0, 24, 26, %r8, 5
        lwz     %r0, 0x1D0(%r5)
        clrlwi  %r0, %r0, 8
        oris    %r0, %r0, 0x4100
        stw     %r0, 0x1D0(%r5)
        send_word 0x1D0

        .macro  byte_flag function, addr, offset, mask, shift
        func    \function, \addr
        lwz     %r5, GX(%r13)
        clrlwi  %r3, %r3, 24
        field   \offset, \mask, %r3, \shift
        send_word \offset
        .endm

        byte_flag GXSetColorUpdate, 0x80340D40, 0x1D0, 0x8, 3
        byte_flag GXSetAlphaUpdate, 0x80340D80, 0x1D0, 0x10, 4

        func    GXSetZMode, 0x80340DC0
        clrlwi  %r7, %r5, 24
        lwz     %r5, GX(%r13)
        clrlwi  %r3, %r3, 24
        field   0x1D8, 0x1, %r3, 0
        field   0x1D8, 0xE, %r4, 1
        field   0x1D8, 0x10, %r7, 4
        send_word 0x1D8

        byte_flag GXSetZCompLoc, 0x80340E38, 0x1DC, 0x40, 6

        func    GXSetPixelFmt, 0x80340E78
        lwz     %r5, GX(%r13)
        lwz     %r6, 0x1DC(%r5)
        setr    %r7, 0x80401508
        slwi    %r8, %r3, 2
        lwzx    %r9, %r7, %r8
        rlwinm  %r0, %r6, 0, 0, 28
        or      %r0, %r0, %r9
        stw     %r0, 0x1DC(%r5)
        lwz     %r0, 0x1DC(%r5)
        rlwinm  %r0, %r0, 0, 29, 25
        slwi    %r10, %r4, 3
        or      %r0, %r0, %r10
        stw     %r0, 0x1DC(%r5)
        lwz     %r10, 0x1DC(%r5)
        cmplw   %r10, %r6
        beq     1f
        bp_reg  %r10
        lwz     %r0, 0x204(%r5)
        rlwinm  %r0, %r0, 0, 23, 21
        cmpwi   %r3, 2
        bne     2f
        ori     %r0, %r0, 0x200
2:      stw     %r0, 0x204(%r5)
        lwz     %r0, 0x4F0(%r5)
        ori     %r0, %r0, 4
        stw     %r0, 0x4F0(%r5)
1:      lwzx    %r9, %r7, %r8
        cmplwi  %r9, 4
        bne     3f
        lwz     %r0, 0x1D4(%r5)
        rlwinm  %r0, %r0, 0, 23, 20
        addi    %r10, %r3, -4
        rlwinm  %r10, %r10, 9, 21, 22
        or      %r0, %r0, %r10
        stw     %r0, 0x1D4(%r5)
        lwz     %r0, 0x1D4(%r5)
        clrlwi  %r0, %r0, 8
        oris    %r0, %r0, 0x4200
        stw     %r0, 0x1D4(%r5)
        lwz     %r10, 0x1D4(%r5)
        bp_reg  %r10
3:      li      %r0, 0
        sth     %r0, 2(%r5)
        blr

        byte_flag GXSetDither, 0x80340F88, 0x1D0, 0x4, 2

        func    GXSetDstAlpha, 0x80340FC8
        lwz     %r5, GX(%r13)
        clrlwi  %r3, %r3, 24
        clrlwi  %r4, %r4, 24
        bits_field 0x1D4, 24, 31, %r4, 0
        bits_field 0x1D4, 23, 23, %r3, 8
        send_word 0x1D4

        func    GXSetFieldMask, 0x8034101C
        clrlwi  %r3, %r3, 24
        clrlwi  %r4, %r4, 24
        rlwinm  %r4, %r4, 0, 31, 29
        slwi    %r3, %r3, 1
        or      %r4, %r4, %r3
        oris    %r4, %r4, 0x4400
        bp_reg  %r4
        no_bp_sent
        blr

# r31 = the field mode
        func    GXSetFieldMode, 0x80341054
        prologue 32
        stw     %r31, 28(%r1)
        clrlwi  %r31, %r3, 24
        lwz     %r5, GX(%r13)
        lwz     %r0, 0x7C(%r5)
        rlwinm  %r0, %r0, 0, 10, 8
        clrlwi  %r4, %r4, 24
        slwi    %r4, %r4, 22
        or      %r4, %r0, %r4
        stw     %r4, 0x7C(%r5)
        bp_reg  %r4
        call    __GXFlushTextureState
        oris    %r4, %r31, 0x6800
        bp_reg  %r4
        call    __GXFlushTextureState
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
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
