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
        .include "sub24d_guest.inc"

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

        # the joint in r27: its world matrix brought up to date
        .macro  refresh
        cmplwi  %r27, 0
        beq     102f
        cmplwi  %r27, 0
        bne     101f
        addi    %r3, %r13, -31320
        li      %r4, 564
        addi    %r5, %r13, -31312
        bl      __assert
101:    lwz     %r0, 0x14(%r27)
        andis.  %r3, %r0, 0x0080
        bne     102f
        andi.   %r0, %r0, 0x40
        beq     102f
        mr      %r3, %r27
        bl      TUL_JObjSetupMatrixSub
102:
        .endm

        # the line check ahead of the hand joint in r27 with the reach
        # double at \reach(r2); r3 = the answer
        .macro  line_check reach
        lfd     %f0, \reach(%r2)
        lfs     %f1, 0x2C(%r31)
        fmul    %f2, %f0, %f1
        lfs     %f1, 0x38(%r31)
        lfs     %f0, 0x50(%r27)
        fmadd   %f3, %f2, %f1, %f0
        frsp    %f3, %f3
        li      %r3, 0
        li      %r4, 0
        li      %r5, 0
        li      %r6, 0
        li      %r7, -1
        li      %r8, -1
        lfs     %f1, 0x6F4(%r31)
        lfs     %f2, 0x60(%r27)
        fmr     %f4, %f2
        bl      mpCheckAllRemap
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

        # the kind's sound: \hi20/\lo20 for kind 20, \hi/\lo otherwise
        .macro  sound hi20, lo20, hi, lo
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 20
        lis     %r4, \hi
        ori     %r4, %r4, \lo
        bne     103f
        lis     %r4, \hi20
        ori     %r4, %r4, \lo20
103:    mr      %r3, %r31
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        .endm

        .macro  store_word hi, lo, off
        lis     %r3, \hi
        ori     %r3, %r3, \lo
        stw     %r3, \off(%r31)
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
10:     lfs     %f1, 0x2340(%r31)
        lfd     %f0, STEP(%r2)
        lwz     %r27, 0x2D4(%r31)
        fadd    %f0, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, 0x2340(%r31)
        lwz     %r0, 0xA4(%r27)
        lfd     %f5, BIAS(%r2)
        lfs     %f1, 0x2340(%r31)
        conv
        bne     13f
        mr      %r3, %r31
        li      %r4, 49
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r3, %r3, 4
        lwzx    %r3, %r4, %r3
        li      %r4, 0
        addi    %r5, %r1, 100
        bl      lb_8000B1CC
        mr      %r3, %r28
        addi    %r4, %r1, 100
        lwz     %r5, 0xBC(%r27)
        lfs     %f1, 0x2C(%r31)
        bl      it_802A2BA4
        stw     %r3, 0x2238(%r31)
        lwz     %r0, 0x2238(%r31)
        cmplwi  %r0, 0
        bne     11f
        mr      %r3, %r28
        bl      ftCo_800968C8
        b       90f
11:     store_word 0x802A, 0x7AF0, 0x21B4
        store_word 0x802A, 0x7AAC, 0x21E0
        store_word 0x802A, 0x7B34, 0x21B8
        b       90f
13:     lwz     %r0, 0xA4(%r27)
        conv
        bng     90f
        lwz     %r0, 0xB0(%r27)
        conv
        cror    2, 0, 2
        bne     90f
        lwz     %r3, 0x2238(%r31)
        mr      %r30, %r3
        lwz     %r29, 0x2C(%r3)
        lwz     %r29, 0xC4(%r29)
        lwz     %r29, 4(%r29)
        lwz     %r0, 0xA8(%r27)
        conv
        bne     16f
        copy_template 0x803B, 0x74D4, 84
        mr      %r3, %r31
        li      %r4, 49
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r3, %r3, 4
        lwzx    %r27, %r4, %r3
        refresh
        line_check REACH_T
        cmpwi   %r3, 0
        beq     15f
        lwz     %r3, 0x2238(%r31)
        bl      it_802A2B10
        mr      %r3, %r28
        bl      ftCo_800968C8
        b       99f
15:     launch_x 84, 0x38, %r29
        mr      %r3, %r30
        addi    %r4, %r1, 84
        bl      it_802A78B8
        sound   0x1, 0x11B9, 0x2, 0x7149
        b       90f
16:     lwz     %r0, 0xAC(%r27)
        conv
        bne     17f
        mr      %r3, %r30
        bl      it_802A77DC
        sound   0x1, 0x11BC, 0x2, 0x714C
        b       90f
17:     lwz     %r0, 0xB0(%r27)
        conv
        bne     90f
        mr      %r3, %r30
        bl      it_802A2B10
        b       90f

        # the grapple
20:     lfs     %f1, 0x2340(%r31)
        lfd     %f0, STEP(%r2)
        lwz     %r7, 0x2D4(%r31)
        fadd    %f0, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, 0x2340(%r31)
        lwz     %r0, 0xBC(%r7)
        lfd     %f5, BIAS(%r2)
        lfs     %f1, 0x2340(%r31)
        conv
        bne     23f
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 816(%r3)
        li      %r4, 0
        addi    %r5, %r1, 60
        bl      lb_8000B1CC
        mr      %r3, %r28
        addi    %r4, %r1, 60
        lfs     %f1, 0x2C(%r31)
        bl      it_802B7C18
        stw     %r3, 0x223C(%r31)
        lwz     %r0, 0x223C(%r31)
        cmplwi  %r0, 0
        bne     21f
        mr      %r3, %r28
        bl      ftCo_800968C8
        b       90f
21:     store_word 0x802B, 0xAC80, 0x21B4
        store_word 0x802B, 0xAC3C, 0x21E0
        store_word 0x802B, 0xACC4, 0x21B8
        b       90f
23:     lwz     %r0, 0xBC(%r7)
        conv
        bng     90f
        lwz     %r0, 0xC8(%r7)
        conv
        cror    2, 0, 2
        bne     90f
        lwz     %r3, 0x223C(%r31)
        mr      %r29, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r30, 0xC4(%r30)
        lwz     %r30, 4(%r30)
        lwz     %r0, 0xC0(%r7)
        conv
        bne     26f
        copy_template 0x803B, 0x74E0, 44
        lwz     %r3, 0x5E8(%r31)
        lwz     %r27, 816(%r3)
        refresh
        line_check REACH_G
        cmpwi   %r3, 0
        beq     25f
        lwz     %r3, 0x223C(%r31)
        bl      it_802B7B84
        mr      %r3, %r28
        bl      ftCo_800968C8
        b       99f
25:     launch_x 44, 0x40, %r30
        mr      %r3, %r29
        addi    %r4, %r1, 44
        bl      it_802BAAE4
        b       90f
26:     lwz     %r0, 0xC4(%r7)
        conv
        bne     27f
        mr      %r3, %r29
        bl      it_802BAA58
        b       90f
27:     lwz     %r0, 0xC8(%r7)
        conv
        bne     90f
        mr      %r3, %r29
        bl      it_802B7B84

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
