# The tether's joint orientation, written from its steps at its guest
# addresses: one joint's matrix from a position and a direction, with and
# without a scale, and the two walks over the chain; the vector, matrix and
# joint functions they call are host stand-ins.
        .set    BASE, 0x802A6DC8
        # Placed by the test: the doubles 0.9999, -0.9999 and 0.0, then the
        # singles -1.0, 0.0 and 1.0.
        .set    K, 0x80C50000

        .macro  copy3 a, from, b, to
        lwz     %r0, \from(\a)
        stw     %r0, \to(\b)
        lwz     %r0, \from+4(\a)
        stw     %r0, \to+4(\b)
        lwz     %r0, \from+8(\a)
        stw     %r0, \to+8(\b)
        .endm

        .macro  konst
        lis     %r6, K@ha
        addi    %r6, %r6, K@l
        .endm

        # The singles at \x, \y and \z of the constants (r6) into \u(r1),
        # \u+4 and \u+8.
        .macro  put3 u, x, y, z
        lfs     %f0, \x(%r6)
        stfs    %f0, \u(%r1)
        lfs     %f0, \y(%r6)
        stfs    %f0, \u+4(%r1)
        lfs     %f0, \z(%r6)
        stfs    %f0, \u+8(%r1)
        .endm

        # The basis of direction r29 at side \s(r1), up \u(r1).
        .macro  basis s, u
        mr      %r3, %r29
        bl      lbVector_Normalize
        konst
        lfs     %f0, 4(%r29)
        lfd     %f1, 0(%r6)
        fcmpo   %cr0, %f0, %f1
        bng     71f
        put3    \u, 24, 28, 28
        b       73f
71:     lfs     %f0, 4(%r29)
        lfd     %f1, 8(%r6)
        fcmpo   %cr0, %f0, %f1
        bnl     72f
        put3    \u, 32, 28, 28
        b       73f
72:     put3    \u, 28, 32, 28
73:     addi    %r3, %r1, \u
        mr      %r4, %r29
        addi    %r5, %r1, \s
        bl      PSVECCrossProduct
        mr      %r3, %r29
        addi    %r4, %r1, \s
        addi    %r5, %r1, \u
        bl      PSVECCrossProduct
        addi    %r3, %r1, \s
        bl      lbVector_Normalize
        addi    %r3, %r1, \u
        bl      lbVector_Normalize
        .endm

        # The matrix at \m(r1) from side, up, direction (r29) and position
        # (r30), column by column, by the steps at fill_steps.
        .macro  fill m, s, u
        addi    %r3, %r1, \m
        addi    %r4, %r1, \s
        addi    %r5, %r1, \u
        bl      fill_steps
        .endm

        # The matrix at \m(r1) into joint r31, flagged and marked.
        .macro  copy_to_joint m
        cmpwi   %r31, 0
        bne     74f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x53A0
        li      %r4, 1170
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x53A8
        bl      __assert
74:     addi    %r3, %r1, \m
        addi    %r4, %r31, 0x44
        bl      PSMTXCopy
        lwz     %r0, 0x14(%r31)
        oris    %r0, %r0, 0x0380
        stw     %r0, 0x14(%r31)
        cmpwi   %r31, 0
        beq     76f
        lwz     %r0, 0x14(%r31)
        andis.  %r3, %r0, 0x0080
        bne     75f
        andi.   %r3, %r0, 0x40
        bne     76f
75:     mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
76:
        .endm

        # The translation of joint r28 from \b(r1).
        .macro  set_translation b
        cmpwi   %r28, 0
        bne     77f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x53A0
        li      %r4, 916
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x53A8
        bl      __assert
77:     copy3   %r1, \b, %r28, 0x38
        lwz     %r0, 0x14(%r28)
        cmpwi   %r28, 0
        beq     79f
        andis.  %r3, %r0, 0x0200
        bne     79f
        andis.  %r3, %r0, 0x0080
        bne     78f
        andi.   %r3, %r0, 0x40
        bne     79f
78:     mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
79:
        .endm

        # The registers from r\low up are kept at \at(r1), and f31 (the f1
        # argument) at \f31_at(r1) unless that is 0: bytes of the frame that
        # no local covers, so the locals' stores leave the saves intact.
        .macro  enter frame, low, at, f31_at=0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\frame(%r1)
        .if     \f31_at
        stfd    %f31, \f31_at(%r1)
        fmr     %f31, %f1
        .endif
        stmw    %r\low, \at(%r1)
        .endm

        .macro  leave frame, low, at, f31_at=0
        lmw     %r\low, \at(%r1)
        .if     \f31_at
        lfd     %f31, \f31_at(%r1)
        .endif
        lwz     %r0, \frame+4(%r1)
        addi    %r1, %r1, \frame
        mtlr    %r0
        blr
        .endm

        # Skip from the hand end (item r30 +0xDD8) to the first deployed
        # segment, into r31.
        .macro  first_deployed
        lwz     %r31, 0xDD8(%r30)
80:     lbz     %r0, 0x2C(%r31)
        andi.   %r0, %r0, 0x80
        bne     81f
        lwz     %r31, 0(%r31)
        b       80b
81:
        .endm

        # One segment r31 of a walk, with direction A, position B, far point
        # C and near point D at those offsets of r1; \own: C is the segment
        # itself when it has no next one.
        .macro  orient_segment a, b, c, d, own
        lwz     %r3, 4(%r31)
        cmpwi   %r3, 0
        beq     82f
        lbz     %r0, 0x2C(%r3)
        andi.   %r0, %r0, 0x80
        beq     82f
        copy3   %r3, 0x14, %r1, \d
        b       83f
82:     copy3   %r29, 0, %r1, \d
83:     lwz     %r3, 0(%r31)
        .if     \own
        cmpwi   %r3, 0
        bne     84f
        copy3   %r31, 0x14, %r1, \c
        b       85f
        .endif
84:     copy3   %r3, 0x14, %r1, \c
85:     lwz     %r3, 0x1D0(%r31)
        lwz     %r28, 0x28(%r3)
        copy3   %r31, 0x14, %r1, \b
        set_translation \b
        .irp    i, 0, 4, 8
        lfs     %f1, \c+\i(%r1)
        lfs     %f0, \d+\i(%r1)
        fsubs   %f0, %f1, %f0
        stfs    %f0, \a+\i(%r1)
        .endr
        mr      %r3, %r28
        addi    %r4, %r1, \b
        addi    %r5, %r1, \a
        frsp    %f1, %f31
        bl      it_802A6F80
        .endm

        .text
        .globl  it_802A6DC8, it_802A6F80, it_802A7168, it_802A7384, fill_steps, fill_steps_end

        .org    0x802A6DC8 - BASE
it_802A6DC8:
        enter   0x70, 29, 0x64
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        basis   0x14, 0x20
        addi    %r3, %r1, 0x2C
        bl      PSMTXIdentity
        fill    0x2C, 0x14, 0x20
        copy_to_joint 0x2C
        leave   0x70, 29, 0x64

        .org    0x802A6F80 - BASE
it_802A6F80:
        enter   0xA8, 29, 0x94, 0xA0
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        basis   0x18, 0x24
        addi    %r3, %r1, 0x60
        bl      PSMTXIdentity
        addi    %r3, %r1, 0x30
        bl      PSMTXIdentity
        frsp    %f0, %f31
        stfs    %f0, 0x30(%r1)
        stfs    %f0, 0x44(%r1)
        stfs    %f0, 0x58(%r1)
        fill    0x60, 0x18, 0x24
        addi    %r3, %r1, 0x60
        addi    %r4, %r1, 0x30
        addi    %r5, %r1, 0x60
        bl      PSMTXConcat
        copy_to_joint 0x60
        leave   0xA8, 29, 0x94, 0xA0

        .org    0x802A7168 - BASE
it_802A7168:
        enter   0x78, 27, 0x5C, 0x70
        mr      %r30, %r3
        mr      %r29, %r4
        first_deployed
1:      cmpwi   %r31, 0
        beq     2f
        orient_segment 0x2C, 0x38, 0x44, 0x50, 1
        lwz     %r31, 0(%r31)
        b       1b
2:      leave   0x78, 27, 0x5C, 0x70

        # The matrix fill both single-joint functions repeat inline, kept
        # once here: r3 = the matrix, r4 = side, r5 = up, r29 = direction,
        # r30 = position.
        .org    0x802A7168 + 0x1B8 - BASE
fill_steps:
        .irp    r, 0, 1, 2
        lfs     %f0, 4*\r(%r4)
        stfs    %f0, 16*\r(%r3)
        .endr
        .irp    r, 0, 1, 2
        lfs     %f0, 4*\r(%r5)
        stfs    %f0, 16*\r+4(%r3)
        .endr
        .irp    r, 0, 1, 2
        lfs     %f0, 4*\r(%r29)
        stfs    %f0, 16*\r+8(%r3)
        .endr
        .irp    r, 0, 1, 2
        lfs     %f0, 4*\r(%r30)
        stfs    %f0, 16*\r+12(%r3)
        .endr
        blr
fill_steps_end:

        .org    0x802A7384 - BASE
it_802A7384:
        enter   0x78, 27, 0x64, 0x28
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r3, 0x518(%r30)
        lwz     %r27, 0x2C(%r3)
        first_deployed
1:      lwz     %r3, 0(%r31)
        cmpwi   %r3, 0
        bne     3f
        lwz     %r3, 0x1D0(%r31)
        lwz     %r28, 0x28(%r3)
        copy3   %r31, 0x14, %r1, 0x3C
        set_translation 0x3C
        konst
        lfs     %f0, 0x2C(%r27)
        lfd     %f1, 16(%r6)
        fcmpo   %cr0, %f0, %f1
        bng     2f
        lfs     %f0, 32(%r6)
        b       4f
2:      lfs     %f0, 24(%r6)
4:      stfs    %f0, 0x30(%r1)
        lfs     %f0, 28(%r6)
        stfs    %f0, 0x34(%r1)
        stfs    %f0, 0x38(%r1)
        mr      %r3, %r28
        addi    %r4, %r1, 0x3C
        addi    %r5, %r1, 0x30
        frsp    %f1, %f31
        bl      it_802A6F80
        b       5f
3:      orient_segment 0x30, 0x3C, 0x48, 0x54, 0
        lwz     %r31, 0(%r31)
        b       1b
5:      leave   0x78, 27, 0x64, 0x28
