# The hammer turn's animation callback at its guest address, written from
# its steps: the counter, the swing of part 1 by pi times the part of the
# turn done, the joint's checks and dirty marking, and the flip at the end.
        .globl  ftCo_HammerTurn_Anim
        .text
        .set    BASE, 0x800C5848
        .set    CD, -0x514C
        .set    ZERO, -0x6010
        .set    ONE, -0x600C
        .set    PI, -0x6008
        .set    BIAS, -0x6000
        .include "sub24d_guest.inc"

start:
ftCo_HammerTurn_Anim:
        enter   56
        stw     %r31, 0x34(%r1)
        stw     %r30, 0x30(%r1)
        stw     %r29, 0x2C(%r1)
        stw     %r28, 0x28(%r1)
        stfd    %f31, 0x10(%r1)
        mr      %r30, %r3
        bl      ftCo_800C4F64
        lwz     %r31, 0x2C(%r30)
        lfs     %f1, 0x2350(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     9f
        mr      %r3, %r31
        li      %r4, 1
        bl      ftParts_GetBoneIndex
        mr      %r28, %r3
        lwz     %r4, 0x5E8(%r31)
        rlwinm  %r0, %r3, 4, 0, 27
        add     %r4, %r4, %r0
        lwz     %r29, 4(%r4)
        lfs     %f1, 0x2350(%r31)
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x2350(%r31)
        lbz     %r0, 0x2222(%r31)
        rlwinm. %r0, %r0, 0, 30, 30
        bne     5f
        lwz     %r3, CD(%r13)
        lwz     %r0, 0x6B0(%r3)
        xoris   %r0, %r0, 0x8000
        lis     %r5, 0x4330
        stw     %r0, 0x24(%r1)
        stw     %r5, 0x20(%r1)
        lfd     %f0, 0x20(%r1)
        lfd     %f2, BIAS(%r2)
        fsubs   %f0, %f0, %f2
        lfs     %f1, 0x2350(%r31)
        fsubs   %f1, %f0, %f1
        lwz     %r3, CD(%r13)
        lwz     %r0, 0x6B0(%r3)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x1C(%r1)
        stw     %r5, 0x18(%r1)
        lfd     %f0, 0x18(%r1)
        fsubs   %f0, %f0, %f2
        fdivs   %f0, %f1, %f0
        lfd     %f1, PI(%r2)
        fmul    %f0, %f1, %f0
        frsp    %f31, %f0
        mr      %r3, %r31
        mr      %r4, %r28
        fmr     %f1, %f31
        bl      ftPartSetRotY
        cmplwi  %r29, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3C68
        li      %r4, 660
        addi    %r5, %r3, 8
        bl      __assert
1:      lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     2f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3C68
        li      %r4, 661
        lis     %r5, 0x803C
        addi    %r5, %r5, 0x6CD0
        bl      __assert
2:      stfs    %f31, 0x20(%r29)
        cmplwi  %r29, 0
        beq     5f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     5f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 8, 8
        bne     3f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     5f
3:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
5:      lfs     %f1, 0x2350(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        mr      %r3, %r30
        bl      ftCo_800C4ED8
9:      lfd     %f31, 0x10(%r1)
        lwz     %r28, 0x28(%r1)
        lwz     %r29, 0x2C(%r1)
        lwz     %r30, 0x30(%r1)
        lwz     %r31, 0x34(%r1)
        leave   56
