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
        .set    TUL_AObjInitEndCallBack, 0x803640A0
        .set    TUL_AObjInvokeCallBacks, 0x803640B0
        .set    TUL_AObjReqAnim, 0x8036410C
        .set    TUL_AObjInterpretAnim, 0x80364190
        .set    TUL_AObjLoadDesc, 0x8036439C
        .set    TUL_AObjRemove, 0x803644CC
        .set    TUL_RObjAnimAll, 0x8037AF58
        .set    TUL_RObjReqAnimAllByFlags, 0x8037B0B0
        .set    TUL_RObjAddAnimAll, 0x8037B1A0
        .set    TUL_DObjAddAnimAll, 0x8035DEA0
        .set    TUL_DObjReqAnimAllByFlags, 0x8035DF58
        .set    TUL_DObjAnimAll, 0x8035E04C
        .set    TUL_JObjCheckDepend_at, 0x8036EC10
        .set    TUL_JObjSetFlags_at, 0x80371D00
        .set    TUL_JObjSetFlagsAll_at, 0x80371D9C
        .set    TUL_JObjClearFlags_at, 0x80371F00
        .set    TUL_JObjClearFlagsAll_at, 0x80371F9C
        .set    splArcLengthPoint, 0x803792C8
        .set    TUL_MtxInverseConcat, 0x80379598
        .set    TUL_MtxGetRotation, 0x80379C24
        .set    TUL_MtxGetScale, 0x80379F88
        .set    PSMTXCopy, 0x803421D0
        .set    UFC_CALLBACKS, -0x401C          # 0x804D7684 through r13
        .set    DPTCL_CALLBACK, -0x4018
        .set    JSOUND_CALLBACK, -0x4014
        .set    PTCLTGT_CALLBACK, -0x4010
        .set    PATH_LO, -0x14B8                # 0x804DE528 through r2, f64
        .set    PATH_LO_VALUE, -0x14B0          # f32
        .set    PATH_HI, -0x14A8                # f64
        .set    PATH_HI_VALUE, -0x14A0          # f32
        .set    SCALE_MIN, -0x149C              # f32
        .set    VISIBLE, -0x1498                # f64
        .set    INT_BIAS, -0x1490               # f64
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

        .include "sub11_guest.inc"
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
        # branch to \to when the joint in \reg has the instance bit
        .macro  if_instance reg, to
        lwz     %r0, 0x14(\reg)
        andi.   %r0, %r0, 0x1000
        bne     \to
        .endm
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

        # each child of r29 (in \child) visited with the callback \fn and
        # argument \arg, its children (in \grand) walked by guest calls
        .macro  walk_children child, grand, fn, arg
        if_instance %r29, 64f
        lwz     \child, 0x10(%r29)
        b       63f
60:     assert_parent \child
        visit_type \child
        visit   \fn, \child, \arg
        if_instance \child, 62f
        lwz     \grand, 0x10(\child)
        b       61f
59:     mr      %r3, \grand
        mr      %r4, \fn
        mr      %r5, \arg
        bl      TUL_JObjWalkTree0
        lwz     \grand, 0x08(\grand)
61:     cmplwi  \grand, 0
        bne     59b
62:     lwz     \child, 0x08(\child)
63:     cmplwi  \child, 0
        bne     60b
64:
        .endm
        .macro  walk_prologue
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r27, 28(%r1)
        mr.     %r29, %r3
        .endm
        .macro  walk_epilogue
        lmw     %r27, 28(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr
        .endm

        func    TUL_JObjWalkTree0, 0x8036EFAC
        walk_prologue
        mr      %r30, %r4
        mr      %r31, %r5
        beq     1f
        assert_parent %r29
        visit_type %r29
        visit   %r30, %r29, %r31
        walk_children %r28, %r27, %r30, %r31
1:      walk_epilogue

        func    TUL_JObjWalkTree, 0x8036F0F0
        walk_prologue
        mr      %r27, %r4
        mr      %r28, %r5
        beq     1f
        li      %r5, 0
        visit   %r27, %r29, %r28
        walk_children %r30, %r31, %r27, %r28
1:      walk_epilogue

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

# ---- animation management ---------------------------------------------------
        # the joint step on the joint in \reg
        .macro  joint_step reg
        mr      %r3, \reg
        call    TUL_JObjCheckDepend_at
        lwz     %r3, 0x7C(\reg)
        mr      %r4, \reg
        lia     %r5, JObjUpdateFuncAddr
        call    TUL_AObjInterpretAnim
        lwz     %r3, 0x80(\reg)
        call    TUL_RObjAnimAll
        lwz     %r0, 0x14(\reg)
        andi.   %r0, %r0, 0x4020
        bne     83f
        lwz     %r3, 0x18(\reg)
        call    TUL_DObjAnimAll
83:
        .endm
        # the type-12 track of the state in r3 to the head; on to \done
        .macro  sort_tracks done
        cmplwi  %r3, 0
        beq     \done
        lwz     %r0, 0x14(%r3)
        cmplwi  %r0, 0
        beq     \done
        addi    %r4, %r3, 0x14
82:     lwz     %r5, 0(%r4)
        cmplwi  %r5, 0
        beq     \done
        lbz     %r0, 0x13(%r5)
        cmplwi  %r0, 12
        bne     81f
        lwz     %r0, 0(%r5)
        stw     %r0, 0(%r4)
        lwz     %r0, 0x14(%r3)
        stw     %r0, 0(%r5)
        stw     %r5, 0x14(%r3)
        b       \done
81:     mr      %r4, %r5
        b       82b
        .endm
        # \out = \desc ? word \desc + \off : 0
        .macro  desc_word out, desc, off
        cmplwi  \desc, 0
        beq     72f
        lwz     \out, \off(\desc)
        b       71f
72:     li      \out, 0
71:
        .endm
        # steps 2 and 3 of TUL_JObjAddAnim on r31 with D r30, M r29, S r28;
        # the sort by \sort (1: a guest call of JObjSortAnim)
        .macro  add_anim_steps sort
        cmplwi  %r30, 0
        beq     78f
        lwz     %r3, 0x7C(%r31)
        cmplwi  %r3, 0
        beq     79f
        call    TUL_AObjRemove
79:     lwz     %r3, 8(%r30)
        call    TUL_AObjLoadDesc
        stw     %r3, 0x7C(%r31)
        lwz     %r3, 0x7C(%r31)
        .if     \sort
        bl      JObjSortAnim
        .else
        sort_tracks 77f
77:
        .endif
        lwz     %r3, 0x80(%r31)
        lwz     %r4, 0x0C(%r30)
        call    TUL_RObjAddAnimAll
        lwz     %r0, 0x10(%r30)
        clrlwi. %r0, %r0, 31
        mr      %r3, %r31
        li      %r4, 8
        beq     76f
        call    TUL_JObjSetFlags_at
        b       78f
76:     call    TUL_JObjClearFlags_at
78:     lwz     %r0, 0x14(%r31)
        andi.   %r0, %r0, 0x4020
        bne     75f
        desc_word %r4, %r29, 8
        desc_word %r5, %r28, 8
        lwz     %r3, 0x18(%r31)
        call    TUL_DObjAddAnimAll
75:
        .endm
        # the steps of TUL_JObjReqAnimByFlags on r31 with K r30 and the frame in f31
        .macro  req_anim_steps
        clrlwi. %r0, %r30, 31
        beq     74f
        lwz     %r3, 0x7C(%r31)
        fmr     %f1, %f31
        call    TUL_AObjReqAnim
74:     lwz     %r0, 0x14(%r31)
        andi.   %r0, %r0, 0x4020
        bne     73f
        lwz     %r3, 0x18(%r31)
        mr      %r4, %r30
        fmr     %f1, %f31
        call    TUL_DObjReqAnimAllByFlags
73:     lwz     %r3, 0x80(%r31)
        mr      %r4, %r30
        fmr     %f1, %f31
        call    TUL_RObjReqAnimAllByFlags
        .endm

        func    TUL_JObjReqAnimByFlags, 0x8036F718
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stfd    %f31, 32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr.     %r31, %r3
        mr      %r30, %r4
        fmr     %f31, %f1
        beq     1f
        req_anim_steps
1:      lwz     %r0, 44(%r1)
        lfd     %f31, 32(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        func    TUL_JObjReqAnimAllByFlags, 0x8036F7B0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stmw    %r28, 24(%r1)
        mr.     %r31, %r3
        mr      %r30, %r4
        fmr     %f31, %f1
        beq     .Lra_ret
        req_anim_steps
        if_instance %r31, .Lra_ret
        lwz     %r29, 0x10(%r31)
        b       3f
1:      mr      %r3, %r29
        mr      %r4, %r30
        fmr     %f1, %f31
        bl      TUL_JObjReqAnimByFlags
        if_instance %r29, 2f
        lwz     %r28, 0x10(%r29)
        b       5f
4:      mr      %r3, %r28
        mr      %r4, %r30
        fmr     %f1, %f31
        bl      TUL_JObjReqAnimAllByFlags
        lwz     %r28, 8(%r28)
5:      cmplwi  %r28, 0
        bne     4b
2:      lwz     %r29, 8(%r29)
3:      cmplwi  %r29, 0
        bne     1b
.Lra_ret:
        lmw     %r28, 24(%r1)
        lwz     %r0, 52(%r1)
        lfd     %f31, 40(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        func    TUL_JObjReqAnimAll, 0x8036F8BC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stfd    %f31, 24(%r1)
        stmw    %r30, 16(%r1)
        mr.     %r31, %r3
        fmr     %f31, %f1
        beq     3f
        li      %r4, 0x7FF
        bl      TUL_JObjReqAnimByFlags
        if_instance %r31, 3f
        lwz     %r30, 0x10(%r31)
        b       2f
1:      mr      %r3, %r30
        li      %r4, 0x7FF
        fmr     %f1, %f31
        bl      TUL_JObjReqAnimAllByFlags
        lwz     %r30, 8(%r30)
2:      cmplwi  %r30, 0
        bne     1b
3:      lwz     %r0, 36(%r1)
        lfd     %f31, 24(%r1)
        lmw     %r30, 16(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        func    JObjSortAnim, 0x8036F9B8
        sort_tracks 1f
1:      blr

        func    TUL_JObjAddAnim, 0x8036FA10
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r28, 32(%r1)
        mr.     %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        beq     1f
        add_anim_steps 0
1:      lmw     %r28, 32(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        func    TUL_JObjAddAnimAll, 0x8036FB5C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r24, 24(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        cmplwi  %r31, 0
        beq     1f
        add_anim_steps 1
1:      if_instance %r31, .Laa_ret
        desc_word %r30, %r30, 0
        desc_word %r29, %r29, 0
        desc_word %r28, %r28, 0
        lwz     %r31, 0x10(%r31)
        b       .Laa_child_test
.Laa_child:
        mr      %r3, %r31
        mr      %r4, %r30
        mr      %r5, %r29
        mr      %r6, %r28
        bl      TUL_JObjAddAnim
        if_instance %r31, .Laa_next_child
        desc_word %r26, %r30, 0
        desc_word %r25, %r29, 0
        desc_word %r24, %r28, 0
        lwz     %r27, 0x10(%r31)
        b       2f
3:      mr      %r3, %r27
        mr      %r4, %r26
        mr      %r5, %r25
        mr      %r6, %r24
        bl      TUL_JObjAddAnimAll
        desc_word %r26, %r26, 4
        desc_word %r25, %r25, 4
        desc_word %r24, %r24, 4
        lwz     %r27, 8(%r27)
2:      cmplwi  %r27, 0
        bne     3b
.Laa_next_child:
        desc_word %r30, %r30, 4
        desc_word %r29, %r29, 4
        desc_word %r28, %r28, 4
        lwz     %r31, 8(%r31)
.Laa_child_test:
        cmplwi  %r31, 0
        bne     .Laa_child
.Laa_ret:
        lmw     %r24, 24(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

# ---- JObjUpdateFunc --------------------------------------------------------
# r30 the joint, r28 the type, r29 the value's address, r31 0x80406708.
        .set    UF_EXIT, 0x80370768
        # the component setter: f31 = \value(\base), stored at joint + \offset;
        # \quat asserts line \line + 1 for a quaternion joint; a finished
        # setter goes on at \done.
        .macro  setter value, base, offset, line, quat, done
        lfs     %f31, \value(\base)
        cmplwi  %r30, 0
        bne     93f
        addi    %r3, %r13, ASSERT_FILE
        li      %r4, \line
        addi    %r5, %r13, ASSERT_TEXT
        call    __assert
93:
        .if     \quat
        lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 2
        beq     92f
        addi    %r3, %r13, ASSERT_FILE
        li      %r4, \line + 1
        addi    %r5, %r31, 0x7C
        call    __assert
92:
        .endif
        stfs    %f31, \offset(%r30)
        lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 0x200
        bne     \done
        cmplwi  %r30, 0
        bne     91f
        addi    %r3, %r13, ASSERT_FILE
        li      %r4, 564
        addi    %r5, %r13, ASSERT_TEXT
        call    __assert
91:     lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 0x80
        bne     90f
        lwz     %r0, 0x14(%r30)
        andi.   %r0, %r0, 0x40
        bne     \done
90:     mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
        .endm
        .macro  scale_handler offset, line, temp
        lfs     %f1, 0(%r29)
        lfs     %f0, SCALE_MIN(%r2)
        stfs    %f1, \temp(%r1)
        lwz     %r0, \temp(%r1)
        clrlwi  %r0, %r0, 1
        stw     %r0, \temp(%r1)
        lfs     %f1, \temp(%r1)
        fcmpo   %cr0, %f1, %f0
        bge     89f
        stfs    %f0, 0(%r29)
89:     setter  0, %r29, \offset, \line, 0, .Luf_exit
        b       .Luf_exit
        .endm
        .macro  column k
        lfs     %f0, 0(%r29)
        stfs    %f0, 0x44 + 4 * \k(%r30)
        lfs     %f0, 4(%r29)
        stfs    %f0, 0x54 + 4 * \k(%r30)
        lfs     %f0, 8(%r29)
        stfs    %f0, 0x64 + 4 * \k(%r30)
        b       .Luf_exit
        .endm
        .macro  visibility all
        lfs     %f1, 0(%r29)
        lfd     %f0, VISIBLE(%r2)
        fcmpo   %cr0, %f1, %f0
        mr      %r3, %r30
        li      %r4, 0x10
        ble     88f
        .if     \all
        call    TUL_JObjClearFlagsAll_at
        .else
        call    TUL_JObjClearFlags_at
        .endif
        b       .Luf_exit
88:
        .if     \all
        call    TUL_JObjSetFlagsAll_at
        .else
        call    TUL_JObjSetFlags_at
        .endif
        b       .Luf_exit
        .endm

        func    JObjUpdateFunc, 0x8036FDC0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -160(%r1)
        stfd    %f31, 0x98(%r1)
        stmw    %r27, 0x84(%r1)
        mr      %r30, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        lis     %r31, 0x8040
        addi    %r31, %r31, 0x6708
        cmplwi  %r30, 0
        beq     .Luf_exit
        cmplwi  %r28, 57
        bgt     .Luf_exit
        addi    %r3, %r31, 0xA4
        rlwinm  %r0, %r28, 2, 0, 29
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        bctr

        func    JObjUpdateFunc_path, 0x8036FE0C
        lfs     %f1, 0(%r29)
        lfd     %f0, PATH_LO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        lfs     %f0, PATH_LO_VALUE(%r2)
        stfs    %f0, 0(%r29)
1:      lfs     %f0, 0(%r29)
        lfd     %f1, PATH_HI(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     2f
        lfs     %f0, PATH_HI_VALUE(%r2)
        stfs    %f0, 0(%r29)
2:      lwz     %r3, 0x7C(%r30)
        cmplwi  %r3, 0
        bne     3f
        addi    %r3, %r13, FILE_335
        li      %r4, 587
        addi    %r5, %r31, 0x60
        call    __assert
3:      lwz     %r3, 0x7C(%r30)
        lwz     %r28, 0x18(%r3)
        cmplwi  %r28, 0
        bne     4f
        addi    %r3, %r13, FILE_335
        li      %r4, 589
        addi    %r5, %r13, -0x58E8
        call    __assert
4:      lwz     %r0, 0x18(%r28)
        cmplwi  %r0, 0
        bne     5f
        addi    %r3, %r13, FILE_335
        li      %r4, 590
        addi    %r5, %r31, 0x6C
        call    __assert
5:      addi    %r3, %r1, 0x68
        lwz     %r4, 0x18(%r28)
        lfs     %f1, 0(%r29)
        call    splArcLengthPoint
        setter  0x68, %r1, 0x38, 932, 0, 6f
6:      setter  0x6C, %r1, 0x3C, 947, 0, 7f
7:      setter  0x70, %r1, 0x40, 962, 0, .Luf_exit
        b       .Luf_exit

        func    JObjUpdateFunc_rotate_x, 0x80370004
        lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 0x20
        beq     1f
        lwz     %r3, 0x80(%r30)
        lis     %r4, 0x4000
        li      %r5, 0
        call    TUL_RObjGetByType
        cmplwi  %r3, 0
        beq     1f
        lfs     %f0, 0(%r29)
        stfs    %f0, 0x0C(%r3)
1:      setter  0, %r29, 0x1C, 639, 1, .Luf_exit
        b       .Luf_exit
        func    JObjUpdateFunc_rotate_y, 0x803700C4
        setter  0, %r29, 0x20, 660, 1, .Luf_exit
        b       .Luf_exit
        func    JObjUpdateFunc_rotate_z, 0x80370158
        setter  0, %r29, 0x24, 681, 1, .Luf_exit
        b       .Luf_exit
        func    JObjUpdateFunc_translate_x, 0x803701EC
        setter  0, %r29, 0x38, 932, 0, .Luf_exit
        b       .Luf_exit
        func    JObjUpdateFunc_translate_y, 0x80370264
        setter  0, %r29, 0x3C, 947, 0, .Luf_exit
        b       .Luf_exit
        func    JObjUpdateFunc_translate_z, 0x803702DC
        setter  0, %r29, 0x40, 962, 0, .Luf_exit
        b       .Luf_exit
        func    JObjUpdateFunc_scale_x, 0x80370354
        scale_handler 0x2C, 776, 0x34
        func    JObjUpdateFunc_scale_y, 0x803703F4
        scale_handler 0x30, 791, 0x30
        func    JObjUpdateFunc_scale_z, 0x80370494
        scale_handler 0x34, 806, 0x2C
        func    JObjUpdateFunc_visibility_all, 0x80370534
        visibility 1
        func    JObjUpdateFunc_visibility, 0x80370564
        visibility 0
        func    JObjUpdateFunc_event_int, 0x80370594
        lwz     %r27, UFC_CALLBACKS(%r13)
        lis     %r31, 0x4330
        lfd     %f31, INT_BIAS(%r2)
        b       2f
1:      lwz     %r0, 0(%r29)
        lwz     %r12, 4(%r27)
        mr      %r3, %r30
        mr      %r4, %r28
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x7C(%r1)
        stw     %r31, 0x78(%r1)
        lfd     %f0, 0x78(%r1)
        fsubs   %f1, %f0, %f31
        mtlr    %r12
        blrl
        lwz     %r27, 0(%r27)
2:      cmplwi  %r27, 0
        bne     1b
        b       .Luf_exit
        func    JObjUpdateFunc_event_float, 0x803705E0
        lwz     %r27, UFC_CALLBACKS(%r13)
        b       2f
1:      lwz     %r12, 4(%r27)
        mr      %r3, %r30
        lfs     %f1, 0(%r29)
        mr      %r4, %r28
        mtlr    %r12
        blrl
        lwz     %r27, 0(%r27)
2:      cmplwi  %r27, 0
        bne     1b
        b       .Luf_exit
        func    JObjUpdateFunc_particle, 0x80370610
        lwz     %r12, DPTCL_CALLBACK(%r13)
        lwz     %r0, 0(%r29)
        clrlwi  %r4, %r0, 26
        rlwinm  %r5, %r0, 26, 8, 31
        cmplwi  %r12, 0
        beq     .Luf_exit
        mr      %r6, %r30
        li      %r3, 0
        mtlr    %r12
        blrl
        b       .Luf_exit
        func    JObjUpdateFunc_sound, 0x8037063C
        lwz     %r12, JSOUND_CALLBACK(%r13)
        cmplwi  %r12, 0
        beq     .Luf_exit
        lwz     %r3, 0(%r29)
        mtlr    %r12
        blrl
        b       .Luf_exit
        func    JObjUpdateFunc_particle_target, 0x80370658
        lwz     %r12, PTCLTGT_CALLBACK(%r13)
        cmplwi  %r12, 0
        beq     .Luf_exit
        lwz     %r4, 0(%r29)
        mr      %r3, %r30
        mtlr    %r12
        blrl
        b       .Luf_exit
        func    JObjUpdateFunc_column_0, 0x80370678
        column  0
        func    JObjUpdateFunc_column_1, 0x80370694
        column  1
        func    JObjUpdateFunc_column_2, 0x803706B0
        column  2
        func    JObjUpdateFunc_column_3, 0x803706CC
        column  3
        func    JObjUpdateFunc_from_matrix, 0x803706E8
        lwz     %r3, 0x0C(%r30)
        cmplwi  %r3, 0
        beq     1f
        addi    %r3, %r3, 0x44
        addi    %r4, %r30, 0x44
        addi    %r5, %r1, 0x38
        call    TUL_MtxInverseConcat
        b       2f
1:      addi    %r3, %r30, 0x44
        addi    %r4, %r1, 0x38
        call    PSMTXCopy
2:      cmpwi   %r28, 54
        beq     3f
        cmpwi   %r28, 56
        bne     4f
3:      addi    %r3, %r1, 0x38
        addi    %r4, %r30, 0x38
        call    TUL_MtxGetTranslate
4:      cmpwi   %r28, 54
        beq     5f
        cmpwi   %r28, 55
        bne     6f
5:      addi    %r3, %r1, 0x38
        addi    %r4, %r30, 0x1C
        call    TUL_MtxGetRotation
6:      cmpwi   %r28, 54
        beq     7f
        cmpwi   %r28, 57
        bne     .Luf_exit
7:      addi    %r3, %r1, 0x38
        addi    %r4, %r30, 0x2C
        call    TUL_MtxGetScale
        func    JObjUpdateFunc_exit, UF_EXIT
.Luf_exit:
        lfd     %f31, 0x98(%r1)
        lmw     %r27, 0x84(%r1)
        lwz     %r0, 0xA4(%r1)
        mtlr    %r0
        addi    %r1, %r1, 160
        blr
# ---- the per-frame step -----------------------------------------------------
        func    JObjAnimAll, 0x803707F8
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stmw    %r29, 20(%r1)
        mr.     %r31, %r3
        beq     .Lan_ret
        joint_step %r31
        if_instance %r31, .Lan_ret
        lwz     %r30, 0x10(%r31)
        b       3f
1:      joint_step %r30
        if_instance %r30, 2f
        lwz     %r29, 0x10(%r30)
        b       5f
4:      mr      %r3, %r29
        bl      JObjAnimAll
        lwz     %r29, 8(%r29)
5:      cmplwi  %r29, 0
        bne     4b
2:      lwz     %r30, 8(%r30)
3:      cmplwi  %r30, 0
        bne     1b
.Lan_ret:
        lmw     %r29, 20(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        func    TUL_JObjAnimAll, 0x80370928
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stmw    %r30, 16(%r1)
        mr.     %r31, %r3
        beq     3f
        call    TUL_AObjInitEndCallBack
        joint_step %r31
        if_instance %r31, 2f
        lwz     %r30, 0x10(%r31)
        b       1f
4:      mr      %r3, %r30
        bl      JObjAnimAll
        lwz     %r30, 8(%r30)
1:      cmplwi  %r30, 0
        bne     4b
2:      call    TUL_AObjInvokeCallBacks
3:      lmw     %r30, 16(%r1)
        lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

# ---- inverse kinematics ----------------------------------------------------
        # f1 = K(f1), the inverse-length factor, with its stack temporary \t
        .macro  inverse_length t
        lfs     %f2, K1707(%r2)
        lfs     %f0, K895(%r2)
        fadds   %f1, %f2, %f1
        fdivs   %f1, %f0, %f1
        lfs     %f0, K893(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     87f
        inline_sqrt %f1, \t
87:
        .endm
        # \out = the first child of \from whose role bits are \role (upper half), or 0
        .macro  child_with_role out, from, role
        lwz     \out, 0x10(\from)
        b       86f
85:     lwz     %r0, 0x14(\out)
        rlwinm  %r0, %r0, 0, 9, 10
        lis     %r3, \role
        cmplw   %r0, %r3
        beq     84f
        lwz     \out, 0x08(\out)
86:     cmplwi  \out, 0
        bne     85b
84:
        .endm
        .macro  copy3 from, fbase, to, tbase
        lwz     %r0, \from(\fbase)
        stw     %r0, \to(\tbase)
        lwz     %r0, \from + 4(\fbase)
        stw     %r0, \to + 4(\tbase)
        lwz     %r0, \from + 8(\fbase)
        stw     %r0, \to + 8(\tbase)
        .endm
        # a matrix column (offset \c of the joint) as singles to \to(r1)
        .macro  column_to c, joint, to
        lfs     %f0, \c(\joint)
        stfs    %f0, \to(%r1)
        lfs     %f0, \c + 0x10(\joint)
        stfs    %f0, \to + 4(%r1)
        lfs     %f0, \c + 0x20(\joint)
        stfs    %f0, \to + 8(%r1)
        .endm
        # joint column \c = the vector at \v(r1) times the scale at \s(r1)
        .macro  scaled_column c, v, s
        lfs     %f0, \v(%r1)
        lfs     %f1, \s(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \c(%r31)
        lfs     %f0, \v + 4(%r1)
        lfs     %f1, \s(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \c + 0x10(%r31)
        lfs     %f0, \v + 8(%r1)
        lfs     %f1, \s(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \c + 0x20(%r31)
        .endm
        .macro  column_from v, c
        lfs     %f0, \v(%r1)
        stfs    %f0, \c(%r31)
        lfs     %f0, \v + 4(%r1)
        stfs    %f0, \c + 0x10(%r31)
        lfs     %f0, \v + 8(%r1)
        stfs    %f0, \c + 0x20(%r31)
        .endm
        .macro  vec3 fn, a, b, c
        addi    %r3, %r1, \a
        addi    %r4, %r1, \b
        .ifnb   \c
        addi    %r5, %r1, \c
        .endif
        call    \fn
        .endm
        .macro  assert_ik line, text
        addi    %r3, %r13, FILE_335
        li      %r4, \line
        addi    %r5, %r13, \text
        call    __assert
        .endm

        func    resolveIKJoint1, 0x8037231C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -264(%r1)
        stfd    %f31, 256(%r1)
        stfd    %f30, 248(%r1)
        stfd    %f29, 240(%r1)
        stfd    %f28, 232(%r1)
        stfd    %f27, 224(%r1)
        stfd    %f26, 216(%r1)
        stw     %r31, 212(%r1)
        stw     %r30, 208(%r1)
        stw     %r29, 204(%r1)
        stw     %r28, 200(%r1)
        li      %r30, 0
        mr      %r29, %r3
        lis     %r4, 0x803C
        addi    %r5, %r4, -27464
        copy3   0, %r5, 188, %r1
        lfs     %f29, K893(%r2)
        child_with_role %r31, %r29, 0x40
        lis     %r3, 0x803C
        addi    %r4, %r3, -27452
        copy3   0, %r4, 176, %r1
        lwz     %r3, 0x74(%r29)
        cmplwi  %r3, 0
        beq     1f
        copy3   0, %r3, 188, %r1
1:      lwz     %r3, 0x80(%r29)
        lis     %r4, 0x4000
        li      %r5, 0
        call    TUL_RObjGetByType
        mr.     %r28, %r3
        bne     2f
        assert_ik 2131, TEXT_1705
2:      lfs     %f26, 0x0C(%r28)
        lfs     %f0, 0x08(%r28)
        lfs     %f1, 188(%r1)
        fmuls   %f30, %f0, %f1
        cmplwi  %r31, 0
        beq     4f
        lwz     %r3, 0x80(%r31)
        lis     %r4, 0x4000
        li      %r5, 0
        call    TUL_RObjGetByType
        mr.     %r30, %r3
        bne     3f
        assert_ik 2142, TEXT_1705
3:      lfs     %f0, 0x08(%r30)
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        lfs     %f1, 188(%r1)
        fmuls   %f29, %f1, %f0
        lwz     %r0, 4(%r30)
        rlwinm  %r30, %r0, 30, 31, 31
        child_with_role %r28, %r31, 0x60
        b       5f
4:      child_with_role %r28, %r29, 0x60
5:      cmplwi  %r28, 0
        bne     6f
        assert_ik 2084, TEXT_1577
6:      lwz     %r3, 0x80(%r28)
        lis     %r4, 0x1000
        li      %r5, 1
        call    TUL_RObjGetByType
        cmplwi  %r3, 0
        beq     .Lik1_ret
# no pole target: the constraints, then the matrix when they left it dirty
        lwz     %r3, 0x80(%r29)
        lis     %r4, 0x1000
        li      %r5, 3
        call    TUL_RObjGetByType
        cmplwi  %r3, 0
        bne     7f
        cmplwi  %r29, 0
        beq     7f
        lwz     %r3, 0x80(%r29)
        cmplwi  %r3, 0
        beq     7f
        mr      %r4, %r29
        lia     %r5, JObjUpdateFuncAddr
        call    TUL_RObjUpdateAll
        assert_nonzero %r29, 564, FILE_256, TEXT_257
        unless_dirty %r29, 7f
        make_matrix %r29
        clear_dirty %r29
7:      lwz     %r3, 0x0C(%r29)
        cmplwi  %r3, 0
        beq     8f
        addi    %r3, %r3, 0x44
        addi    %r4, %r1, 176
        call    TUL_MtxGetTranslate
8:      lwz     %r3, 0x80(%r28)
        li      %r4, 1
        addi    %r5, %r28, 0x38
        call    TUL_RObjGetGlobalPosition
        addi    %r3, %r28, 0x38
        addi    %r4, %r1, 176
        addi    %r5, %r1, 140
        call    PSVECSubtract
        vec3    PSVECDotProduct, 140, 140
        fmr     %f31, %f1
        lfs     %f0, K1706(%r2)
        fcmpo   %cr0, %f31, %f0
        bgt     9f
        lfs     %f1, K893(%r2)
        fmr     %f29, %f30
        b       .Lik1_sign
9:      copy3   140, %r1, 104, %r1
        lwz     %r3, 0x80(%r29)
        li      %r4, 3
        addi    %r5, %r1, 92
        call    TUL_RObjGetGlobalPosition
        cmplwi  %r3, 0
        beq     11f
        vec3    PSVECSubtract, 92, 176, 92
        lfs     %f0, K893(%r2)
        fcmpu   %cr0, %f26, %f0
        beq     10f
        fmr     %f1, %f26
        vec3    PSMTXRotAxisRad, 32, 104
        vec3    PSMTXMultVec, 32, 92, 92
10:     vec3    PSVECCrossProduct, 104, 92, 80
        vec3    PSVECCrossProduct, 80, 104, 92
        b       12f
11:     lfs     %f0, 0x4C(%r29)
        stfs    %f0, 80(%r1)
        lfs     %f0, 0x5C(%r29)
        stfs    %f0, 84(%r1)
        lfs     %f0, 0x6C(%r29)
        stfs    %f0, 88(%r1)
        vec3    PSVECCrossProduct, 80, 104, 92
        vec3    PSVECCrossProduct, 104, 92, 80
12:     vec3    PSVECDotProduct, 80, 80
        inverse_length 28
        vec3    PSVECScale, 80, 128
        vec3    PSVECDotProduct, 92, 92
        inverse_length 24
        vec3    PSVECScale, 92, 116
# the triangle
        fmuls   %f5, %f30, %f30
        fmuls   %f28, %f29, %f29
        fsubs   %f0, %f5, %f28
        fmuls   %f0, %f0, %f0
        fadds   %f2, %f5, %f28
        lfs     %f3, K1710(%r2)
        fmsubs  %f2, %f3, %f2, %f31
        fdivs   %f0, %f0, %f31
        fsubs   %f0, %f2, %f0
        lfs     %f3, K1709(%r2)
        fmuls   %f27, %f3, %f0
        lfs     %f0, K893(%r2)
        fcmpo   %cr0, %f27, %f0
        bge     13f
        fmr     %f27, %f0
13:     fsubs   %f0, %f5, %f27
        fdivs   %f3, %f0, %f31
        fmr     %f1, %f3
        inverse_length 20
        fmuls   %f6, %f3, %f1
        fmr     %f1, %f27
        inverse_length 16
        fmuls   %f29, %f27, %f1
        fmr     %f1, %f6
.Lik1_sign:
        cmplwi  %r30, 0
        beq     14f
        fneg    %f29, %f29
14:     fsubs   %f0, %f28, %f27
        fcmpo   %cr0, %f0, %f31
        bge     15f
        vec3    PSVECScale, 140, 152
        b       16f
15:     fneg    %f1, %f1
        vec3    PSVECScale, 140, 152
16:     fmr     %f1, %f29
        vec3    PSVECScale, 116, 92
        vec3    PSVECAdd, 152, 92, 152
        vec3    PSVECDotProduct, 152, 152
        inverse_length 12
        vec3    PSVECScale, 152, 152
        mr      %r31, %r29
        scaled_column 0x44, 152, 188
        vec3    PSVECCrossProduct, 128, 152, 92
        scaled_column 0x48, 92, 192
        scaled_column 0x4C, 128, 196
        column_from 176, 0x50
.Lik1_ret:
        lwz     %r0, 268(%r1)
        lfd     %f31, 256(%r1)
        lfd     %f30, 248(%r1)
        lfd     %f29, 240(%r1)
        lfd     %f28, 232(%r1)
        lfd     %f27, 224(%r1)
        lfd     %f26, 216(%r1)
        lwz     %r31, 212(%r1)
        lwz     %r30, 208(%r1)
        lwz     %r29, 204(%r1)
        lwz     %r28, 200(%r1)
        mtlr    %r0
        addi    %r1, %r1, 264
        blr

        func    resolveIKJoint2, 0x80372B08
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -208(%r1)
        stfd    %f31, 200(%r1)
        stmw    %r27, 180(%r1)
        mr      %r31, %r3
        lis     %r4, 0x803C
        addi    %r5, %r4, -27440
        copy3   0, %r5, 160, %r1
        lfs     %f31, K895(%r2)
        child_with_role %r29, %r31, 0x60
        cmplwi  %r29, 0
        bne     1f
        assert_ik 2084, TEXT_1577
1:      lwz     %r3, 0x80(%r29)
        lis     %r4, 0x1000
        li      %r5, 1
        call    TUL_RObjGetByType
        cmplwi  %r3, 0
        beq     .Lik2_ret
        lwz     %r30, 0x0C(%r31)
        cmplwi  %r30, 0
        beq     .Lik2_ret
        lwz     %r3, 0x74(%r31)
        cmplwi  %r3, 0
        beq     2f
        copy3   0, %r3, 160, %r1
2:      column_to 0x50, %r30, 136
        column_to 0x44, %r30, 124
        vec3    PSVECDotProduct, 124, 124
        inverse_length 20
        vec3    PSVECScale, 124, 124
        lwz     %r30, 0x0C(%r31)
        lwz     %r3, 0x74(%r30)
        cmplwi  %r3, 0
        beq     3f
        lfs     %f31, 0(%r3)
3:      lwz     %r3, 0x80(%r30)
        lis     %r4, 0x4000
        li      %r5, 0
        call    TUL_RObjGetByType
        mr.     %r28, %r3
        bne     4f
        assert_ik 2300, TEXT_1705
4:      lfs     %f0, 8(%r28)
        fmuls   %f1, %f0, %f31
        vec3    PSVECScale, 124, 124
        vec3    PSVECAdd, 136, 124, 148
        addi    %r3, %r29, 0x38
        addi    %r4, %r1, 148
        addi    %r5, %r1, 124
        call    PSVECSubtract
        vec3    PSVECDotProduct, 124, 124
        inverse_length 16
        vec3    PSVECScale, 124, 124
# bend limits
        lwz     %r3, 0x80(%r31)
        lis     %r4, 0x2000
        li      %r5, 5
        call    TUL_RObjGetByType
        mr      %r28, %r3
        lwz     %r3, 0x80(%r31)
        lis     %r4, 0x2000
        li      %r5, 6
        call    TUL_RObjGetByType
        mr      %r29, %r3
        cmplwi  %r28, 0
        bne     5f
        cmplwi  %r29, 0
        beq     .Lik2_axes
5:      li      %r27, 0
        lwz     %r3, 0x80(%r31)
        lis     %r4, 0x4000
        li      %r5, 0
        call    TUL_RObjGetByType
        mr.     %r30, %r3
        bne     6f
        assert_ik 2334, TEXT_1705
6:      lwz     %r0, 4(%r30)
        rlwinm  %r30, %r0, 30, 31, 31
        lwz     %r3, 0x0C(%r31)
        column_to 0x44, %r3, 40
        vec3    PSVECNormalize, 40, 40
        vec3    PSVECDotProduct, 40, 124
        lfs     %f0, K895(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     7f
        lfs     %f1, K893(%r2)
        b       9f
7:      lfs     %f0, K1799(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     8f
        lfs     %f1, K1800(%r2)
        b       9f
8:      call    acosf
9:      cmplwi  %r30, 0
        bne     10f
        fneg    %f1, %f1
10:     cmplwi  %r28, 0
        beq     11f
        lfs     %f0, 8(%r28)
        fcmpo   %cr0, %f1, %f0
        bge     11f
        fmr     %f1, %f0
        li      %r27, 1
        b       12f
11:     cmplwi  %r29, 0
        beq     12f
        lfs     %f0, 8(%r29)
        fcmpo   %cr0, %f0, %f1
        bge     12f
        fmr     %f1, %f0
        li      %r27, 1
12:     cmplwi  %r27, 0
        beq     .Lik2_axes
        lwz     %r3, 0x0C(%r31)
        column_to 0x4C, %r3, 28
        vec3    PSMTXRotAxisRad, 52, 28
        vec3    PSMTXMultVec, 52, 40, 124
.Lik2_axes:
        lwz     %r3, 0x0C(%r31)
        column_to 0x4C, %r3, 100
        vec3    PSVECCrossProduct, 100, 124, 112
        vec3    PSVECDotProduct, 112, 112
        inverse_length 12
        vec3    PSVECScale, 112, 112
        vec3    PSVECCrossProduct, 124, 112, 100
        scaled_column 0x44, 124, 160
        scaled_column 0x48, 112, 164
        scaled_column 0x4C, 100, 168
        column_from 148, 0x50
.Lik2_ret:
        lmw     %r27, 180(%r1)
        lwz     %r0, 212(%r1)
        lfd     %f31, 200(%r1)
        mtlr    %r0
        addi    %r1, %r1, 208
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
        bl      resolveIKJoint1
        b       .Lsm_clean
.Lsm_ik2:
        mr      %r3, %r31
        bl      resolveIKJoint2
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
