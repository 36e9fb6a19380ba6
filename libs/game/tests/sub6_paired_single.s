# The hand-written paired-single routines of the matrix and vector libraries
# and the GX matrix writers, instruction for instruction, each at its real
# address: the oracle of the lockstep tests. The compiled routines between
# them are single blr words (their tests do not interpret them), so that the
# runtime's prologue scan reads nothing of a neighbour.

        .set    sinf, 0x803263D4
        .set    cosf, 0x80326240

        .set    BASE, 0x80341408
# Each function at its address, the gap before it filled with blr words.
        .macro  func name, addr
        .if     \addr - BASE < . - .Lstart
        .error  "\name does not fit before its address"
        .endif
        .fill   (\addr - BASE - (. - .Lstart)) / 4, 4, 0x4E800020
        .globl  \name
\name:
        .endm

        .text
.Lstart:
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
