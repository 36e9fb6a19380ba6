# The tether's pull from a held segment and its extension update, written
# from their steps at their guest addresses; the collision step, the follow
# step and the matrix functions they call are host stand-ins.
        .set    BASE, 0x802A49B0
        # The constants 0.5, 3.0, 0.0 and 1.0 and the integer conversion's
        # bias (doubles), placed by the test.
        .set    K, 0x80C50000
        .set    it_804D6D48, 0x804D6D48

        # Inline square root of \x > 0 (ordered), in place.
        .macro  sqrt_of x
        lis     %r6, K@ha
        addi    %r6, %r6, K@l
        lfd     %f0, 16(%r6)
        fcmpo   %cr0, \x, %f0
        bng     91f
        frsqrte %f2, \x
        lfd     %f3, 0(%r6)
        lfd     %f4, 8(%r6)
        .rept   3
        fmul    %f5, %f3, %f2
        fmul    %f6, %f2, %f2
        fnmsub  %f6, \x, %f6, %f4
        fmul    %f2, %f5, %f6
        .endr
        fmul    \x, \x, %f2
        frsp    \x, \x
91:
        .endm

        # r1+8 := unit(\ao(\a) - \bo(\b)); f13 := the distance (the sums
        # fused), by the inline steps at dir_len_steps.
        .macro  dir_len a, ao, b, bo
        addi    %r3, \a, \ao
        addi    %r4, \b, \bo
        bl      dir_len_steps
        .endm

        # \d(\dr) := r1+8 · \dist(\distr) + \b(\br), the distance loaded for
        # each component.
        .macro  place_along dr, d, br, b, distr, dist
        lfs     %f0, 8(%r1)
        lfs     %f2, \dist(\distr)
        lfs     %f3, \b(\br)
        fmadds  %f0, %f0, %f2, %f3
        stfs    %f0, \d(\dr)
        lfs     %f0, 12(%r1)
        lfs     %f2, \dist(\distr)
        lfs     %f3, \b+4(\br)
        fmadds  %f0, %f0, %f2, %f3
        stfs    %f0, \d+4(\dr)
        lfs     %f0, 16(%r1)
        lfs     %f2, \dist(\distr)
        lfs     %f3, \b+8(\br)
        fmadds  %f0, %f0, %f2, %f3
        stfs    %f0, \d+8(\dr)
        .endm

        # As dir_len, the root also kept in the f32 slot at \slot(r1).
        .macro  dir_len_slot a, ao, b, bo, slot
        addi    %r3, \a, \ao
        addi    %r4, \b, \bo
        addi    %r5, %r1, \slot
        bl      dir_len_slot_steps
        .endm

        .macro  copy3 a, from, b, to
        lwz     %r0, \from(\a)
        stw     %r0, \to(\b)
        lwz     %r0, \from+4(\a)
        stw     %r0, \to+4(\b)
        lwz     %r0, \from+8(\a)
        stw     %r0, \to+8(\b)
        .endm

        .macro  set_deployed s
        lbz     %r0, 0x2C(\s)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2C(\s)
        .endm

        # The anchor point of segment \s's joint into \t(r1), by way of the
        # matrix at \m(r1).
        .macro  anchor_point s, t, m
        addi    %r3, %r1, \m
        bl      PSMTXIdentity
        lis     %r6, K@ha
        addi    %r6, %r6, K@l
        lfd     %f0, 16(%r6)
        stfs    %f0, \m+0x0C(%r1)
        stfs    %f0, \m+0x1C(%r1)
        lis     %r6, it_804D6D48@ha
        lfs     %f0, it_804D6D48@l(%r6)
        stfs    %f0, \m+0x2C(%r1)
        lwz     %r3, 0x1D4(\s)
        cmpwi   %r3, 0
        beq     94f
        lwz     %r0, 0x14(%r3)
        andis.  %r0, %r0, 0x80
        bne     94f
        lwz     %r0, 0x14(%r3)
        andi.   %r0, %r0, 0x40
        beq     94f
        bl      TUL_JObjSetupMatrixSub
94:     lwz     %r3, 0x1D4(\s)
        addi    %r3, %r3, 0x44
        addi    %r4, %r1, \m
        addi    %r5, %r1, \m
        bl      PSMTXConcat
        lfs     %f0, \m+0x0C(%r1)
        stfs    %f0, \t(%r1)
        lfs     %f0, \m+0x1C(%r1)
        stfs    %f0, \t+4(%r1)
        lfs     %f0, \m+0x2C(%r1)
        stfs    %f0, \t+8(%r1)
        .endm

        # The snap of the leading segment (r27) when the owner's frame value
        # equals the word \frame of the kind's attributes (r24); the
        # conversion's double sits between T1 and the saved registers.
        .macro  snap frame, t, m
        lfs     %f1, 0x2340(%r26)
        lwz     %r0, \frame(%r24)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x12C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x128(%r1)
        lfd     %f0, 0x128(%r1)
        lis     %r6, K@ha
        addi    %r6, %r6, K@l
        lfd     %f2, 32(%r6)
        fsubs   %f0, %f0, %f2
        fcmpo   %cr0, %f1, %f0
        bne     5f
        anchor_point %r27, \t, \m
        copy3   %r1, \t, %r27, 0x14
        copy3   %r27, 0x14, %r27, 0x34
        copy3   %r27, 0x34, %r27, 0x4C
        set_deployed %r27
        b       5f
        .endm

        .macro  enter frame, first
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\frame(%r1)
        stmw    \first, \frame-4*(32-\first)(%r1)
        .endm

        .macro  leave frame, first
        lmw     \first, \frame-4*(32-\first)(%r1)
        lwz     %r0, \frame+4(%r1)
        addi    %r1, %r1, \frame
        mtlr    %r0
        blr
        .endm

        .text
        .globl  it_802A49B0, it_802A4BFC, dir_len_steps, dir_len_steps_end, dir_len_slot_steps, dir_len_slot_steps_end

        .org    0x802A49B0 - BASE
it_802A49B0:
        enter   0x88, 28
        mr      %r30, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        lwz     %r31, 0(%r30)
        dir_len %r30, 0x14, %r28, 0
        lfs     %f0, 8(%r1)
        lfs     %f3, 0(%r28)
        fmadds  %f0, %f0, %f1, %f3
        stfs    %f0, 0x14(%r30)
        lfs     %f0, 12(%r1)
        lfs     %f3, 4(%r28)
        fmadds  %f0, %f0, %f1, %f3
        stfs    %f0, 0x18(%r30)
        lfs     %f0, 16(%r1)
        lfs     %f3, 8(%r28)
        fmadds  %f0, %f0, %f1, %f3
        stfs    %f0, 0x1C(%r30)
1:      cmpwi   %r31, 0
        beq     3f
        mr      %r3, %r31
        lfs     %f1, 0x30(%r29)
        bl      it_802A40D0
        dir_len %r31, 0x14, %r30, 0x14
        lfs     %f0, 0x30(%r29)
        fcmpo   %cr0, %f13, %f0
        bng     2f
        place_along %r31, 0x14, %r30, 0x14, %r29, 0x30
2:      mr      %r30, %r31
        lwz     %r31, 0(%r31)
        b       1b
3:      leave   0x88, 28

        # The direction steps the functions repeat inline, kept once here:
        # r3 = a, r4 = b, the caller's r1+8 = out (and r5 = the root's slot in the second form).
        .org    0x802A49B0 + 0x100 - BASE
dir_len_steps:
        lfs     %f2, 0(%r3)
        lfs     %f0, 0(%r4)
        fsubs   %f0, %f2, %f0
        stfs    %f0, 8(%r1)
        lfs     %f2, 4(%r3)
        lfs     %f0, 4(%r4)
        fsubs   %f0, %f2, %f0
        stfs    %f0, 12(%r1)
        lfs     %f2, 8(%r3)
        lfs     %f0, 8(%r4)
        fsubs   %f0, %f2, %f0
        stfs    %f0, 16(%r1)
        lfs     %f2, 8(%r1)
        lfs     %f3, 12(%r1)
        lfs     %f4, 16(%r1)
        fmuls   %f5, %f3, %f3
        fmadds  %f5, %f2, %f2, %f5
        fmadds  %f13, %f4, %f4, %f5
        sqrt_of %f13
        lfd     %f2, 16(%r6)
        fcmpu   %cr0, %f13, %f2
        beq     92f
        lfd     %f0, 24(%r6)
        fdiv    %f2, %f0, %f13
        frsp    %f2, %f2
92:     lfs     %f0, 8(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 8(%r1)
        lfs     %f0, 12(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 12(%r1)
        lfs     %f0, 16(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 16(%r1)
        blr
dir_len_steps_end:

        .org    0x802A4BFC - BASE
it_802A4BFC:
        enter   0x158, 23
        mr      %r27, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        mr      %r26, %r6
        lwz     %r3, 0x10C(%r26)
        lwz     %r24, 4(%r3)
        lwz     %r0, 0x10(%r26)
        cmpwi   %r0, 212
        bne     1f
        snap    0x88, 0x114, 0x18
1:      lwz     %r0, 0x10(%r26)
        cmpwi   %r0, 214
        bne     2f
        snap    0x98, 0x100, 0x48
2:      lwz     %r0, 0x10(%r26)
        cmpwi   %r0, 360
        bne     5f
        snap    0xA8, 0xEC, 0x78
5:      lwz     %r25, 4(%r27)
        lfs     %f1, 0x14(%r27)
        lfs     %f0, 0x08(%r27)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x14(%r27)
        lfs     %f1, 0x18(%r27)
        lfs     %f0, 0x0C(%r27)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x18(%r27)
        lfs     %f1, 0x1C(%r27)
        lfs     %f0, 0x10(%r27)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x1C(%r27)
        mr      %r3, %r27
        lfs     %f1, 0x30(%r29)
        bl      it_802A40D0
        mr      %r23, %r3
        andi.   %r0, %r23, 0x3F
        beq     1f
        lwz     %r0, 0x190(%r27)
        stw     %r0, 0x1CC(%r27)
        b       2f
1:      andi.   %r0, %r23, 0xFC0
        beq     2f
        lwz     %r0, 0x1A4(%r27)
        stw     %r0, 0x1CC(%r27)
2:      mr      %r30, %r27
        mr      %r31, %r25
6:      cmpwi   %r31, 0
        beq     9f
        lbz     %r0, 0x2C(%r31)
        andi.   %r0, %r0, 0x80
        beq     7f
        dir_len_slot %r31, 0x14, %r30, 0x14, 0xC0
        lfs     %f0, 0x30(%r29)
        fcmpo   %cr0, %f13, %f0
        bng     1f
        place_along %r31, 0x14, %r30, 0x14, %r29, 0x30
1:      copy3   %r31, 0x34, %r31, 0x4C
        copy3   %r31, 0x14, %r31, 0x34
        b       8f
7:      dir_len_slot %r28, 0, %r30, 0x14, 0xE0
        lfs     %f0, 0x30(%r29)
        fcmpo   %cr0, %f13, %f0
        bng     1f
        place_along %r31, 0x14, %r30, 0x14, %r29, 0x30
        set_deployed %r31
        copy3   %r31, 0x14, %r31, 0x34
        copy3   %r31, 0x34, %r31, 0x4C
        b       8f
1:      copy3   %r28, 0, %r31, 0x14
        set_deployed %r31
        copy3   %r31, 0x14, %r31, 0x34
        copy3   %r31, 0x34, %r31, 0x4C
        b       10f
8:      mr      %r30, %r31
        lwz     %r31, 4(%r31)
        b       6b
9:      mr      %r3, %r30
        mr      %r4, %r28
        mr      %r5, %r29
        lfs     %f1, 0x30(%r29)
        bl      it_802A44CC
        li      %r3, 2
        b       11f
10:     andi.   %r0, %r23, 0xFFF
        li      %r3, 1
        bne     11f
        rlwinm. %r0, %r23, 0, 15, 16
        li      %r3, 4
        bne     11f
        li      %r3, 0
11:     leave   0x158, 23

        .org    0x802A4BFC + 0x600 - BASE
dir_len_slot_steps:
        lfs     %f2, 0(%r3)
        lfs     %f0, 0(%r4)
        fsubs   %f0, %f2, %f0
        stfs    %f0, 8(%r1)
        lfs     %f2, 4(%r3)
        lfs     %f0, 4(%r4)
        fsubs   %f0, %f2, %f0
        stfs    %f0, 12(%r1)
        lfs     %f2, 8(%r3)
        lfs     %f0, 8(%r4)
        fsubs   %f0, %f2, %f0
        stfs    %f0, 16(%r1)
        lfs     %f2, 8(%r1)
        lfs     %f3, 12(%r1)
        lfs     %f4, 16(%r1)
        fmuls   %f5, %f3, %f3
        fmadds  %f5, %f2, %f2, %f5
        fmadds  %f13, %f4, %f4, %f5
        lis     %r6, K@ha
        addi    %r6, %r6, K@l
        lfd     %f0, 16(%r6)
        fcmpo   %cr0, %f13, %f0
        bng     93f
        sqrt_of %f13
        stfs    %f13, 0(%r5)
        lfs     %f13, 0(%r5)
93:
        lfd     %f2, 16(%r6)
        fcmpu   %cr0, %f13, %f2
        beq     92f
        lfd     %f0, 24(%r6)
        fdiv    %f2, %f0, %f13
        frsp    %f2, %f2
92:     lfs     %f0, 8(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 8(%r1)
        lfs     %f0, 12(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 12(%r1)
        lfs     %f0, 16(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 16(%r1)
        blr
dir_len_slot_steps_end:
