# The tether's payout under gravity and its anchored chain update, written
# from their steps at their guest addresses; the collision steps and the
# follow step they call are host stand-ins.
        .set    BASE, 0x802A5320
        # The constants 0.5, 3.0, 0.0 and 1.0 (doubles), placed by the test.
        .set    K, 0x80C50000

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

        # Gravity, then the velocity step, of the segment in r31.
        .macro  fall_and_move
        lfs     %f0, 0x0C(%r31)
        lfs     %f2, 0x3C(%r29)
        fsubs   %f0, %f0, %f2
        stfs    %f0, 0x0C(%r31)
        lfs     %f0, 0x14(%r31)
        lfs     %f2, 0x08(%r31)
        fadds   %f0, %f0, %f2
        stfs    %f0, 0x14(%r31)
        lfs     %f0, 0x18(%r31)
        lfs     %f2, 0x0C(%r31)
        fadds   %f0, %f0, %f2
        stfs    %f0, 0x18(%r31)
        lfs     %f0, 0x1C(%r31)
        lfs     %f2, 0x10(%r31)
        fadds   %f0, %f0, %f2
        stfs    %f0, 0x1C(%r31)
        .endm

        # The free end's horizontal deceleration by k (A+0x48) of the
        # segment in \s: toward zero, and to +0.0 within k.
        .macro  decelerate s
        lfs     %f1, 0x08(\s)
        lfs     %f0, 0x48(%r29)
        fcmpo   %cr0, %f1, %f0
        bng     95f
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x08(\s)
        b       97f
95:     fneg    %f2, %f0
        fcmpo   %cr0, %f1, %f2
        bnl     96f
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x08(\s)
        b       97f
96:     li      %r0, 0
        stw     %r0, 0x08(\s)
97:
        .endm

        # The collision step of the segment in r31: with the contact sound
        # for walk index (r25) n / 2, the plain chain step otherwise.
        .macro  collide_walked
        lwz     %r0, 0x2C(%r29)
        srawi   %r0, %r0, 1
        addze   %r0, %r0
        cmpw    %r0, %r25
        bne     98f
        mr      %r3, %r31
        lwz     %r4, 4(%r26)
        lfs     %f1, 0x30(%r29)
        bl      it_802A3E50
        b       99f
98:     mr      %r3, %r31
        lfs     %f1, 0x30(%r29)
        bl      it_802A40D0
99:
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
        .globl  it_802A5320, it_802A5770, dir_len_steps, dir_len_steps_end

        .org    0x802A5320 - BASE
it_802A5320:
        enter   0x98, 24
        mr      %r27, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        mr      %r26, %r6
        lwz     %r31, 4(%r27)
        lfs     %f0, 0x0C(%r27)
        lfs     %f2, 0x3C(%r29)
        fsubs   %f0, %f0, %f2
        stfs    %f0, 0x0C(%r27)
        decelerate %r27
        lfs     %f0, 0x14(%r27)
        lfs     %f2, 0x08(%r27)
        fadds   %f0, %f0, %f2
        stfs    %f0, 0x14(%r27)
        lfs     %f0, 0x18(%r27)
        lfs     %f2, 0x0C(%r27)
        fadds   %f0, %f0, %f2
        stfs    %f0, 0x18(%r27)
        lfs     %f0, 0x1C(%r27)
        lfs     %f2, 0x10(%r27)
        fadds   %f0, %f0, %f2
        stfs    %f0, 0x1C(%r27)
        mr      %r3, %r27
        lfs     %f1, 0x30(%r29)
        bl      it_802A40D0
        mr      %r24, %r3
        mr      %r30, %r27
        li      %r25, 0
1:      cmpwi   %r31, 0
        bne     2f
        mr      %r3, %r30
        mr      %r4, %r28
        mr      %r5, %r29
        lfs     %f1, 0x30(%r29)
        bl      it_802A44CC
        li      %r3, 2
        b       9f
2:      lbz     %r0, 0x2C(%r31)
        andi.   %r0, %r0, 0x80
        beq     5f
        fall_and_move
        collide_walked
        dir_len %r31, 0x14, %r30, 0x14
        lfs     %f0, 0x30(%r29)
        fcmpo   %cr0, %f13, %f0
        bng     3f
        place_along %r31, 0x14, %r30, 0x14, %r29, 0x30
3:      copy3   %r31, 0x34, %r31, 0x4C
        copy3   %r31, 0x14, %r31, 0x34
        b       8f
5:      dir_len %r28, 0, %r30, 0x14
        lfs     %f0, 0x30(%r29)
        fcmpo   %cr0, %f13, %f0
        bng     6f
        place_along %r31, 0x14, %r30, 0x14, %r29, 0x30
        set_deployed %r31
        copy3   %r31, 0x14, %r31, 0x34
        copy3   %r31, 0x34, %r31, 0x4C
        b       8f
6:      copy3   %r28, 0, %r31, 0x14
        set_deployed %r31
        copy3   %r31, 0x14, %r31, 0x34
        copy3   %r31, 0x34, %r31, 0x4C
        andi.   %r0, %r24, 0xFFF
        li      %r3, 0
        beq     9f
        li      %r3, 1
        b       9f
8:      mr      %r30, %r31
        lwz     %r31, 4(%r31)
        addi    %r25, %r25, 1
        b       1b
9:      leave   0x98, 24

        # The direction steps the functions repeat inline, kept once here:
        # r3 = a, r4 = b, the caller's r1+8 = out.
        .org    0x802A5320 + 0x360 - BASE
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

        .org    0x802A5770 - BASE
it_802A5770:
        enter   0x90, 24
        mr      %r27, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        mr      %r26, %r6
        mr      %r31, %r27
        lwz     %r24, 0(%r31)
1:      cmpwi   %r24, 0
        beq     2f
        lbz     %r0, 0x2C(%r31)
        andi.   %r0, %r0, 0x80
        bne     2f
        mr      %r31, %r24
        lwz     %r24, 0(%r24)
        b       1b
2:      fall_and_move
        mr      %r3, %r31
        lfs     %f1, 0x30(%r29)
        bl      it_802A40D0
        dir_len %r31, 0x14, %r28, 0
        lfs     %f0, 0x30(%r29)
        fcmpo   %cr0, %f13, %f0
        bng     3f
        place_along %r31, 0x14, %r28, 0, %r29, 0x30
3:      mr      %r30, %r31
        mr      %r31, %r24
        li      %r25, 0
4:      cmpwi   %r31, 0
        beq     6f
        fall_and_move
        collide_walked
        dir_len %r31, 0x14, %r30, 0x14
        lfs     %f0, 0x30(%r29)
        fcmpo   %cr0, %f13, %f0
        bng     5f
        place_along %r31, 0x14, %r30, 0x14, %r29, 0x30
5:      mr      %r30, %r31
        lwz     %r31, 0(%r31)
        addi    %r25, %r25, 1
        b       4b
6:      decelerate %r30
        leave   0x90, 24
