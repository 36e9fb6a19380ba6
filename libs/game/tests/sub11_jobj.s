# Functions of the joint unit written from their steps at their guest
# addresses: the lockstep oracles of their ports. The rest of the unit's
# range is blr words.

        .set    BASE, 0x8036EC10
        .set    UNIT_END, 0x803738A0
        .set    ASSERT_FILE, -0x5900            # 0x804D5DA0 through r13
        .set    ASSERT_TEXT, -0x58F8            # 0x804D5DA8
        .set    FILE_335, -22768                # 0x804D5DB0
        .set    TEXT_1705, -22736               # 0x804D5DD0
        .set    TEXT_1577, -22740               # 0x804D5DCC
        .set    TEXT_257, -22776                # 0x804D5DA8
        .set    FILE_256, -22784                # 0x804D5DA0
        .set    K893, -5296                     # 0x804DE530 through r2
        .set    K895, -5280                     # 0x804DE540
        .set    K1706, -5256                    # 0x804DE558
        .set    K1707, -5252                    # 0x804DE55C
        .set    K1709, -5240                    # 0x804DE568
        .set    K1710, -5236                    # 0x804DE56C
        .set    K1799, -5232                    # 0x804DE570
        .set    K1800, -5228                    # 0x804DE574
        .set    K901, -5272                     # 0x804DE548, f64
        .set    K1708, -5248                    # 0x804DE560, f64

        .set    __assert, 0x80388220
        .set    acosf, 0x80022D1C
        .set    TUL_VecAlloc, 0x8037A610
        .set    TUL_VecFree, 0x8037A65C
        .set    TUL_MtxSRT, 0x8037A250
        .set    TUL_MtxSRTQuat, 0x8037A43C
        .set    TUL_MtxGetTranslate, 0x80379F6C
        .set    TUL_RObjGetByType, 0x8037AEA8
        .set    TUL_RObjGetGlobalPosition, 0x8037B230
        .set    TUL_RObjUpdateAll, 0x8037BFB0
        .set    PSMTXConcat, 0x80342204
        .set    PSMTXRotAxisRad, 0x80342530
        .set    PSMTXMultVec, 0x80342AA8
        .set    PSVECAdd, 0x80342D54
        .set    PSVECSubtract, 0x80342D78
        .set    PSVECScale, 0x80342D9C
        .set    PSVECNormalize, 0x80342DB8
        .set    PSVECDotProduct, 0x80342E38
        .set    PSVECCrossProduct, 0x80342E58
        .set    JObjUpdateFuncAddr, 0x8036FDC0
        .set    resolveIKJoint1Addr, 0x8037231C
        .set    resolveIKJoint2Addr, 0x80372B08

        .macro  func name, addr
        .if     (. - .Lstart) > (\addr - BASE)
        .error  "function overlaps the next"
        .endif
        .fill   (\addr - BASE - (. - .Lstart)) / 4, 4, 0x4E800020
        .globl  \name
\name:
        .endm
        .macro  call target
        bl      .Lstart + (\target - BASE)
        .endm
        .macro  lia reg, addr
        lis     \reg, (\addr)@ha
        addi    \reg, \reg, (\addr)@l
        .endm
        # __assert(r13 file, line, r13 text) unless \reg is nonzero
        .macro  assert_nonzero reg, line, file=ASSERT_FILE, text=ASSERT_TEXT
        cmplwi  \reg, 0
        bne     97f
        addi    %r3, %r13, \file
        li      %r4, \line
        addi    %r5, %r13, \text
        call    __assert
97:
        .endm
        # branches to \clean unless the joint in \reg counts as dirty
        # (0x40 set, 0x800000 clear); r0 scratch
        .macro  unless_dirty reg, clean
        lwz     %r0, 0x14(\reg)
        andis.  %r0, %r0, 0x80
        bne     \clean
        lwz     %r0, 0x14(\reg)
        andi.   %r0, %r0, 0x40
        beq     \clean
        .endm
        .macro  set_dirty reg
        lwz     %r0, 0x14(\reg)
        ori     %r0, %r0, 0x40
        stw     %r0, 0x14(\reg)
        .endm
        .macro  clear_dirty reg
        lwz     %r0, 0x14(\reg)
        rlwinm  %r0, %r0, 0, 26, 24
        stw     %r0, 0x14(\reg)
        .endm
        # the make-matrix method of the joint in \reg, through LR
        .macro  make_matrix reg
        lwz     %r3, 0(\reg)
        lwz     %r12, 0x40(%r3)
        mtlr    %r12
        mr      %r3, \reg
        blrl
        .endm
        # the guest's inline single square root of the positive \x (> the
        # threshold): \x * g after three Newton steps of the estimate g,
        # rounded to single and passed through \slot(r1); the result in \x.
        .macro  inline_sqrt x, slot
        frsqrte %f10, \x
        lfd     %f11, K901(%r2)
        lfd     %f12, K1708(%r2)
        .rept   3
        fmul    %f13, %f10, %f10
        fmul    %f10, %f11, %f10
        fnmsub  %f13, \x, %f13, %f12
        fmul    %f10, %f10, %f13
        .endr
        fmul    \x, \x, %f10
        frsp    \x, \x
        stfs    \x, \slot(%r1)
        lfs     \x, \slot(%r1)
        .endm

.Lstart:
# ---- the walks -------------------------------------------------------------
        # __assert(0x804D5DB0, 174, 0x80406758) unless the joint in \reg has a parent
        .macro  assert_parent reg
        lwz     %r0, 0x0C(\reg)
        cmplwi  %r0, 0
        bne     96f
        addi    %r3, %r13, FILE_335
        li      %r4, 174
        lia     %r5, 0x80406758
        call    __assert
96:
        .endm
        # r5 = 1 when the joint in \reg is its parent's first child, else 2
        .macro  visit_type reg
        lwz     %r3, 0x0C(\reg)
        li      %r5, 1
        lwz     %r0, 0x10(%r3)
        cmplw   %r0, \reg
        beq     95f
        li      %r5, 2
95:
        .endm
        # the callback \fn(\joint, \arg, r5) unless \fn is 0
        .macro  visit fn, joint, arg
        cmplwi  \fn, 0
        beq     94f
        mtlr    \fn
        mr      %r3, \joint
        mr      %r4, \arg
        blrl
94:
        .endm

        func    TUL_JObjWalkTree0, 0x8036EFAC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r27, 28(%r1)
        mr.     %r29, %r3
        mr      %r30, %r4
        mr      %r31, %r5
        beq     .Lw0_ret
        assert_parent %r29
        visit_type %r29
        visit   %r30, %r29, %r31
        lwz     %r0, 0x14(%r29)
        andi.   %r0, %r0, 0x1000
        bne     .Lw0_ret
        lwz     %r28, 0x10(%r29)
        b       .Lw0_child_test
.Lw0_child:
        assert_parent %r28
        visit_type %r28
        visit   %r30, %r28, %r31
        lwz     %r0, 0x14(%r28)
        andi.   %r0, %r0, 0x1000
        bne     .Lw0_next
        lwz     %r27, 0x10(%r28)
        b       .Lw0_grandchild_test
.Lw0_grandchild:
        mr      %r3, %r27
        mr      %r4, %r30
        mr      %r5, %r31
        bl      TUL_JObjWalkTree0
        lwz     %r27, 0x08(%r27)
.Lw0_grandchild_test:
        cmplwi  %r27, 0
        bne     .Lw0_grandchild
.Lw0_next:
        lwz     %r28, 0x08(%r28)
.Lw0_child_test:
        cmplwi  %r28, 0
        bne     .Lw0_child
.Lw0_ret:
        lmw     %r27, 28(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        func    TUL_JObjWalkTree, 0x8036F0F0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r27, 28(%r1)
        mr.     %r29, %r3
        mr      %r27, %r4
        mr      %r28, %r5
        beq     .Lw_ret
        li      %r5, 0
        visit   %r27, %r29, %r28
        lwz     %r0, 0x14(%r29)
        andi.   %r0, %r0, 0x1000
        bne     .Lw_ret
        lwz     %r30, 0x10(%r29)
        b       .Lw_child_test
.Lw_child:
        assert_parent %r30
        visit_type %r30
        visit   %r27, %r30, %r28
        lwz     %r0, 0x14(%r30)
        andi.   %r0, %r0, 0x1000
        bne     .Lw_next
        lwz     %r31, 0x10(%r30)
        b       .Lw_grandchild_test
.Lw_grandchild:
        mr      %r3, %r31
        mr      %r4, %r27
        mr      %r5, %r28
        bl      TUL_JObjWalkTree0
        lwz     %r31, 0x08(%r31)
.Lw_grandchild_test:
        cmplwi  %r31, 0
        bne     .Lw_grandchild
.Lw_next:
        lwz     %r30, 0x08(%r30)
.Lw_child_test:
        cmplwi  %r30, 0
        bne     .Lw_child
.Lw_ret:
        lmw     %r27, 28(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

# ---- TUL_JObjMakeMatrix ----------------------------------------------------
        func    TUL_JObjMakeMatrix, 0x8036F1F8
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x0C(%r31)
        cmplwi  %r30, 0
        beq     1f
        assert_nonzero %r30, 564
        unless_dirty %r30, 1f
        mr      %r3, %r30
        bl      TUL_JObjSetupMatrixSub
1:      lwz     %r0, 0x14(%r31)
        andi.   %r0, %r0, 8
        beq     .Lmm_own
# scale inheritance: a copy of the parent's vector, or none
        cmplwi  %r30, 0
        beq     .Lmm_free
        lwz     %r0, 0x74(%r30)
        cmplwi  %r0, 0
        beq     .Lmm_free
        lwz     %r0, 0x74(%r31)
        cmplwi  %r0, 0
        bne     2f
        call    TUL_VecAlloc
        stw     %r3, 0x74(%r31)
2:      lwz     %r3, 0x74(%r30)
        lwz     %r4, 0x74(%r31)
        lwz     %r0, 0(%r3)
        stw     %r0, 0(%r4)
        lwz     %r0, 4(%r3)
        stw     %r0, 4(%r4)
        lwz     %r0, 8(%r3)
        stw     %r0, 8(%r4)
        b       .Lmm_srt
.Lmm_free:
        lwz     %r3, 0x74(%r31)
        cmplwi  %r3, 0
        beq     .Lmm_srt
        call    TUL_VecFree
        li      %r0, 0
        stw     %r0, 0x74(%r31)
        b       .Lmm_srt
# own scale times the parent's vector, or the own scale
.Lmm_own:
        lwz     %r0, 0x74(%r31)
        cmplwi  %r0, 0
        bne     3f
        call    TUL_VecAlloc
        stw     %r3, 0x74(%r31)
3:      cmplwi  %r30, 0
        beq     4f
        lwz     %r3, 0x74(%r30)
        cmplwi  %r3, 0
        beq     4f
        lwz     %r4, 0x74(%r31)
        lfs     %f1, 0x2C(%r31)
        lfs     %f0, 0(%r3)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0(%r4)
        lfs     %f1, 0x30(%r31)
        lfs     %f0, 4(%r3)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 4(%r4)
        lfs     %f1, 0x34(%r31)
        lfs     %f0, 8(%r3)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 8(%r4)
        b       .Lmm_srt
4:      lwz     %r4, 0x74(%r31)
        lwz     %r0, 0x2C(%r31)
        stw     %r0, 0(%r4)
        lwz     %r0, 0x30(%r31)
        stw     %r0, 4(%r4)
        lwz     %r0, 0x34(%r31)
        stw     %r0, 8(%r4)
# the local matrix, then the parent's matrix in front
.Lmm_srt:
        li      %r7, 0
        cmplwi  %r30, 0
        beq     5f
        lwz     %r7, 0x74(%r30)
5:      addi    %r3, %r31, 0x44
        addi    %r4, %r31, 0x2C
        addi    %r5, %r31, 0x1C
        addi    %r6, %r31, 0x38
        lwz     %r0, 0x14(%r31)
        andis.  %r0, %r0, 2
        beq     6f
        call    TUL_MtxSRTQuat
        b       7f
6:      call    TUL_MtxSRT
7:      cmplwi  %r30, 0
        beq     8f
        addi    %r3, %r30, 0x44
        addi    %r4, %r31, 0x44
        addi    %r5, %r31, 0x44
        call    PSMTXConcat
# the path override
8:      lwz     %r3, 0x7C(%r31)
        cmplwi  %r3, 0
        beq     .Lmm_ret
        lwz     %r30, 0x18(%r3)
        cmplwi  %r30, 0
        beq     .Lmm_ret
        assert_nonzero %r30, 564
        unless_dirty %r30, 9f
        mr      %r3, %r30
        bl      TUL_JObjSetupMatrixSub
9:      addi    %r3, %r30, 0x44
        addi    %r4, %r31, 0x38
        addi    %r5, %r1, 12
        call    PSMTXMultVec
        lfs     %f0, 12(%r1)
        stfs    %f0, 0x50(%r31)
        lfs     %f0, 16(%r1)
        stfs    %f0, 0x60(%r31)
        lfs     %f0, 20(%r1)
        stfs    %f0, 0x70(%r31)
.Lmm_ret:
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

# ---- TUL_JObjSetupMatrixSub ------------------------------------------------
        func    TUL_JObjSetupMatrixSub, 0x80373078
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 72(%r1)
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        stw     %r29, 60(%r1)
        mr      %r31, %r3
        make_matrix %r31
        clear_dirty %r31
        lwz     %r0, 0x14(%r31)
        andis.  %r0, %r0, 0x80
        bne     .Lsm_ret
        lwz     %r0, 0x14(%r31)
        rlwinm  %r0, %r0, 11, 30, 31
        cmpwi   %r0, 1
        beq     .Lsm_ik1
        cmpwi   %r0, 2
        beq     .Lsm_ik2
        cmpwi   %r0, 3
        beq     .Lsm_effector
# a plain joint: its constraints, then a second build when they left it dirty
        lwz     %r3, 0x80(%r31)
        cmplwi  %r3, 0
        beq     .Lsm_clean
        mr      %r4, %r31
        lia     %r5, JObjUpdateFuncAddr
        call    TUL_RObjUpdateAll
        assert_nonzero %r31, 564
        unless_dirty %r31, .Lsm_clean
        make_matrix %r31
        clear_dirty %r31
        b       .Lsm_clean
.Lsm_ik1:
        mr      %r3, %r31
        call    resolveIKJoint1Addr
        b       .Lsm_clean
.Lsm_ik2:
        mr      %r3, %r31
        call    resolveIKJoint2Addr
        b       .Lsm_clean
# the effector: the parent's bone length along the parent's unit x axis
.Lsm_effector:
        lfs     %f31, K895(%r2)
        lwz     %r30, 0x0C(%r31)
        cmplwi  %r30, 0
        beq     .Lsm_clean
        lwz     %r3, 0x80(%r30)
        lis     %r4, 0x4000
        li      %r5, 0
        call    TUL_RObjGetByType
        mr.     %r29, %r3
        beq     .Lsm_clean
        lfs     %f0, 0x50(%r30)
        stfs    %f0, 28(%r1)
        lfs     %f0, 0x60(%r30)
        stfs    %f0, 32(%r1)
        lfs     %f0, 0x70(%r30)
        stfs    %f0, 36(%r1)
        lfs     %f0, 0x44(%r30)
        stfs    %f0, 16(%r1)
        lfs     %f0, 0x54(%r30)
        stfs    %f0, 20(%r1)
        lfs     %f0, 0x64(%r30)
        stfs    %f0, 24(%r1)
        addi    %r3, %r1, 16
        addi    %r4, %r1, 16
        call    PSVECDotProduct
        lfs     %f2, K1707(%r2)
        lfs     %f0, K895(%r2)
        fadds   %f1, %f2, %f1
        fdivs   %f1, %f0, %f1
        lfs     %f0, K893(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        inline_sqrt %f1, 12
1:      addi    %r3, %r1, 16
        addi    %r4, %r1, 16
        call    PSVECScale
        lwz     %r3, 0x74(%r30)
        cmplwi  %r3, 0
        beq     2f
        lfs     %f31, 0(%r3)
2:      lfs     %f0, 8(%r29)
        fmuls   %f1, %f0, %f31
        addi    %r3, %r1, 16
        addi    %r4, %r1, 16
        call    PSVECScale
        addi    %r3, %r1, 28
        addi    %r4, %r1, 16
        addi    %r5, %r1, 40
        call    PSVECAdd
        lfs     %f0, 40(%r1)
        stfs    %f0, 0x50(%r31)
        lfs     %f0, 44(%r1)
        stfs    %f0, 0x60(%r31)
        lfs     %f0, 48(%r1)
        stfs    %f0, 0x70(%r31)
.Lsm_clean:
        clear_dirty %r31
.Lsm_ret:
        lwz     %r0, 84(%r1)
        lfd     %f31, 72(%r1)
        lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        lwz     %r29, 60(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr

# ---- TUL_JObjSetMtxDirtySub ------------------------------------------------
        func    TUL_JObjSetMtxDirtySub, 0x803732E8
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        set_dirty %r31
        lwz     %r0, 0x14(%r31)
        andi.   %r0, %r0, 0x1000
        bne     .Ldm_ret
        lwz     %r31, 0x10(%r31)
        b       .Ldm_child_test
.Ldm_child:
        lwz     %r0, 0x14(%r31)
        andis.  %r0, %r0, 0x100
        bne     .Ldm_next_child
        assert_nonzero %r31, 564
        lwz     %r0, 0x14(%r31)
        andis.  %r0, %r0, 0x80
        bne     1f
        lwz     %r0, 0x14(%r31)
        andi.   %r0, %r0, 0x40
        bne     .Ldm_next_child
1:      set_dirty %r31
        lwz     %r0, 0x14(%r31)
        andi.   %r0, %r0, 0x1000
        bne     .Ldm_next_child
        lwz     %r30, 0x10(%r31)
        b       .Ldm_grandchild_test
.Ldm_grandchild:
        lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 0x100
        bne     .Ldm_next_grandchild
        assert_nonzero %r30, 564
        unless_dirty %r30, 2f
        b       .Ldm_next_grandchild
2:      mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
.Ldm_next_grandchild:
        lwz     %r30, 0x08(%r30)
.Ldm_grandchild_test:
        cmplwi  %r30, 0
        bne     .Ldm_grandchild
.Ldm_next_child:
        lwz     %r31, 0x08(%r31)
.Ldm_child_test:
        cmplwi  %r31, 0
        bne     .Ldm_child
.Ldm_ret:
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        func    JObjUnitEnd, UNIT_END
