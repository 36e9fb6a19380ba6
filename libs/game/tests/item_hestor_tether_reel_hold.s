# The tether's chain reel-in step and its hold step, written from their
# steps at their guest addresses; their callees are host stand-ins.
        .set    BASE, 0x802A5FE0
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

        # The leading segment (r26) carried by its line, the speed at
        # \speed(r1); then its position saved at \saved(r1), the next word
        # of the hand end (r27) read into r30 and the inner segment found in
        # r31.
        .macro  ride_and_find speed, saved
        lwz     %r3, 0x1CC(%r26)
        bl      mpLib_80054ED8
        cmpwi   %r3, 0
        beq     81f
        lwz     %r3, 0x1CC(%r26)
        addi    %r4, %r26, 0x14
        addi    %r5, %r1, \speed
        bl      mpGetSpeed
        lfs     %f1, 0x14(%r26)
        lfs     %f0, \speed(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x14(%r26)
        lfs     %f1, 0x18(%r26)
        lfs     %f0, \speed+4(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x18(%r26)
        lfs     %f1, 0x1C(%r26)
        lfs     %f0, \speed+8(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x1C(%r26)
81:     lwz     %r30, 0(%r27)
        copy3   %r26, 0x14, %r1, \saved
        mr      %r31, %r27
82:     cmpwi   %r30, 0
        beq     83f
        lbz     %r0, 0x2C(%r31)
        andi.   %r0, %r0, 0x80
        bne     83f
        mr      %r31, %r30
        lwz     %r30, 0(%r30)
        b       82b
83:
        .endm

        # The anchor point (r28) pulled back to within the spacing of the
        # segment in r30.
        .macro  clamp_anchor
        dir_len %r28, 0, %r30, 0x14
        lfs     %f0, 0x30(%r29)
        fcmpo   %cr0, %f13, %f0
        bng     84f
        place_along %r28, 0, %r30, 0x14, %r29, 0x30
84:
        .endm

        .macro  args
        mr      %r27, %r3
        mr      %r26, %r4
        mr      %r28, %r5
        mr      %r29, %r6
        .endm

        .text
        .globl  it_802A5FE0, it_802A6474, dir_len_steps, dir_len_steps_end

        .org    0x802A5FE0 - BASE
it_802A5FE0:
        enter   0xA8, 24
        stfd    %f31, 0x78(%r1)
        fmr     %f31, %f1
        args
        ride_and_find 0x58, 0x64
        mr      %r3, %r31
        mr      %r4, %r28
        mr      %r5, %r29
        lfs     %f1, 0x30(%r29)
        bl      it_802A44CC
        copy3   %r1, 0x64, %r26, 0x14
        dir_len %r31, 0x14, %r28, 0
1:      fcmpo   %cr0, %f31, %f13
        bng     2f
        cmpwi   %r30, 0
        beq     2f
        lbz     %r0, 0x2C(%r31)
        rlwinm  %r0, %r0, 0, 25, 23
        stb     %r0, 0x2C(%r31)
        dir_len %r30, 0x14, %r28, 0
        mr      %r31, %r30
        lwz     %r30, 0(%r30)
        b       1b
2:      fsubs   %f1, %f13, %f31
        lfs     %f0, 0x30(%r29)
        fcmpo   %cr0, %f1, %f0
        bng     3f
        fmr     %f1, %f0
3:      mr      %r3, %r31
        mr      %r4, %r28
        mr      %r5, %r29
        bl      it_802A49B0
        copy3   %r1, 0x64, %r26, 0x14
        li      %r25, 0
        mr      %r30, %r26
        lwz     %r31, 4(%r26)
4:      cmpwi   %r31, 0
        beq     6f
        lbz     %r0, 0x2C(%r31)
        andi.   %r0, %r0, 0x80
        beq     6f
        dir_len %r31, 0x14, %r30, 0x14
        lfs     %f0, 0x30(%r29)
        fcmpo   %cr0, %f13, %f0
        bng     5f
        place_along %r31, 0x14, %r30, 0x14, %r29, 0x30
5:      addi    %r25, %r25, 1
        mr      %r30, %r31
        lwz     %r31, 4(%r31)
        b       4b
6:      clamp_anchor
        cmpwi   %r25, 0
        li      %r3, 0
        bne     7f
        li      %r3, 1
7:      lfd     %f31, 0x78(%r1)
        leave   0xA8, 24

        # The direction steps the functions repeat inline, kept once here:
        # r3 = a, r4 = b, the caller's r1+8 = out.
        .org    0x802A5FE0 + 0x3A0 - BASE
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

        .org    0x802A6474 - BASE
it_802A6474:
        enter   0x70, 25
        args
        ride_and_find 0x34, 0x44
        mr      %r3, %r31
        mr      %r4, %r28
        mr      %r5, %r29
        lfs     %f1, 0x30(%r29)
        bl      it_802A4758
        copy3   %r1, 0x44, %r26, 0x14
        li      %r25, 0
        mr      %r30, %r26
        lwz     %r31, 4(%r26)
1:      cmpwi   %r31, 0
        beq     4f
        lbz     %r0, 0x2C(%r31)
        andi.   %r0, %r0, 0x80
        beq     4f
        cmpwi   %r25, 0
        bne     3f
        dir_len %r31, 0x14, %r30, 0x14
        lfs     %f0, 0x30(%r29)
        fcmpo   %cr0, %f13, %f0
        bng     2f
        place_along %r31, 0x14, %r30, 0x14, %r29, 0x30
        b       3f
2:      li      %r25, 1
3:      mr      %r30, %r31
        lwz     %r31, 4(%r31)
        b       1b
4:      clamp_anchor
        leave   0x70, 25
