# The first boss's hover homing physics (always on, its point
# at sp+0x08 and difference at sp+0x14), written from its steps at
# its guest address for the homing lockstep test: the squared length, the
# inline square root (three Newton steps from the estimate), the snap inside
# the distance and the share of it per frame; 0.5 and 3.0 come from a pool
# after the code, which ends before the next function.
        .text
        .globl  ftVt_Wait1_1_Phys
ftVt_Wait1_1_Phys:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 72(%r1)
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        stw     %r29, 60(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x10C(%r31)
        lwz     %r29, 4(%r29)
        bl      ft_80085134
        mr      %r3, %r30
        addi    %r4, %r1, 8
        bl      ftBossLib_8015C208
        lfs     %f1, 8(%r1)
        lfs     %f0, 264(%r29)
        fadds   %f0, %f1, %f0
        stfs    %f0, 8(%r1)
        lfs     %f1, 12(%r1)
        lfs     %f0, 268(%r29)
        fadds   %f0, %f1, %f0
        stfs    %f0, 12(%r1)
        li      %r0, 0
        stw     %r0, 16(%r1)
        addi    %r3, %r1, 8
        addi    %r4, %r31, 0xB0
        addi    %r5, %r1, 20
        bl      lbVector_Diff
        lfs     %f3, 28(%r1)
        lfs     %f1, 20(%r1)
        lfs     %f2, 24(%r1)
        fmuls   %f3, %f3, %f3
        fmuls   %f1, %f1, %f1
        fmuls   %f2, %f2, %f2
        fadds   %f1, %f1, %f2
        fadds   %f31, %f3, %f1
        lfs     %f0, 16(%r1)
        fcmpo   %cr0, %f31, %f0
        ble     1f
        frsqrte %f5, %f31
        lis     %r12, pool@ha
        addi    %r12, %r12, pool@l
        lfs     %f6, 0(%r12)
        lfs     %f7, 4(%r12)
        .rept   3
        fmul    %f8, %f5, %f5
        fmul    %f9, %f6, %f5
        fnmsub  %f8, %f31, %f8, %f7
        fmul    %f5, %f9, %f8
        .endr
        fmul    %f31, %f31, %f5
        frsp    %f31, %f31
1:      lfs     %f0, 0x2C(%r29)
        fcmpo   %cr0, %f0, %f31
        ble     2f
        b       8f
2:      addi    %r3, %r1, 20
        bl      lbVector_Normalize
        lfs     %f0, 0x28(%r29)
        fmuls   %f1, %f31, %f0
        lfs     %f2, 20(%r1)
        fmuls   %f2, %f2, %f1
        stfs    %f2, 20(%r1)
        lfs     %f2, 24(%r1)
        fmuls   %f2, %f2, %f1
        stfs    %f2, 24(%r1)
        lfs     %f2, 28(%r1)
        fmuls   %f2, %f2, %f1
        stfs    %f2, 28(%r1)
8:      lfs     %f0, 20(%r1)
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 24(%r1)
        stfs    %f0, 0x84(%r31)
9:      lwz     %r29, 60(%r1)
        lwz     %r30, 64(%r1)
        lwz     %r31, 68(%r1)
        lfd     %f31, 72(%r1)
        lwz     %r0, 84(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr

pool:
        .float  0.5
        .float  3.0
