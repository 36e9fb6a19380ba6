# The boss library's random value in a range and its two chases along x,
# written from their steps at their guest addresses, for the range and chase
# lockstep test: the signed word division, the drawn whole number added and
# converted through the frame, the share of the float divisor; the opponent's
# position into the frame at sp+0x14, the difference bounded by the step.
        .text
        .globl  ftBossLib_8015BD24
        .set    BASE, 0x8015BD24

ftBossLib_8015BD24:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        fmr     %f31, %f1
        mr      %r31, %r4
        divw    %r30, %r5, %r3
        mr      %r29, %r7
        subf    %r3, %r7, %r6
        bl      TUL_Randi
        add     %r0, %r30, %r29
        add     %r0, %r0, %r3
        xoris   %r0, %r0, 0x8000
        lis     %r3, 0x4330
        stw     %r3, 32(%r1)
        stw     %r0, 36(%r1)
        lis     %r3, k_magic@ha
        lfd     %f1, k_magic@l(%r3)
        lfd     %f0, 32(%r1)
        fsubs   %f0, %f0, %f1
        fdivs   %f0, %f0, %f31
        stfs    %f0, 0(%r31)
        lwz     %r0, 68(%r1)
        lfd     %f31, 56(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

        .org    0x8015BF74 - BASE
        .globl  ftBossLib_8015BF74
ftBossLib_8015BF74:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        fmr     %f31, %f1
        lwz     %r31, 0x2C(%r3)
        addi    %r4, %r1, 0x14
        bl      ftBossLib_8015C208
        lfs     %f1, 0x14(%r1)
        lfs     %f0, 0xB0(%r31)
        fsubs   %f2, %f1, %f0
        fabs    %f0, %f2
        fcmpo   %cr0, %f0, %f31
        ble     1f
        lis     %r3, k_zero@ha
        lfs     %f0, k_zero@l(%r3)
        fcmpo   %cr0, %f2, %f0
        ble     2f
        fmr     %f2, %f31
        b       1f
2:      fneg    %f2, %f31
1:      lfs     %f0, 0x80(%r31)
        fadds   %f0, %f0, %f2
        stfs    %f0, 0x80(%r31)
        lwz     %r0, 52(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r31, 36(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        .org    0x8015C010 - BASE
        .globl  ftBossLib_8015C010
ftBossLib_8015C010:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        fmr     %f31, %f1
        lwz     %r31, 0x2C(%r3)
        addi    %r4, %r1, 0x14
        bl      ftBossLib_8015C208
        lfs     %f1, 0x14(%r1)
        lfs     %f0, 0xB0(%r31)
        fsubs   %f2, %f1, %f0
        fabs    %f0, %f2
        fcmpo   %cr0, %f0, %f31
        ble     1f
        lis     %r3, k_zero@ha
        lfs     %f0, k_zero@l(%r3)
        fcmpo   %cr0, %f2, %f0
        ble     2f
        fmr     %f2, %f31
        b       1f
2:      fneg    %f2, %f31
1:      stfs    %f2, 0x80(%r31)
        lwz     %r0, 52(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r31, 36(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr


k_magic:
        .long   0x43300000, 0x80000000
k_zero:
        .float  0.0
