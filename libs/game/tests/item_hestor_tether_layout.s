# The tether's chain layout toward the anchor point, written from its steps
# at its guest address; the pull it ends with is a host stand-in.
        .set    BASE, 0x802A6A78
        # The constants 0.5, 3.0, 0.0 and 1.0 and the integer conversion's
        # bias (doubles), placed by the test.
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

        # r1+0xC := unit(\ao(\a) - \bo(\b)); f13 := the distance (the sums
        # fused), by the inline steps at dir_len_steps.
        .macro  dir_len a, ao, b, bo
        addi    %r3, \a, \ao
        addi    %r4, \b, \bo
        bl      dir_len_steps
        .endm

        # \d(\dr) := r1+0xC · \dist(\distr) + \b(\br), the distance loaded for
        # each component.
        .macro  place_along dr, d, br, b, distr, dist
        lfs     %f0, 12(%r1)
        lfs     %f2, \dist(\distr)
        lfs     %f3, \b(\br)
        fmadds  %f0, %f0, %f2, %f3
        stfs    %f0, \d(\dr)
        lfs     %f0, 16(%r1)
        lfs     %f2, \dist(\distr)
        lfs     %f3, \b+4(\br)
        fmadds  %f0, %f0, %f2, %f3
        stfs    %f0, \d+4(\dr)
        lfs     %f0, 20(%r1)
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
        .globl  it_802A6A78, dir_len_steps, dir_len_steps_end

        .org    0x802A6A78 - BASE
it_802A6A78:
        enter   0x58, 27
        mr      %r30, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        mr      %r27, %r6
        lwz     %r3, 0x10C(%r27)
        lwz     %r3, 4(%r3)
        lwz     %r0, 0x10(%r27)
        cmpwi   %r0, 212
        bne     1f
        lwz     %r0, 0x88(%r3)
        b       4f
1:      lwz     %r0, 0x10(%r27)
        cmpwi   %r0, 214
        bne     2f
        lwz     %r0, 0x98(%r3)
        b       4f
2:      lwz     %r0, 0x10(%r27)
        cmpwi   %r0, 360
        bne     5f
        lwz     %r0, 0xA8(%r3)
4:      xoris   %r0, %r0, 0x8000
        stw     %r0, 0x3C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x38(%r1)
        lfd     %f0, 0x38(%r1)
        lis     %r6, K@ha
        addi    %r6, %r6, K@l
        lfd     %f2, 32(%r6)
        fsubs   %f0, %f0, %f2
        lfs     %f1, 0x2340(%r27)
        fcmpo   %cr0, %f0, %f1
        bng     5f
        li      %r3, 1
        b       9f
5:      lwz     %r0, 4(%r30)
        stw     %r0, 8(%r1)
6:      lwz     %r31, 8(%r1)
        cmpwi   %r31, 0
        bne     7f
        mr      %r3, %r30
        mr      %r4, %r28
        mr      %r5, %r29
        lfs     %f1, 0x30(%r29)
        bl      it_802A49B0
        li      %r3, 0
        b       9f
7:      lbz     %r0, 0x2C(%r31)
        andi.   %r0, %r0, 0x80
        beq     8f
        dir_len %r31, 0x14, %r30, 0x14
        lfs     %f0, 0x30(%r29)
        fcmpo   %cr0, %f13, %f0
        bng     1f
        place_along %r31, 0x14, %r30, 0x14, %r29, 0x30
1:      copy3   %r31, 0x34, %r31, 0x4C
        copy3   %r31, 0x14, %r31, 0x34
        b       3f
8:      dir_len %r28, 0, %r30, 0x14
        lfs     %f0, 0x30(%r29)
        fcmpo   %cr0, %f13, %f0
        bgt     2f
        li      %r3, 0
        b       9f
2:      place_along %r31, 0x14, %r30, 0x14, %r29, 0x30
        set_deployed %r31
        copy3   %r31, 0x14, %r31, 0x34
        copy3   %r31, 0x34, %r31, 0x4C
3:      mr      %r30, %r31
        lwz     %r0, 4(%r31)
        stw     %r0, 8(%r1)
        b       6b
9:      leave   0x58, 27

        # The direction steps, kept once here: r3 = a, r4 = b, the caller's
        # r1+0xC = out.
        .org    0x802A6A78 + 0x240 - BASE
dir_len_steps:
        lfs     %f2, 0(%r3)
        lfs     %f0, 0(%r4)
        fsubs   %f0, %f2, %f0
        stfs    %f0, 12(%r1)
        lfs     %f2, 4(%r3)
        lfs     %f0, 4(%r4)
        fsubs   %f0, %f2, %f0
        stfs    %f0, 16(%r1)
        lfs     %f2, 8(%r3)
        lfs     %f0, 8(%r4)
        fsubs   %f0, %f2, %f0
        stfs    %f0, 20(%r1)
        lfs     %f2, 12(%r1)
        lfs     %f3, 16(%r1)
        lfs     %f4, 20(%r1)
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
92:     lfs     %f0, 12(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 12(%r1)
        lfs     %f0, 16(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 16(%r1)
        lfs     %f0, 20(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 20(%r1)
        blr
dir_len_steps_end:
