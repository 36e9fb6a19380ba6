# The tether's chain follow steps, written from their steps at their guest
# addresses: a hanging chain behind a first segment held at a distance from
# an anchor point, with and without stage collision.
        .set    BASE, 0x802A44CC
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

        .macro  enter frame
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\frame(%r1)
        stw     %r31, \frame-4(%r1)
        stw     %r30, \frame-8(%r1)
        stw     %r29, \frame-12(%r1)
        stw     %r28, \frame-16(%r1)
        mr      %r30, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        .endm

        .macro  leave frame
        lwz     %r0, \frame+4(%r1)
        lwz     %r31, \frame-4(%r1)
        lwz     %r30, \frame-8(%r1)
        lwz     %r29, \frame-12(%r1)
        lwz     %r28, \frame-16(%r1)
        addi    %r1, %r1, \frame
        mtlr    %r0
        blr
        .endm

        .text
        .globl  it_802A44CC, it_802A4758

        .org    0x802A44CC - BASE
it_802A44CC:
        enter   136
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
        fall_and_move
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
3:      leave   136

        # The direction steps that both functions repeat inline, kept once
        # here: r3 = a, r4 = b, the caller's r1+8 = out.
        .org    0x802A44CC + 0x1A0 - BASE
        .globl  dir_len_steps, dir_len_steps_end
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

        .org    0x802A4758 - BASE
it_802A4758:
        enter   80
        stfs    %f1, 0x14(%r1)
        lwz     %r31, 0(%r30)
        dir_len %r30, 0x14, %r28, 0
        place_along %r30, 0x14, %r28, 0, %r1, 0x14
1:      cmpwi   %r31, 0
        beq     3f
        fall_and_move
        lwz     %r0, 0x34(%r31)
        stw     %r0, 0x4C(%r31)
        lwz     %r0, 0x38(%r31)
        stw     %r0, 0x50(%r31)
        lwz     %r0, 0x3C(%r31)
        stw     %r0, 0x54(%r31)
        lwz     %r0, 0x14(%r31)
        stw     %r0, 0x34(%r31)
        lwz     %r0, 0x18(%r31)
        stw     %r0, 0x38(%r31)
        lwz     %r0, 0x1C(%r31)
        stw     %r0, 0x3C(%r31)
        dir_len %r31, 0x14, %r30, 0x14
        lfs     %f0, 0x30(%r29)
        fcmpo   %cr0, %f13, %f0
        bng     2f
        place_along %r31, 0x14, %r30, 0x14, %r29, 0x30
2:      mr      %r30, %r31
        lwz     %r31, 0(%r31)
        b       1b
3:      leave   80
