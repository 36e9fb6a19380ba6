# The carried fighter's carry start and per-frame step at their guest
# addresses, written from their steps; callees are host stand-ins.
        .globl  ftCo_8009C640, ftCo_Shouldered_Anim
        .text
        .set    BASE, 0x8009C640
        .set    ZERO, -0x7F00
        .set    ONE, -0x7EFC
        .set    CONV, -0x7EF8
        .set    CD, -0x514C
        .include "sub24d_guest.inc"

start:
ftCo_8009C640:
        enter   56
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        mr      %r29, %r3
        mr      %r30, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, CD(%r13)
        lfs     %f1, 0x1830(%r31)
        lfs     %f2, 0x4A0(%r3)
        lfs     %f3, 0x4A4(%r3)
        fmadds  %f1, %f1, %f2, %f3
        fctiwz  %f0, %f1
        stfd    %f0, 32(%r1)
        lwz     %r0, 36(%r1)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 28(%r1)
        lis     %r0, 0x4330
        stw     %r0, 24(%r1)
        lfd     %f0, 24(%r1)
        lfd     %f1, CONV(%r2)
        fsubs   %f1, %f0, %f1
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_InitGrab
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x2340(%r31)
        li      %r0, 0
        stw     %r0, 0x2344(%r31)
        lwz     %r0, 0x10(%r31)
        cmpwi   %r30, 266
        bne     1f
        cmpwi   %r0, 266
        beq     9f
1:      lbz     %r0, 0x2222(%r31)
        rlwinm  %r5, %r0, 20, 10, 10
        mr      %r3, %r29
        mr      %r4, %r30
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        fmr     %f3, %f1
        lwz     %r6, 0x1A58(%r31)
        bl      Fighter_ChangeMotionState
        mr      %r3, %r29
        bl      ftCommon_8007E2FC
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        lis     %r3, 0x800D
        ori     %r3, %r3, 0xB464
        stw     %r3, 0x21B0(%r31)
9:      lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        leave   56

        pad_to  0x8009C744
        pad_to  0x8009C830
ftCo_Shouldered_Anim:
        enter   88
        stw     %r31, 84(%r1)
        stw     %r30, 80(%r1)
        stw     %r29, 76(%r1)
        stw     %r28, 72(%r1)
        stw     %r27, 68(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x1A58(%r31)
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, CD(%r13)
        lfs     %f1, 0x4A8(%r5)
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 0
        beq     1f
        lfs     %f0, 0x4AC(%r5)
        fmuls   %f1, %f1, %f0
1:      mr      %r3, %r31
        bl      ftCommon_GrabMash
        stw     %r3, 0x2344(%r31)
        mr      %r28, %r3
        lfs     %f0, 0x1A4C(%r31)
        lfs     %f1, ZERO(%r2)
        fcmpu   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     5f
        lwz     %r28, 0x1A58(%r31)
        lwz     %r29, 0x2C(%r28)
        lwz     %r3, 0x1A58(%r29)
        lwz     %r27, 0x2C(%r3)
        mr      %r3, %r29
        li      %r4, 52
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r29)
        slwi    %r3, %r3, 4
        lwzx    %r3, %r4, %r3
        li      %r4, 0
        addi    %r5, %r1, 0x28
        bl      lb_8000B1CC
        mr      %r3, %r29
        mr      %r4, %r27
        addi    %r5, %r27, 0xF2C
        lwz     %r6, 0xF34(%r27)
        bl      ftColl_80079C70
        stfs    %f1, 0x1850(%r29)
        lwz     %r0, 0xF4C(%r27)
        stw     %r0, 0x1848(%r29)
        lfs     %f0, 0x2C(%r29)
        stfs    %f0, 0x1844(%r29)
        li      %r0, 1
        stw     %r0, 0x184C(%r29)
        lfd     %f0, 0x28(%r1)
        stfd    %f0, 0x1854(%r29)
        lwz     %r0, 0x30(%r1)
        stw     %r0, 0x185C(%r29)
        lwz     %r0, 0xF5C(%r27)
        stw     %r0, 0x1860(%r29)
        mr      %r3, %r28
        lwz     %r4, 0x1A58(%r29)
        addi    %r5, %r29, 0x1844
        bl      ftColl_80078710
        mr      %r3, %r29
        lfs     %f1, 0xF38(%r27)
        bl      Fighter_UnkTakeDamage_8006CC30
        mr      %r3, %r29
        bl      ftCo_Damage_CalcKnockback
        mr      %r3, %r28
        lfs     %f1, ZERO(%r2)
        bl      ftCo_8008E908
        mr      %r3, %r30
        bl      ftCo_8009C744
        b       9f
5:      lfs     %f1, 0x2340(%r31)
        lfs     %f2, ZERO(%r2)
        fcmpu   %cr0, %f1, %f2
        beq     6f
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x2340(%r31)
        fcmpu   %cr0, %f0, %f2
        cror    2, 0, 2
        bne     6f
        cmpwi   %r28, 0
        bne     6f
        mr      %r3, %r30
        lfs     %f1, ONE(%r2)
        bl      ftAnim_SetAnimRate
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x2340(%r31)
6:      lfs     %f1, 0x2340(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        cmpwi   %r28, 0
        beq     9f
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 266
        bne     9f
        lwz     %r4, CD(%r13)
        lfs     %f0, 0x3B0(%r4)
        stfs    %f0, 0x2340(%r31)
        lfs     %f1, 0x3B4(%r4)
        mr      %r3, %r30
        bl      ftAnim_SetAnimRate
9:      lwz     %r31, 84(%r1)
        lwz     %r30, 80(%r1)
        lwz     %r29, 76(%r1)
        lwz     %r28, 72(%r1)
        lwz     %r27, 68(%r1)
        leave   88
        pad_to  0x8009CA00
