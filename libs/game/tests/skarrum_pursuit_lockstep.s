# The second boss's rock-crush pursuit physics (state 355), written from its
# steps at its guest address, for the lockstep test of the pursuit: the root
# motion, the switch test, the pursuit point beside the nearest opponent, the
# difference to it, its length by the inline square root, and the snap or the
# scaled velocity. The zero and the square-root iteration's two doubles are
# read through r2.
        .set    Z, -0x19E0              # 0x804DE000 from r2
        .set    H, -0x19D8
        .set    T, -0x19D0

        .globl  ftSr_RockCrushUp_Phys
ftSr_RockCrushUp_Phys:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stfd    %f31, 64(%r1)
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ft_80085134
        lfs     %f1, 0x2344(%r31)
        lfs     %f0, Z(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     3f
        lwz     %r3, 0x10C(%r31)
        lwz     %r29, 4(%r3)
        mr      %r3, %r30
        addi    %r4, %r1, 0x28
        bl      ftBossLib_8015C208
        lfs     %f0, 0x28(%r1)
        lfs     %f1, 0x5C(%r29)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x28(%r1)
        lfs     %f0, 0x2C(%r1)
        lfs     %f1, 0x60(%r29)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x2C(%r1)
        lfs     %f0, Z(%r2)
        stfs    %f0, 0x30(%r1)
        addi    %r3, %r1, 0x28
        addi    %r4, %r31, 0xB0
        addi    %r5, %r1, 0x1C
        bl      lbVector_Diff
        lfs     %f3, 0x1C(%r1)
        lfs     %f4, 0x20(%r1)
        lfs     %f5, 0x24(%r1)
        fmuls   %f1, %f3, %f3
        fmuls   %f2, %f4, %f4
        fmuls   %f0, %f5, %f5
        fadds   %f1, %f1, %f2
        fadds   %f31, %f0, %f1
        lfs     %f0, Z(%r2)
        fcmpo   %cr0, %f31, %f0
        ble     1f
        frsqrte %f1, %f31
        lfd     %f2, H(%r2)
        lfd     %f4, T(%r2)
        .rept   3
        fmul    %f0, %f1, %f1
        fmul    %f1, %f2, %f1
        fnmsub  %f0, %f31, %f0, %f4
        fmul    %f1, %f1, %f0
        .endr
        fmul    %f31, %f31, %f1
        frsp    %f31, %f31
1:      lfs     %f0, 0x14(%r29)
        fcmpo   %cr0, %f0, %f31
        ble     2f
        lfs     %f0, 0x1C(%r1)
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x20(%r1)
        stfs    %f0, 0x84(%r31)
        b       3f
2:      addi    %r3, %r1, 0x1C
        bl      lbVector_Normalize
        lfs     %f0, 0x10(%r29)
        fmuls   %f0, %f31, %f0
        lfs     %f1, 0x1C(%r1)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x1C(%r1)
        lfs     %f1, 0x20(%r1)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x20(%r1)
        lfs     %f1, 0x24(%r1)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x24(%r1)
        lfs     %f1, 0x1C(%r1)
        stfs    %f1, 0x80(%r31)
        lfs     %f1, 0x20(%r1)
        stfs    %f1, 0x84(%r31)
3:      lwz     %r0, 76(%r1)
        lfd     %f31, 64(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr
