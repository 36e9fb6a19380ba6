# The tether air grab's ledge reach, animation step and physics at their
# guest addresses, written from their steps; callees are host stand-ins.
        .globl  ftCo_800C3A14, ftCo_AirCatch_Anim, ftCo_AirCatch_Phys
        .text
        .set    BASE, 0x800C3A14
        .set    ZERO, -0x7F00
        .set    TWENTY, -0x7EFC
        .set    FIVE, -0x7EF8
        .set    FIFTH, -0x7EF0
        .set    STEP, -27864
        .set    REACH_T, -27856
        .set    REACH_G, -27848
        .set    BIAS, -27840
        .include "ft_tether_guest.inc"

        # f0 = the single of the signed word in r0, through the frame's
        # conversion temporary; the bias double is in f5
        .macro  conv
        xoris   %r0, %r0, 0x8000
        stw     %r0, 116(%r1)
        lis     %r0, 0x4330
        stw     %r0, 112(%r1)
        lfd     %f0, 112(%r1)
        fsubs   %f0, %f0, %f5
        fcmpu   %cr0, %f1, %f0
        .endm

        # the launch vector's x at \at(r1): the speed at \speed(\attrs)
        # times the facing, plus this frame's movement
        .macro  launch_x at, speed, attrs
        lfs     %f0, \speed(\attrs)
        stfs    %f0, \at(%r1)
        lfs     %f0, \at(%r1)
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \at(%r1)
        lfs     %f0, \at(%r1)
        lfs     %f1, 0xC8(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, \at(%r1)
        .endm

        .macro  copy_template hi, lo, at
        lis     %r4, \hi
        ori     %r4, %r4, \lo
        lwz     %r3, 0(%r4)
        lwz     %r0, 4(%r4)
        stw     %r3, \at(%r1)
        stw     %r0, \at + 4(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, \at + 8(%r1)
        .endm

        # one tether path: \sa holds the special attributes, whose words
        # from \words are the spawn, fire, state-4 and end frames; \I and \IA
        # hold the item and its kind's attributes
        .macro  air_path grapple, sa, words, slot, spawn, cb1, cb2, cb3, reach, thi, tlo, vec, hand, speed, launch, state4, remove, I, IA
        lfs     %f1, 0x2340(%r31)
        lfd     %f0, STEP(%r2)
        lwz     \sa, 0x2D4(%r31)
        fadd    %f0, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, 0x2340(%r31)
        lwz     %r0, \words(\sa)
        lfd     %f5, BIAS(%r2)
        lfs     %f1, 0x2340(%r31)
        conv
        bne     13f
        hand_joint \grapple, %r3
        li      %r4, 0
        addi    %r5, %r1, \hand
        bl      lb_8000B1CC
        mr      %r3, %r28
        addi    %r4, %r1, \hand
        .if     \grapple == 0
        lwz     %r5, 0xBC(\sa)
        .endif
        lfs     %f1, 0x2C(%r31)
        bl      \spawn
        stw     %r3, \slot(%r31)
        lwz     %r0, \slot(%r31)
        cmplwi  %r0, 0
        bne     11f
        mr      %r3, %r28
        bl      ftCo_800968C8
        b       90f
11:     store_cbs \cb1, \cb2, \cb3
        b       90f
13:     lwz     %r0, \words(\sa)
        conv
        bng     90f
        lwz     %r0, \words + 12(\sa)
        conv
        cror    2, 0, 2
        bne     90f
        lwz     %r3, \slot(%r31)
        mr      \I, %r3
        lwz     \IA, 0x2C(%r3)
        lwz     \IA, 0xC4(\IA)
        lwz     \IA, 4(\IA)
        lwz     %r0, \words + 4(\sa)
        conv
        bne     16f
        copy_template \thi, \tlo, \vec
        hand_joint \grapple, %r27
        refresh %r27, 564
        line_check %r27, \reach, %r2
        cmpwi   %r3, 0
        beq     15f
        lwz     %r3, \slot(%r31)
        bl      \remove
        mr      %r3, %r28
        bl      ftCo_800968C8
        b       99f
15:     launch_x \vec, \speed, \IA
        mr      %r3, \I
        addi    %r4, %r1, \vec
        bl      \launch
        .if     \grapple == 0
        sound   0x1, 0x11B9, 0x2, 0x7149
        .endif
        b       90f
16:     lwz     %r0, \words + 8(\sa)
        conv
        bne     17f
        mr      %r3, \I
        bl      \state4
        .if     \grapple == 0
        sound   0x1, 0x11BC, 0x2, 0x714C
        .endif
        b       90f
17:     lwz     %r0, \words + 12(\sa)
        conv
        bne     90f
        mr      %r3, \I
        bl      \remove
        b       90f
        .endm


start:
ftCo_800C3A14:
        enter   448
        stw     %r31, 444(%r1)
        lwz     %r31, 0x2C(%r3)
        addi    %r4, %r31, 0x6F0
        addi    %r5, %r1, 28
        li      %r0, 0x19C / 4
        mtctr   %r0
1:      lwz     %r0, 0(%r4)
        stw     %r0, 0(%r5)
        addi    %r4, %r4, 4
        addi    %r5, %r5, 4
        bdnz    1b
        lfd     %f1, FIVE(%r2)
        lfs     %f0, 28 + 0x58(%r1)
        fadd    %f0, %f0, %f1
        frsp    %f0, %f0
        stfs    %f0, 28 + 0x58(%r1)
        lfs     %f0, 28 + 0x5C(%r1)
        fadd    %f0, %f0, %f1
        frsp    %f0, %f0
        stfs    %f0, 28 + 0x5C(%r1)
        lfs     %f1, 0x2C(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        addi    %r3, %r1, 28
        bng     2f
        addi    %r4, %r31, 0x734
        bl      mpColl_80044164
        cmpwi   %r3, 0
        beq     8f
        lwz     %r0, 0x824(%r31)
        oris    %r0, %r0, 0x0100
        stw     %r0, 0x824(%r31)
        b       3f
2:      addi    %r4, %r31, 0x730
        bl      mpColl_800443C4
        cmpwi   %r3, 0
        beq     8f
        lwz     %r0, 0x824(%r31)
        oris    %r0, %r0, 0x0200
        stw     %r0, 0x824(%r31)
3:      lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x80(%r31)
        stfs    %f0, 0x84(%r31)
        li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      lwz     %r31, 444(%r1)
        leave   448

        pad_to  0x800C3D6C
ftCo_AirCatch_Anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -144(%r1)
        stmw    %r27, 124(%r1)
        mr      %r28, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 6
        beq     10f
        cmpwi   %r0, 20
        beq     10f
        cmpwi   %r0, 13
        beq     20f
        b       90f

        # the tethrin
10:     air_path 0, %r27, 0xA4, 0x2238, it_802A2BA4, 0x802A7AF0, 0x802A7AAC, 0x802A7B34, REACH_T, 0x803B, 0x74D4, 84, 100, 0x38, it_802A78B8, it_802A77DC, it_802A2B10, %r30, %r29

        # the grapple
20:     air_path 1, %r7, 0xBC, 0x223C, it_802B7C18, 0x802BAC80, 0x802BAC3C, 0x802BACC4, REACH_G, 0x803B, 0x74E0, 44, 60, 0x40, it_802BAAE4, it_802BAA58, it_802B7B84, %r29, %r30

        # the end of the animation
90:     mr      %r3, %r28
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     99f
        mr      %r3, %r28
        bl      ftCo_800968C8
99:     lmw     %r27, 124(%r1)
        lwz     %r0, 148(%r1)
        addi    %r1, %r1, 144
        mtlr    %r0
        blr

        pad_to  0x800C438C
ftCo_AirCatch_Phys:
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      ftCommon_CheckFallFast
        lbz     %r0, 0x221A(%r31)
        andi.   %r0, %r0, 0x08
        beq     1f
        mr      %r3, %r31
        bl      ftCommon_FallFast
        b       3f
1:      lfs     %f0, 0x2340(%r31)
        lfs     %f1, TWENTY(%r2)
        fcmpu   %cr0, %f0, %f1
        bnl     2f
        lfs     %f0, 0xCC(%r31)
        lfs     %f1, ZERO(%r2)
        fcmpu   %cr0, %f0, %f1
        bnl     2f
        lfd     %f0, FIFTH(%r2)
        lfs     %f1, 0x16C(%r31)
        fmul    %f1, %f0, %f1
        frsp    %f1, %f1
        b       4f
2:      lfs     %f1, 0x16C(%r31)
4:      lfs     %f2, 0x170(%r31)
        mr      %r3, %r31
        bl      ftCommon_Fall
3:      mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_Drift
        lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x800C4438
