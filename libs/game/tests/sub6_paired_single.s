# The GX transform unit and the matrix and vector libraries, each function
# at its real address: the hand-written paired-single routines instruction
# for instruction, the compiled ones written from their steps (constants
# through r2, sub6_constants.s). The lockstep oracle; gaps are blr words, so
# that the runtime's prologue scan reads nothing of a neighbour.

        .set    GX, -0x5AF8             # `gx` through r13
        .set    __GXSetRange, 0x803410D4
        .set    tanf, 0x803261BC
        .set    sinf, 0x803263D4
        .set    cosf, 0x80326240

        .set    BASE, 0x80341148
# Each function at its address, the gap before it filled with blr words.
        .macro  func name, addr
        .if     \addr - BASE < . - .Lstart
        .error  "\name does not fit before its address"
        .endif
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
# reg rounded to single, a NaN left as it is
        .macro  single reg
        fcmpu   %cr0, \reg, \reg
        bun     1f
        frsp    \reg, \reg
1:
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

        .text
.Lstart:
# --- the GX transform unit's compiled functions

# e[row] into f(8 + row) and the frame at r1 + 8; f1-f3 the point
        .macro  eye_row row
        lfs     %f4, 16 * \row(%r3)
        lfs     %f5, 16 * \row + 4(%r3)
        lfs     %f6, 16 * \row + 8(%r3)
        lfs     %f7, 16 * \row + 12(%r3)
        fmuls   %f4, %f4, %f1
        fmuls   %f5, %f5, %f2
        fadds   %f4, %f4, %f5
        fmuls   %f6, %f6, %f3
        fadds   %f4, %f6, %f4
        fadds   %f8 + \row, %f7, %f4
        stfs    %f8 + \row, 8 + 4 * \row(%r1)
        .endm

# e0-e2 in f8-f10, p1-p6 in f11-f13 and f4-f6; xc, yc, zc, wc in f0, f1, f2, f3
        func    GXProject, 0x80341148
        stwu    %r1, -24(%r1)
        eye_row 0
        eye_row 1
        eye_row 2
        lfs     %f0, 0(%r4)
        lfs     %f7, K_ZERO(%r2)
        lfs     %f11, 4(%r4)
        lfs     %f12, 8(%r4)
        lfs     %f13, 12(%r4)
        lfs     %f4, 16(%r4)
        lfs     %f5, 20(%r4)
        lfs     %f6, 24(%r4)
        fcmpu   %cr0, %f0, %f7
        bne     1f
        fmuls   %f0, %f8, %f11
        fmuls   %f7, %f10, %f12
        fadds   %f0, %f0, %f7
        fmuls   %f1, %f9, %f13
        fmuls   %f7, %f10, %f4
        fadds   %f1, %f1, %f7
        fmuls   %f7, %f10, %f5
        fadds   %f2, %f6, %f7
        fneg    %f7, %f10
        lfs     %f3, K_ONE(%r2)
        fdivs   %f3, %f3, %f7
        b       2f
1:      fmuls   %f0, %f8, %f11
        fadds   %f0, %f12, %f0
        fmuls   %f1, %f9, %f13
        fadds   %f1, %f4, %f1
        fmuls   %f7, %f10, %f5
        fadds   %f2, %f6, %f7
        lfs     %f3, K_ONE(%r2)
2:      lfs     %f9, K_TWO(%r2)
        lfs     %f4, 0(%r5)
        lfs     %f5, 8(%r5)
        fmuls   %f7, %f0, %f5
        fdivs   %f7, %f7, %f9
        fmuls   %f7, %f3, %f7
        fadds   %f7, %f4, %f7
        fdivs   %f5, %f5, %f9
        fadds   %f7, %f5, %f7
        stfs    %f7, 0(%r6)
        lfs     %f4, 4(%r5)
        lfs     %f5, 12(%r5)
        fneg    %f1, %f1
        fmuls   %f7, %f1, %f5
        fdivs   %f7, %f7, %f9
        fmuls   %f7, %f3, %f7
        fadds   %f7, %f4, %f7
        fdivs   %f5, %f5, %f9
        fadds   %f7, %f5, %f7
        stfs    %f7, 0(%r7)
        lfs     %f5, 20(%r5)
        lfs     %f4, 16(%r5)
        fsubs   %f4, %f5, %f4
        fmuls   %f4, %f2, %f4
        fmuls   %f4, %f3, %f4
        fadds   %f4, %f5, %f4
        stfs    %f4, 0(%r8)
        addi    %r1, %r1, 24
        blr

        .macro  copy_single from, to, base_from, base_to
        lfs     %f0, \from(\base_from)
        stfs    %f0, \to(\base_to)
        .endm

        func    GXSetProjection, 0x803412BC
        lwz     %r5, GX(%r13)
        stw     %r4, 0x420(%r5)
        copy_single 0, 0x424, %r3, %r5
        copy_single 20, 0x42C, %r3, %r5
        copy_single 40, 0x434, %r3, %r5
        copy_single 44, 0x438, %r3, %r5
        cmpwi   %r4, 1
        bne     1f
        copy_single 12, 0x428, %r3, %r5
        copy_single 28, 0x430, %r3, %r5
        b       2f
1:      copy_single 8, 0x428, %r3, %r5
        copy_single 24, 0x430, %r3, %r5
2:      fifo_base %r12
        li      %r0, 0x10
        stb     %r0, -0x8000(%r12)
        setr    %r0, 0x00061020
        stw     %r0, -0x8000(%r12)
        .irp    off, 0x424, 0x428, 0x42C, 0x430, 0x434, 0x438
        lfs     %f0, \off(%r5)
        stfs    %f0, -0x8000(%r12)
        .endr
        lwz     %r0, 0x420(%r5)
        stw     %r0, -0x8000(%r12)
        li      %r0, 1
        sth     %r0, 2(%r5)
        blr

        func    GXGetProjectionv, 0x80341390
        stwu    %r1, -24(%r1)
        lwz     %r5, GX(%r13)
        lwz     %r0, 0x420(%r5)
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f1, K_BIAS(%r2)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0(%r3)
        .irp    n, 1, 2, 3, 4, 5, 6
        copy_single 0x420 + 4 * \n, 4 * \n, %r5, %r3
        .endr
        addi    %r1, %r1, 24
        blr

        func    WriteMTXPS4x3, 0x80341408
        psq_l   %f0, 0(%r3), 0, 0
        psq_l   %f1, 8(%r3), 0, 0
        psq_l   %f2, 16(%r3), 0, 0
        psq_l   %f3, 24(%r3), 0, 0
        psq_l   %f4, 32(%r3), 0, 0
        psq_l   %f5, 40(%r3), 0, 0
        psq_st  %f0, 0(%r4), 0, 0
        psq_st  %f1, 0(%r4), 0, 0
        psq_st  %f2, 0(%r4), 0, 0
        psq_st  %f3, 0(%r4), 0, 0
        psq_st  %f4, 0(%r4), 0, 0
        psq_st  %f5, 0(%r4), 0, 0
        blr

        func    WriteMTXPS3x3from3x4, 0x8034143C
        psq_l   %f0, 0(%r3), 0, 0
        lfs     %f1, 8(%r3)
        psq_l   %f2, 16(%r3), 0, 0
        lfs     %f3, 24(%r3)
        psq_l   %f4, 32(%r3), 0, 0
        lfs     %f5, 40(%r3)
        psq_st  %f0, 0(%r4), 0, 0
        stfs    %f1, 0(%r4)
        psq_st  %f2, 0(%r4), 0, 0
        stfs    %f3, 0(%r4)
        psq_st  %f4, 0(%r4), 0, 0
        stfs    %f5, 0(%r4)
        blr

        func    WriteMTXPS4x2, 0x80341470
        psq_l   %f0, 0(%r3), 0, 0
        psq_l   %f1, 8(%r3), 0, 0
        psq_l   %f2, 16(%r3), 0, 0
        psq_l   %f3, 24(%r3), 0, 0
        psq_st  %f0, 0(%r4), 0, 0
        psq_st  %f1, 0(%r4), 0, 0
        psq_st  %f2, 0(%r4), 0, 0
        psq_st  %f3, 0(%r4), 0, 0
        blr

# the XF header in `word`, then r4 = the FIFO address for the writer
        .macro  xf_header word
        setr    %r4, 0xCC008000
        li      %r0, 0x10
        stb     %r0, 0(%r4)
        stw     \word, 0(%r4)
        .endm
        .macro  load_with writer
        bl      \writer
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        .endm

        func    GXLoadPosMtxImm, 0x80341494
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        slwi    %r5, %r4, 2
        oris    %r5, %r5, 0xB
        xf_header %r5
        load_with WriteMTXPS4x3

        func    GXLoadNrmMtxImm, 0x803414D0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        mulli   %r5, %r4, 3
        addi    %r5, %r5, 0x400
        oris    %r5, %r5, 0x8
        xf_header %r5
        load_with WriteMTXPS3x3from3x4

        func    GXSetCurrentMtx, 0x80341510
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r5, GX(%r13)
        lwz     %r0, 0x80(%r5)
        clrrwi  %r0, %r0, 6
        or      %r0, %r0, %r3
        stw     %r0, 0x80(%r5)
        li      %r3, 0
        bl      __GXSetMatrixIndex
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        func    GXLoadTexMtxImm, 0x8034154C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        slwi    %r6, %r4, 2
        cmplwi  %r4, 64
        blt     1f
        addi    %r6, %r6, 0x400
1:      lis     %r7, 0xB
        cmpwi   %r5, 1
        bne     2f
        lis     %r7, 0x7
2:      or      %r6, %r6, %r7
        xf_header %r6
        cmpwi   %r5, 0
        beq     3f
        bl      WriteMTXPS4x2
        b       4f
3:      bl      WriteMTXPS4x3
4:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# sx, sy, sz, ox, oy, zmax in f26-f31 across the call
        func    GXSetViewportJitter, 0x803415D0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stfd    %f31, 88(%r1)
        stfd    %f30, 80(%r1)
        stfd    %f29, 72(%r1)
        stfd    %f28, 64(%r1)
        stfd    %f27, 56(%r1)
        stfd    %f26, 48(%r1)
        cmpwi   %r3, 0
        bne     1f
        lfs     %f0, K_HALF(%r2)
        fsubs   %f2, %f2, %f0
1:      lfs     %f7, K_TWO(%r2)
        lfs     %f8, K_342(%r2)
        lfs     %f9, K_ZMAX(%r2)
        fdivs   %f26, %f3, %f7
        fneg    %f0, %f4
        fdivs   %f27, %f0, %f7
        fdivs   %f0, %f3, %f7
        fadds   %f0, %f1, %f0
        fadds   %f29, %f8, %f0
        fdivs   %f0, %f4, %f7
        fadds   %f0, %f2, %f0
        fadds   %f30, %f8, %f0
        fmuls   %f0, %f9, %f5
        fmuls   %f31, %f9, %f6
        fsubs   %f28, %f31, %f0
        lwz     %r5, GX(%r13)
        stfs    %f1, 0x43C(%r5)
        stfs    %f2, 0x440(%r5)
        stfs    %f3, 0x444(%r5)
        stfs    %f4, 0x448(%r5)
        stfs    %f5, 0x44C(%r5)
        stfs    %f6, 0x450(%r5)
        lbz     %r0, 0x454(%r5)
        cmplwi  %r0, 0
        beq     2f
        frsp    %f1, %f5
        lfs     %f2, 0x458(%r5)
        call    __GXSetRange
2:      fifo_base %r12
        li      %r0, 0x10
        stb     %r0, -0x8000(%r12)
        setr    %r0, 0x0005101A
        stw     %r0, -0x8000(%r12)
        stfs    %f26, -0x8000(%r12)
        stfs    %f27, -0x8000(%r12)
        stfs    %f28, -0x8000(%r12)
        stfs    %f29, -0x8000(%r12)
        stfs    %f30, -0x8000(%r12)
        stfs    %f31, -0x8000(%r12)
        lwz     %r5, GX(%r13)
        li      %r0, 1
        sth     %r0, 2(%r5)
        lwz     %r0, 100(%r1)
        lfd     %f31, 88(%r1)
        lfd     %f30, 80(%r1)
        lfd     %f29, 72(%r1)
        lfd     %f28, 64(%r1)
        lfd     %f27, 56(%r1)
        lfd     %f26, 48(%r1)
        addi    %r1, %r1, 96
        mtlr    %r0
        blr

        func    GXSetViewport, 0x803416EC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r3, 1
        bl      GXSetViewportJitter
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        func    GXGetViewportv, 0x80341710
        lwz     %r5, GX(%r13)
        .irp    n, 0, 1, 2, 3, 4, 5
        copy_single 0x43C + 4 * \n, 4 * \n, %r5, %r3
        .endr
        blr

        func    GXSetScissor, 0x8034175C
        lwz     %r7, GX(%r13)
        lwz     %r0, 0xF8(%r7)
        rlwinm  %r0, %r0, 0, 0, 20
        addi    %r8, %r4, 342
        or      %r0, %r0, %r8
        stw     %r0, 0xF8(%r7)
        lwz     %r0, 0xF8(%r7)
        rlwinm  %r0, %r0, 0, 20, 8
        addi    %r8, %r3, 342
        slwi    %r8, %r8, 12
        or      %r0, %r0, %r8
        stw     %r0, 0xF8(%r7)
        lwz     %r0, 0xFC(%r7)
        rlwinm  %r0, %r0, 0, 0, 20
        add     %r8, %r4, %r6
        addi    %r8, %r8, 341
        or      %r0, %r0, %r8
        stw     %r0, 0xFC(%r7)
        lwz     %r0, 0xFC(%r7)
        rlwinm  %r0, %r0, 0, 20, 8
        add     %r8, %r3, %r5
        addi    %r8, %r8, 341
        slwi    %r8, %r8, 12
        or      %r0, %r0, %r8
        stw     %r0, 0xFC(%r7)
        fifo_base %r12
        li      %r0, 0x61
        lwz     %r8, 0xF8(%r7)
        stb     %r0, -0x8000(%r12)
        stw     %r8, -0x8000(%r12)
        lwz     %r8, 0xFC(%r7)
        stb     %r0, -0x8000(%r12)
        stw     %r8, -0x8000(%r12)
        li      %r0, 0
        sth     %r0, 2(%r7)
        blr

        func    GXSetScissorBoxOffset, 0x8034180C
        addi    %r3, %r3, 342
        srwi    %r3, %r3, 1
        addi    %r4, %r4, 342
        srwi    %r4, %r4, 1
        clrlwi  %r5, %r3, 8
        rlwinm  %r5, %r5, 0, 22, 11
        rlwinm  %r6, %r4, 10, 8, 21
        or      %r5, %r5, %r6
        oris    %r5, %r5, 0x5900
        fifo_base %r12
        li      %r0, 0x61
        stb     %r0, -0x8000(%r12)
        stw     %r5, -0x8000(%r12)
        lwz     %r7, GX(%r13)
        li      %r0, 0
        sth     %r0, 2(%r7)
        blr

        func    GXSetClipMode, 0x80341850
        fifo_base %r12
        li      %r0, 0x10
        stb     %r0, -0x8000(%r12)
        li      %r0, 0x1005
        stw     %r0, -0x8000(%r12)
        stw     %r3, -0x8000(%r12)
        lwz     %r7, GX(%r13)
        li      %r0, 1
        sth     %r0, 2(%r7)
        blr

        func    __GXSetMatrixIndex, 0x80341878
        lwz     %r7, GX(%r13)
        fifo_base %r12
        li      %r0, 0x08
        stb     %r0, -0x8000(%r12)
        cmpwi   %r3, 5
        blt     1f
        li      %r0, 0x40
        stb     %r0, -0x8000(%r12)
        lwz     %r0, 0x84(%r7)
        stw     %r0, -0x8000(%r12)
        li      %r0, 0x10
        stb     %r0, -0x8000(%r12)
        li      %r0, 0x1019
        stw     %r0, -0x8000(%r12)
        lwz     %r0, 0x84(%r7)
        stw     %r0, -0x8000(%r12)
        b       2f
1:      li      %r0, 0x30
        stb     %r0, -0x8000(%r12)
        lwz     %r0, 0x80(%r7)
        stw     %r0, -0x8000(%r12)
        li      %r0, 0x10
        stb     %r0, -0x8000(%r12)
        li      %r0, 0x1018
        stw     %r0, -0x8000(%r12)
        lwz     %r0, 0x80(%r7)
        stw     %r0, -0x8000(%r12)
2:      li      %r0, 1
        sth     %r0, 2(%r7)
        blr

        func    PSMTXIdentity, 0x803421A4
        lfs     %f0, -0x16CC(%r2)
        lfs     %f1, -0x16D0(%r2)
        psq_st  %f0, 8(%r3), 0, 0
        ps_merge01 %f2, %f0, %f1
        psq_st  %f0, 24(%r3), 0, 0
        ps_merge10 %f1, %f1, %f0
        psq_st  %f0, 32(%r3), 0, 0
        psq_st  %f2, 16(%r3), 0, 0
        psq_st  %f1, 0(%r3), 0, 0
        psq_st  %f1, 40(%r3), 0, 0
        blr

        func    PSMTXCopy, 0x803421D0
        psq_l   %f0, 0(%r3), 0, 0
        psq_st  %f0, 0(%r4), 0, 0
        psq_l   %f1, 8(%r3), 0, 0
        psq_st  %f1, 8(%r4), 0, 0
        psq_l   %f2, 16(%r3), 0, 0
        psq_st  %f2, 16(%r4), 0, 0
        psq_l   %f3, 24(%r3), 0, 0
        psq_st  %f3, 24(%r4), 0, 0
        psq_l   %f4, 32(%r3), 0, 0
        psq_st  %f4, 32(%r4), 0, 0
        psq_l   %f5, 40(%r3), 0, 0
        psq_st  %f5, 40(%r4), 0, 0
        blr

        func    PSMTXConcat, 0x80342204
        stwu    %r1, -64(%r1)
        psq_l   %f0, 0(%r3), 0, 0
        stfd    %f14, 8(%r1)
        psq_l   %f6, 0(%r4), 0, 0
        lis     %r6, 0x804D
        psq_l   %f7, 8(%r4), 0, 0
        stfd    %f15, 16(%r1)
        addi    %r6, %r6, 0x5C00
        stfd    %f31, 40(%r1)
        psq_l   %f8, 16(%r4), 0, 0
        ps_muls0 %f12, %f6, %f0
        psq_l   %f2, 16(%r3), 0, 0
        ps_muls0 %f13, %f7, %f0
        psq_l   %f31, 0(%r6), 0, 0
        ps_muls0 %f14, %f6, %f2
        psq_l   %f9, 24(%r4), 0, 0
        ps_muls0 %f15, %f7, %f2
        psq_l   %f1, 8(%r3), 0, 0
        ps_madds1 %f12, %f8, %f0, %f12
        psq_l   %f3, 24(%r3), 0, 0
        ps_madds1 %f14, %f8, %f2, %f14
        psq_l   %f10, 32(%r4), 0, 0
        ps_madds1 %f13, %f9, %f0, %f13
        psq_l   %f11, 40(%r4), 0, 0
        ps_madds1 %f15, %f9, %f2, %f15
        psq_l   %f4, 32(%r3), 0, 0
        psq_l   %f5, 40(%r3), 0, 0
        ps_madds0 %f12, %f10, %f1, %f12
        ps_madds0 %f13, %f11, %f1, %f13
        ps_madds0 %f14, %f10, %f3, %f14
        ps_madds0 %f15, %f11, %f3, %f15
        psq_st  %f12, 0(%r5), 0, 0
        ps_muls0 %f2, %f6, %f4
        ps_madds1 %f13, %f31, %f1, %f13
        ps_muls0 %f0, %f7, %f4
        psq_st  %f14, 16(%r5), 0, 0
        ps_madds1 %f15, %f31, %f3, %f15
        psq_st  %f13, 8(%r5), 0, 0
        ps_madds1 %f2, %f8, %f4, %f2
        ps_madds1 %f0, %f9, %f4, %f0
        ps_madds0 %f2, %f10, %f5, %f2
        lfd     %f14, 8(%r1)
        psq_st  %f15, 24(%r5), 0, 0
        ps_madds0 %f0, %f11, %f5, %f0
        psq_st  %f2, 32(%r5), 0, 0
        ps_madds1 %f0, %f31, %f5, %f0
        lfd     %f15, 16(%r1)
        psq_st  %f0, 40(%r5), 0, 0
        lfd     %f31, 40(%r1)
        addi    %r1, %r1, 64
        blr

        func    PSMTXTranspose, 0x803422D0
        lfs     %f0, -0x16CC(%r2)
        psq_l   %f1, 0(%r3), 0, 0
        stfs    %f0, 44(%r4)
        psq_l   %f2, 16(%r3), 0, 0
        ps_merge00 %f4, %f1, %f2
        psq_l   %f3, 8(%r3), 1, 0
        ps_merge11 %f5, %f1, %f2
        psq_l   %f2, 24(%r3), 1, 0
        psq_st  %f4, 0(%r4), 0, 0
        psq_l   %f1, 32(%r3), 0, 0
        ps_merge00 %f2, %f3, %f2
        psq_st  %f5, 16(%r4), 0, 0
        ps_merge00 %f4, %f1, %f0
        psq_st  %f2, 32(%r4), 0, 0
        ps_merge10 %f5, %f1, %f0
        psq_st  %f4, 8(%r4), 0, 0
        lfs     %f3, 40(%r3)
        psq_st  %f5, 24(%r4), 0, 0
        stfs    %f3, 40(%r4)
        blr

        func    PSMTXInverse, 0x80342320
        psq_l   %f0, 0(%r3), 1, 0
        psq_l   %f1, 4(%r3), 0, 0
        psq_l   %f2, 16(%r3), 1, 0
        ps_merge10 %f6, %f1, %f0
        psq_l   %f3, 20(%r3), 0, 0
        psq_l   %f4, 32(%r3), 1, 0
        ps_merge10 %f7, %f3, %f2
        psq_l   %f5, 36(%r3), 0, 0
        ps_mul  %f11, %f3, %f6
        ps_mul  %f13, %f5, %f7
        ps_merge10 %f8, %f5, %f4
        ps_msub %f11, %f1, %f7, %f11
        ps_mul  %f12, %f1, %f8
        ps_msub %f13, %f3, %f8, %f13
        ps_mul  %f10, %f3, %f4
        ps_msub %f12, %f5, %f6, %f12
        ps_mul  %f9, %f0, %f5
        ps_mul  %f8, %f1, %f2
        ps_sub  %f6, %f6, %f6
        ps_msub %f10, %f2, %f5, %f10
        ps_mul  %f7, %f0, %f13
        ps_msub %f9, %f1, %f4, %f9
        ps_madd %f7, %f2, %f12, %f7
        ps_msub %f8, %f0, %f3, %f8
        ps_madd %f7, %f4, %f11, %f7
        ps_cmpo0 %cr0, %f7, %f6
        bne     1f
        li      %r3, 0
        blr
1:      fres    %f0, %f7
        ps_add  %f6, %f0, %f0
        ps_mul  %f5, %f0, %f0
        ps_nmsub %f0, %f7, %f5, %f6
        lfs     %f1, 12(%r3)
        ps_muls0 %f13, %f13, %f0
        lfs     %f2, 28(%r3)
        ps_muls0 %f12, %f12, %f0
        lfs     %f3, 44(%r3)
        ps_muls0 %f11, %f11, %f0
        ps_merge00 %f5, %f13, %f12
        ps_muls0 %f10, %f10, %f0
        ps_merge11 %f4, %f13, %f12
        ps_muls0 %f9, %f9, %f0
        psq_st  %f5, 0(%r4), 0, 0
        ps_mul  %f6, %f13, %f1
        psq_st  %f4, 16(%r4), 0, 0
        ps_muls0 %f8, %f8, %f0
        ps_madd %f6, %f12, %f2, %f6
        psq_st  %f10, 32(%r4), 1, 0
        ps_nmadd %f6, %f11, %f3, %f6
        psq_st  %f9, 36(%r4), 1, 0
        ps_mul  %f7, %f10, %f1
        ps_merge00 %f5, %f11, %f6
        psq_st  %f8, 40(%r4), 1, 0
        ps_merge11 %f4, %f11, %f6
        psq_st  %f5, 8(%r4), 0, 0
        ps_madd %f7, %f9, %f2, %f7
        psq_st  %f4, 24(%r4), 0, 0
        ps_nmadd %f7, %f8, %f3, %f7
        li      %r3, 1
        psq_st  %f7, 44(%r4), 1, 0
        blr

        func    MTXRotRad, 0x80342418
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stfd    %f31, 32(%r1)
        stfd    %f30, 24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        extsb   %r30, %r4
        frsp    %f31, %f1
        fmr     %f1, %f31
        bl      .Lstart + (sinf - BASE)
        fmr     %f30, %f1
        fmr     %f1, %f31
        bl      .Lstart + (cosf - BASE)
        frsp    %f2, %f1
        frsp    %f1, %f30
        mr      %r3, %r31
        mr      %r4, %r30
        bl      PSMTXRotTrig
        lwz     %r0, 44(%r1)
        lfd     %f31, 32(%r1)
        lfd     %f30, 24(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        func    PSMTXRotTrig, 0x80342488
        lfs     %f0, -0x16CC(%r2)
        lfs     %f3, -0x16D0(%r2)
        ori     %r0, %r4, 0x20
        ps_neg  %f4, %f1
        cmplwi  %r0, 0x78
        beq     .Lrot_x
        cmplwi  %r0, 0x79
        beq     .Lrot_y
        cmplwi  %r0, 0x7A
        beq     .Lrot_z
        b       .Lrot_done
.Lrot_x:
        psq_st  %f3, 0(%r3), 1, 0
        psq_st  %f0, 4(%r3), 0, 0
        ps_merge00 %f5, %f1, %f2
        psq_st  %f0, 12(%r3), 0, 0
        ps_merge00 %f2, %f2, %f4
        psq_st  %f0, 28(%r3), 0, 0
        psq_st  %f0, 44(%r3), 1, 0
        psq_st  %f5, 36(%r3), 0, 0
        psq_st  %f2, 20(%r3), 0, 0
        b       .Lrot_done
.Lrot_y:
        ps_merge00 %f5, %f2, %f0
        ps_merge00 %f2, %f0, %f3
        psq_st  %f0, 24(%r3), 0, 0
        psq_st  %f5, 0(%r3), 0, 0
        ps_merge00 %f4, %f4, %f0
        ps_merge00 %f0, %f1, %f0
        psq_st  %f5, 40(%r3), 0, 0
        psq_st  %f2, 16(%r3), 0, 0
        psq_st  %f0, 8(%r3), 0, 0
        psq_st  %f4, 32(%r3), 0, 0
        b       .Lrot_done
.Lrot_z:
        psq_st  %f0, 8(%r3), 0, 0
        ps_merge00 %f5, %f1, %f2
        ps_merge00 %f4, %f2, %f4
        psq_st  %f0, 24(%r3), 0, 0
        psq_st  %f0, 32(%r3), 0, 0
        ps_merge00 %f2, %f3, %f0
        psq_st  %f5, 16(%r3), 0, 0
        psq_st  %f4, 0(%r3), 0, 0
        psq_st  %f2, 40(%r3), 0, 0
.Lrot_done:
        blr

        func    PSMTXRotAxisRad, 0x80342530
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stfd    %f31, 80(%r1)
        stfd    %f30, 72(%r1)
        stfd    %f29, 64(%r1)
        stfd    %f28, 56(%r1)
        stfd    %f27, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        fmr     %f27, %f1
        mr      %r29, %r3
        mr      %r30, %r4
        lfs     %f28, -0x16CC(%r2)
        addi    %r31, %r1, 20
        nop                     # the call of sinf returns to 0x80342578
        bl      .Lstart + (sinf - BASE)
        fmr     %f30, %f1
        fmr     %f1, %f27
        bl      .Lstart + (cosf - BASE)
        fmr     %f31, %f1
        lfs     %f0, -0x16D0(%r2)
        mr      %r3, %r30
        mr      %r4, %r31
        fsubs   %f29, %f0, %f31
        bl      PSVECNormalize
        psq_l   %f27, 0(%r31), 0, 0
        lfs     %f1, 28(%r1)
        ps_merge00 %f0, %f31, %f31
        ps_muls0 %f4, %f27, %f29
        ps_muls0 %f5, %f1, %f29
        ps_muls1 %f3, %f4, %f27
        ps_muls0 %f2, %f4, %f27
        ps_muls0 %f27, %f27, %f30
        ps_muls0 %f4, %f4, %f1
        fnmsubs %f6, %f1, %f30, %f3
        fmadds  %f7, %f1, %f30, %f3
        ps_neg  %f9, %f27
        ps_sum0 %f8, %f4, %f28, %f27
        ps_sum0 %f2, %f2, %f6, %f0
        ps_sum1 %f3, %f0, %f7, %f3
        ps_sum0 %f6, %f9, %f28, %f4
        ps_sum0 %f9, %f4, %f4, %f9
        psq_st  %f8, 8(%r29), 0, 0
        ps_muls0 %f5, %f5, %f1
        psq_st  %f2, 0(%r29), 0, 0
        ps_sum1 %f4, %f27, %f9, %f4
        psq_st  %f3, 16(%r29), 0, 0
        ps_sum0 %f5, %f5, %f28, %f0
        psq_st  %f6, 24(%r29), 0, 0
        psq_st  %f4, 32(%r29), 0, 0
        psq_st  %f5, 40(%r29), 0, 0
        lwz     %r0, 92(%r1)
        lfd     %f31, 80(%r1)
        lfd     %f30, 72(%r1)
        lfd     %f29, 64(%r1)
        lfd     %f28, 56(%r1)
        lfd     %f27, 48(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr

        func    PSMTXTrans, 0x80342634
        lfs     %f0, -0x16CC(%r2)
        lfs     %f4, -0x16D0(%r2)
        stfs    %f1, 12(%r3)
        stfs    %f2, 28(%r3)
        psq_st  %f0, 4(%r3), 0, 0
        psq_st  %f0, 32(%r3), 0, 0
        stfs    %f0, 16(%r3)
        stfs    %f4, 20(%r3)
        stfs    %f0, 24(%r3)
        stfs    %f4, 40(%r3)
        stfs    %f3, 44(%r3)
        stfs    %f4, 0(%r3)
        blr

        func    PSMTXScale, 0x80342668
        lfs     %f0, -0x16CC(%r2)
        stfs    %f1, 0(%r3)
        psq_st  %f0, 4(%r3), 0, 0
        psq_st  %f0, 12(%r3), 0, 0
        stfs    %f2, 20(%r3)
        psq_st  %f0, 24(%r3), 0, 0
        psq_st  %f0, 32(%r3), 0, 0
        stfs    %f3, 40(%r3)
        stfs    %f0, 44(%r3)
        blr

        func    PSMTXQuat, 0x80342690
        lfs     %f1, -0x16D0(%r2)
        psq_l   %f4, 0(%r4), 0, 0
        psq_l   %f5, 8(%r4), 0, 0
        fsubs   %f0, %f1, %f1
        fadds   %f2, %f1, %f1
        ps_mul  %f6, %f4, %f4
        ps_merge10 %f9, %f4, %f4
        ps_madd %f8, %f5, %f5, %f6
        ps_mul  %f7, %f5, %f5
        ps_sum0 %f3, %f8, %f8, %f8
        ps_muls1 %f10, %f9, %f5
        fres    %f11, %f3
        ps_sum1 %f8, %f7, %f8, %f6
        ps_nmsub %f3, %f3, %f11, %f2
        ps_muls1 %f7, %f5, %f5
        ps_mul  %f3, %f11, %f3
        ps_sum0 %f6, %f6, %f6, %f6
        fmuls   %f3, %f3, %f2
        ps_madd %f11, %f4, %f9, %f7
        ps_msub %f7, %f4, %f9, %f7
        psq_st  %f0, 12(%r3), 1, 0
        ps_nmsub %f6, %f6, %f3, %f1
        ps_nmsub %f8, %f8, %f3, %f1
        psq_st  %f0, 44(%r3), 1, 0
        ps_mul  %f11, %f11, %f3
        ps_mul  %f7, %f7, %f3
        psq_st  %f6, 40(%r3), 1, 0
        ps_madds0 %f9, %f4, %f5, %f10
        ps_merge00 %f5, %f11, %f8
        ps_nmsub %f10, %f10, %f2, %f9
        ps_merge10 %f4, %f8, %f7
        psq_st  %f5, 16(%r3), 0, 0
        ps_mul  %f9, %f9, %f3
        ps_mul  %f10, %f10, %f3
        psq_st  %f4, 0(%r3), 0, 0
        psq_st  %f9, 8(%r3), 1, 0
        ps_merge10 %f7, %f10, %f0
        ps_merge01 %f11, %f10, %f9
        psq_st  %f7, 24(%r3), 0, 0
        psq_st  %f11, 32(%r3), 0, 0
        blr

# m(i, 0-2) := V, m(i, 3) := -(p . V); r31 = m, r30 = p
        .macro  look_row row, v
        lfs     %f0, \v(%r1)
        stfs    %f0, 16 * \row(%r31)
        lfs     %f0, \v + 4(%r1)
        stfs    %f0, 16 * \row + 4(%r31)
        lfs     %f0, \v + 8(%r1)
        stfs    %f0, 16 * \row + 8(%r31)
        lfs     %f1, 8(%r30)
        lfs     %f2, \v + 8(%r1)
        lfs     %f3, 0(%r30)
        lfs     %f4, \v(%r1)
        lfs     %f5, 4(%r30)
        lfs     %f6, \v + 4(%r1)
        fmuls   %f1, %f1, %f2
        fmuls   %f3, %f3, %f4
        fmuls   %f5, %f5, %f6
        fadds   %f3, %f3, %f5
        fadds   %f1, %f1, %f3
        fneg    %f1, %f1
        stfs    %f1, 16 * \row + 12(%r31)
        .endm

# U at r1 + 24, R at r1 + 36, L at r1 + 48; r31 = m, r30 = p, r29 = u
        func    C_MTXLookAt, 0x80342734
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stw     %r31, 76(%r1)
        stw     %r30, 72(%r1)
        stw     %r29, 68(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        .irp    k, 0, 4, 8
        lfs     %f0, \k(%r30)
        lfs     %f1, \k(%r6)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 48 + \k(%r1)
        .endr
        addi    %r3, %r1, 48
        mr      %r4, %r3
        bl      PSVECNormalize
        mr      %r3, %r29
        addi    %r4, %r1, 48
        addi    %r5, %r1, 36
        bl      PSVECCrossProduct
        addi    %r3, %r1, 36
        mr      %r4, %r3
        bl      PSVECNormalize
        addi    %r3, %r1, 48
        addi    %r4, %r1, 36
        addi    %r5, %r1, 24
        bl      PSVECCrossProduct
        look_row 0, 36
        look_row 1, 24
        look_row 2, 48
        lwz     %r0, 84(%r1)
        lwz     %r31, 76(%r1)
        lwz     %r30, 72(%r1)
        lwz     %r29, 68(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr

# f1 t, f2 b, f3 l, f4 r, f5 n, f6 x scale, f7 y scale, f8 x offset, y
# offset at the caller's r1 + 8
        func    MTXLightFrustum, 0x803428C0
        stwu    %r1, -48(%r1)
        lfs     %f9, 56(%r1)
        lfs     %f0, K_ONE(%r2)
        lfs     %f10, K_TWO(%r2)
        lfs     %f11, K_ZERO(%r2)
        fsubs   %f12, %f4, %f3
        fdivs   %f12, %f0, %f12
        fmuls   %f10, %f10, %f5
        fmuls   %f13, %f10, %f12
        fmuls   %f13, %f6, %f13
        stfs    %f13, 0(%r3)
        stfs    %f11, 4(%r3)
        fadds   %f13, %f4, %f3
        fmuls   %f13, %f12, %f13
        fmuls   %f13, %f6, %f13
        fsubs   %f13, %f13, %f8
        stfs    %f13, 8(%r3)
        stfs    %f11, 12(%r3)
        fsubs   %f12, %f1, %f2
        fdivs   %f12, %f0, %f12
        stfs    %f11, 16(%r3)
        fmuls   %f13, %f10, %f12
        fmuls   %f13, %f7, %f13
        stfs    %f13, 20(%r3)
        fadds   %f13, %f1, %f2
        fmuls   %f13, %f12, %f13
        fmuls   %f13, %f7, %f13
        fsubs   %f13, %f13, %f9
        stfs    %f13, 24(%r3)
        stfs    %f11, 28(%r3)
        stfs    %f11, 32(%r3)
        stfs    %f11, 36(%r3)
        lfs     %f13, K_M1(%r2)
        stfs    %f13, 40(%r3)
        stfs    %f11, 44(%r3)
        addi    %r1, %r1, 48
        blr

# the half angle's tangent through tanf, then K = 1 / tan in f0
        .macro  half_angle_tan
        lfs     %f0, K_HALF(%r2)
        fmuls   %f0, %f0, %f1
        lfs     %f1, K_DEG(%r2)
        fmuls   %f1, %f1, %f0
        bl      .Lstart + (tanf - BASE)
        lfs     %f0, K_ONE(%r2)
        fdivs   %f0, %f0, %f1
        .endm

        func    MTXLightPerspective, 0x80342954
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stw     %r3, 8(%r1)
        stfd    %f2, 40(%r1)
        stfd    %f3, 48(%r1)
        stfd    %f4, 56(%r1)
        stfd    %f5, 64(%r1)
        stfd    %f6, 72(%r1)
        half_angle_tan
        lwz     %r3, 8(%r1)
        lfd     %f5, 40(%r1)
        lfd     %f6, 48(%r1)
        lfd     %f7, 56(%r1)
        lfd     %f8, 64(%r1)
        lfd     %f9, 72(%r1)
        lfs     %f11, K_ZERO(%r2)
        fdivs   %f1, %f0, %f5
        fmuls   %f1, %f6, %f1
        stfs    %f1, 0(%r3)
        stfs    %f11, 4(%r3)
        fneg    %f1, %f8
        single  %f1
        stfs    %f1, 8(%r3)
        stfs    %f11, 12(%r3)
        stfs    %f11, 16(%r3)
        fmuls   %f1, %f0, %f7
        stfs    %f1, 20(%r3)
        fneg    %f1, %f9
        single  %f1
        stfs    %f1, 24(%r3)
        stfs    %f11, 28(%r3)
        stfs    %f11, 32(%r3)
        stfs    %f11, 36(%r3)
        lfs     %f1, K_M1(%r2)
        stfs    %f1, 40(%r3)
        stfs    %f11, 44(%r3)
        lwz     %r0, 92(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr

        func    MTXLightOrtho, 0x80342A20
        lfs     %f0, K_ONE(%r2)
        lfs     %f10, K_TWO(%r2)
        lfs     %f11, K_ZERO(%r2)
        fsubs   %f12, %f4, %f3
        fdivs   %f12, %f0, %f12
        fmuls   %f13, %f10, %f12
        fmuls   %f13, %f13, %f5
        stfs    %f13, 0(%r3)
        stfs    %f11, 4(%r3)
        stfs    %f11, 8(%r3)
        fadds   %f13, %f4, %f3
        fneg    %f13, %f13
        fmuls   %f13, %f12, %f13
        fmuls   %f13, %f5, %f13
        fadds   %f13, %f7, %f13
        stfs    %f13, 12(%r3)
        fsubs   %f12, %f1, %f2
        fdivs   %f12, %f0, %f12
        stfs    %f11, 16(%r3)
        fmuls   %f13, %f10, %f12
        fmuls   %f13, %f13, %f6
        stfs    %f13, 20(%r3)
        stfs    %f11, 24(%r3)
        fadds   %f13, %f1, %f2
        fneg    %f13, %f13
        fmuls   %f13, %f12, %f13
        fmuls   %f13, %f6, %f13
        fadds   %f13, %f8, %f13
        stfs    %f13, 28(%r3)
        stfs    %f11, 32(%r3)
        stfs    %f11, 36(%r3)
        stfs    %f11, 40(%r3)
        stfs    %f0, 44(%r3)
        blr

        func    PSMTXMultVec, 0x80342AA8
        psq_l   %f0, 0(%r4), 0, 0
        psq_l   %f2, 0(%r3), 0, 0
        psq_l   %f1, 8(%r4), 1, 0
        ps_mul  %f4, %f2, %f0
        psq_l   %f3, 8(%r3), 0, 0
        ps_madd %f5, %f3, %f1, %f4
        psq_l   %f8, 16(%r3), 0, 0
        ps_sum0 %f6, %f5, %f6, %f5
        psq_l   %f9, 24(%r3), 0, 0
        ps_mul  %f10, %f8, %f0
        psq_st  %f6, 0(%r5), 1, 0
        ps_madd %f11, %f9, %f1, %f10
        psq_l   %f2, 32(%r3), 0, 0
        ps_sum0 %f12, %f11, %f12, %f11
        psq_l   %f3, 40(%r3), 0, 0
        ps_mul  %f4, %f2, %f0
        psq_st  %f12, 4(%r5), 1, 0
        ps_madd %f5, %f3, %f1, %f4
        ps_sum0 %f6, %f5, %f6, %f5
        psq_st  %f6, 8(%r5), 1, 0
        blr

        func    PSMTXMultVecSR, 0x80342AFC
        psq_l   %f0, 0(%r3), 0, 0
        psq_l   %f6, 0(%r4), 0, 0
        psq_l   %f2, 16(%r3), 0, 0
        ps_mul  %f8, %f0, %f6
        psq_l   %f4, 32(%r3), 0, 0
        ps_mul  %f10, %f2, %f6
        psq_l   %f7, 8(%r4), 1, 0
        ps_mul  %f12, %f4, %f6
        psq_l   %f3, 24(%r3), 0, 0
        ps_sum0 %f8, %f8, %f8, %f8
        psq_l   %f5, 40(%r3), 0, 0
        ps_sum0 %f10, %f10, %f10, %f10
        psq_l   %f1, 8(%r3), 0, 0
        ps_sum0 %f12, %f12, %f12, %f12
        ps_madd %f9, %f1, %f7, %f8
        psq_st  %f9, 0(%r5), 1, 0
        ps_madd %f11, %f3, %f7, %f10
        psq_st  %f11, 4(%r5), 1, 0
        ps_madd %f13, %f5, %f7, %f12
        psq_st  %f13, 8(%r5), 1, 0
        blr

# the third row of both perspective forms: Z from f = f_far, n = f_near
        .macro  depth_rows far, near, base
        fsubs   %f12, \far, \near
        fdivs   %f12, %f0, %f12
        fneg    %f13, \near
        fmuls   %f13, %f13, %f12
        stfs    %f13, 40(\base)
        fmuls   %f13, \far, \near
        fneg    %f13, %f13
        fmuls   %f13, %f12, %f13
        stfs    %f13, 44(\base)
        stfs    %f11, 48(\base)
        stfs    %f11, 52(\base)
        lfs     %f13, K_M1(%r2)
        stfs    %f13, 56(\base)
        stfs    %f11, 60(\base)
        .endm

        func    MTXFrustum, 0x80342B50
        lfs     %f0, K_ONE(%r2)
        lfs     %f10, K_TWO(%r2)
        lfs     %f11, K_ZERO(%r2)
        fsubs   %f12, %f4, %f3
        fdivs   %f12, %f0, %f12
        fmuls   %f10, %f10, %f5
        fmuls   %f13, %f10, %f12
        stfs    %f13, 0(%r3)
        stfs    %f11, 4(%r3)
        fadds   %f13, %f4, %f3
        fmuls   %f13, %f12, %f13
        stfs    %f13, 8(%r3)
        stfs    %f11, 12(%r3)
        fsubs   %f12, %f1, %f2
        fdivs   %f12, %f0, %f12
        stfs    %f11, 16(%r3)
        fmuls   %f13, %f10, %f12
        stfs    %f13, 20(%r3)
        fadds   %f13, %f1, %f2
        fmuls   %f13, %f12, %f13
        stfs    %f13, 24(%r3)
        stfs    %f11, 28(%r3)
        stfs    %f11, 32(%r3)
        stfs    %f11, 36(%r3)
        depth_rows %f6, %f5, %r3
        blr

# r31 = m; the aspect, n and f kept in the frame across the call
        func    MTXPerspective, 0x80342BEC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stw     %r31, 60(%r1)
        mr      %r31, %r3
        stfd    %f2, 40(%r1)
        stfd    %f3, 48(%r1)
        stfd    %f4, 16(%r1)
        half_angle_tan
        lfd     %f5, 40(%r1)
        lfd     %f6, 48(%r1)
        lfd     %f7, 16(%r1)
        lfs     %f11, K_ZERO(%r2)
        fdivs   %f1, %f0, %f5
        stfs    %f1, 0(%r31)
        stfs    %f11, 4(%r31)
        stfs    %f11, 8(%r31)
        stfs    %f11, 12(%r31)
        stfs    %f11, 16(%r31)
        stfs    %f0, 20(%r31)
        stfs    %f11, 24(%r31)
        stfs    %f11, 28(%r31)
        stfs    %f11, 32(%r31)
        stfs    %f11, 36(%r31)
        lfs     %f0, K_ONE(%r2)
        depth_rows %f7, %f6, %r31
        lwz     %r0, 68(%r1)
        lwz     %r31, 60(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

        func    MTXOrtho, 0x80342CBC
        lfs     %f0, K_ONE(%r2)
        lfs     %f10, K_TWO(%r2)
        lfs     %f11, K_ZERO(%r2)
        fsubs   %f12, %f4, %f3
        fdivs   %f12, %f0, %f12
        fmuls   %f13, %f10, %f12
        stfs    %f13, 0(%r3)
        stfs    %f11, 4(%r3)
        stfs    %f11, 8(%r3)
        fadds   %f13, %f4, %f3
        fneg    %f13, %f13
        fmuls   %f13, %f12, %f13
        stfs    %f13, 12(%r3)
        fsubs   %f12, %f1, %f2
        fdivs   %f12, %f0, %f12
        stfs    %f11, 16(%r3)
        fmuls   %f13, %f10, %f12
        stfs    %f13, 20(%r3)
        stfs    %f11, 24(%r3)
        fadds   %f13, %f1, %f2
        fneg    %f13, %f13
        fmuls   %f13, %f12, %f13
        stfs    %f13, 28(%r3)
        stfs    %f11, 32(%r3)
        stfs    %f11, 36(%r3)
        fsubs   %f12, %f6, %f5
        fdivs   %f12, %f0, %f12
        lfs     %f13, K_M1(%r2)
        fmuls   %f13, %f13, %f12
        stfs    %f13, 40(%r3)
        fneg    %f13, %f6
        fmuls   %f13, %f13, %f12
        stfs    %f13, 44(%r3)
        stfs    %f11, 48(%r3)
        stfs    %f11, 52(%r3)
        stfs    %f11, 56(%r3)
        stfs    %f0, 60(%r3)
        blr

        func    PSVECAdd, 0x80342D54
        psq_l   %f2, 0(%r3), 0, 0
        psq_l   %f4, 0(%r4), 0, 0
        ps_add  %f6, %f2, %f4
        psq_st  %f6, 0(%r5), 0, 0
        psq_l   %f3, 8(%r3), 1, 0
        psq_l   %f5, 8(%r4), 1, 0
        ps_add  %f7, %f3, %f5
        psq_st  %f7, 8(%r5), 1, 0
        blr

        func    PSVECSubtract, 0x80342D78
        psq_l   %f2, 0(%r3), 0, 0
        psq_l   %f4, 0(%r4), 0, 0
        ps_sub  %f6, %f2, %f4
        psq_st  %f6, 0(%r5), 0, 0
        psq_l   %f3, 8(%r3), 1, 0
        psq_l   %f5, 8(%r4), 1, 0
        ps_sub  %f7, %f3, %f5
        psq_st  %f7, 8(%r5), 1, 0
        blr

        func    PSVECScale, 0x80342D9C
        psq_l   %f0, 0(%r3), 0, 0
        psq_l   %f2, 8(%r3), 1, 0
        ps_muls0 %f0, %f0, %f1
        psq_st  %f0, 0(%r4), 0, 0
        ps_muls0 %f0, %f2, %f1
        psq_st  %f0, 8(%r4), 1, 0
        blr

        func    PSVECNormalize, 0x80342DB8
        lfs     %f0, -5792(%r2)
        lfs     %f1, -5788(%r2)
        psq_l   %f2, 0(%r3), 0, 0
        ps_mul  %f5, %f2, %f2
        psq_l   %f3, 8(%r3), 1, 0
        ps_madd %f4, %f3, %f3, %f5
        ps_sum0 %f4, %f4, %f3, %f5
        frsqrte %f5, %f4
        fmuls   %f6, %f5, %f5
        fmuls   %f0, %f5, %f0
        fnmsubs %f6, %f6, %f4, %f1
        fmuls   %f5, %f6, %f0
        ps_muls0 %f2, %f2, %f5
        psq_st  %f2, 0(%r4), 0, 0
        ps_muls0 %f3, %f3, %f5
        psq_st  %f3, 8(%r4), 1, 0
        blr

        func    PSVECMag, 0x80342DFC
        psq_l   %f0, 0(%r3), 0, 0
        ps_mul  %f0, %f0, %f0
        lfs     %f1, 8(%r3)
        ps_madd %f1, %f1, %f1, %f0
        lfs     %f4, -5792(%r2)
        ps_sum0 %f1, %f1, %f0, %f0
        frsqrte %f0, %f1
        lfs     %f3, -5788(%r2)
        fmuls   %f2, %f0, %f0
        fmuls   %f0, %f0, %f4
        fnmsubs %f2, %f2, %f1, %f3
        fmuls   %f0, %f2, %f0
        fsel    %f0, %f0, %f0, %f1
        fmuls   %f1, %f1, %f0
        blr

        func    PSVECDotProduct, 0x80342E38
        psq_l   %f2, 4(%r3), 0, 0
        psq_l   %f3, 4(%r4), 0, 0
        ps_mul  %f2, %f2, %f3
        psq_l   %f5, 0(%r3), 0, 0
        psq_l   %f4, 0(%r4), 0, 0
        ps_madd %f3, %f5, %f4, %f2
        ps_sum0 %f1, %f3, %f2, %f2
        blr

        func    PSVECCrossProduct, 0x80342E58
        psq_l   %f1, 0(%r4), 0, 0
        lfs     %f2, 8(%r3)
        psq_l   %f0, 0(%r3), 0, 0
        ps_merge10 %f6, %f1, %f1
        lfs     %f3, 8(%r4)
        ps_mul  %f4, %f1, %f2
        ps_muls0 %f7, %f1, %f0
        ps_msub %f5, %f0, %f3, %f4
        ps_msub %f8, %f0, %f6, %f7
        ps_merge11 %f9, %f5, %f5
        ps_merge01 %f10, %f5, %f8
        psq_st  %f9, 0(%r5), 1, 0
        ps_neg  %f10, %f10
        psq_st  %f10, 4(%r5), 0, 0
        blr
