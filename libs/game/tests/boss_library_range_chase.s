# The boss library's random value in a range, its two chases along x, the
# turn and the floor bounds, written from their steps at their guest
# addresses, for the range and chase lockstep test: the signed word division,
# the drawn whole number added and converted through the frame, the share of
# the float divisor; the opponent's position into the frame at sp+0x14, the
# difference bounded by the step; the rotation built in the frame at sp+0x18
# and copied to the root joint, the matrix marked by its flags; the floor
# line's ends into the frame at sp+0x10.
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

k_magic:
        .long   0x43300000, 0x80000000
k_zero:
        .float  0.0
k_turn:
        .double 3.141592653589793
        .double 2.0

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



        .org    0x8015C09C - BASE
        .globl  ftBossLib_8015C09C
ftBossLib_8015C09C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        lwz     %r31, 0x28(%r3)
        lwz     %r30, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x18(%r1)
        stw     %r0, 0x1C(%r1)
        stw     %r0, 0x20(%r1)
        stw     %r0, 0x24(%r1)
        lis     %r4, k_zero@ha
        lfs     %f0, k_zero@l(%r4)
        stfs    %f0, 0x18(%r1)
        stfs    %f1, 0x2C(%r30)
        lfs     %f2, 0x2C(%r30)
        lis     %r4, k_turn@ha
        addi    %r4, %r4, k_turn@l
        lfd     %f0, 0(%r4)
        lfd     %f3, 8(%r4)
        fdiv    %f0, %f0, %f3
        fmul    %f0, %f0, %f2
        frsp    %f0, %f0
        stfs    %f0, 0x1C(%r1)
        cmplwi  %r31, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3ED0
        li      %r4, 618
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x3ED8
        bl      __assert
1:      lwz     %r3, 0x18(%r1)
        lwz     %r0, 0x1C(%r1)
        stw     %r3, 0x1C(%r31)
        stw     %r0, 0x20(%r31)
        lwz     %r3, 0x20(%r1)
        lwz     %r0, 0x24(%r1)
        stw     %r3, 0x24(%r31)
        stw     %r0, 0x28(%r31)
        cmplwi  %r31, 0
        beq     3f
        lwz     %r0, 0x14(%r31)
        andis.  %r3, %r0, 0x0200
        bne     3f
        andis.  %r3, %r0, 0x0080
        bne     2f
        andi.   %r3, %r0, 0x40
        bne     3f
2:      mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
3:      lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
        .org    0x8015C190 - BASE
        .globl  ftBossLib_8015C190
ftBossLib_8015C190:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r3, 0
        addi    %r4, %r1, 0x10
        bl      mpFloorGetRight
        lfs     %f1, 0xB0(%r31)
        lfs     %f0, 0x10(%r1)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        stfs    %f0, 0xB0(%r31)
        lis     %r3, k_zero@ha
        lfs     %f0, k_zero@l(%r3)
        stfs    %f0, 0x80(%r31)
1:      li      %r3, 0
        addi    %r4, %r1, 0x10
        bl      mpFloorGetLeft
        lfs     %f1, 0xB0(%r31)
        lfs     %f0, 0x10(%r1)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        stfs    %f0, 0xB0(%r31)
        lis     %r3, k_zero@ha
        lfs     %f0, k_zero@l(%r3)
        stfs    %f0, 0x80(%r31)
2:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
