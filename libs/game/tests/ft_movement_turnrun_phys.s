# The physics callback of the turn while running at its guest address,
# written from its steps: the target speed at r1+8 and the acceleration at
# r1+12, each stored after every change; the fused steps take the kind's
# friction times the common factor unrounded. 0.0 lies at r2-0x7000.
        .text
        .globl  ftCo_TurnRun_Phys
ftCo_TurnRun_Phys:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lfs     %f5, 0x620(%r31)
        lfs     %f1, 0x130(%r31)
        fmuls   %f1, %f5, %f1
        stfs    %f1, 12(%r1)
        lfs     %f0, -0x7000(%r2)
        fcmpo   %cr0, %f5, %f0
        lfs     %f3, 0x134(%r31)
        bgt     1f
        fneg    %f3, %f3
1:      fadds   %f1, %f1, %f3
        stfs    %f1, 12(%r1)
        lfs     %f2, 0x138(%r31)
        fmuls   %f2, %f5, %f2
        stfs    %f2, 8(%r1)
        fcmpu   %cr0, %f2, %f0
        beq     7f
        lfs     %f4, 0x234C(%r31)
        fmuls   %f4, %f4, %f1
        fcmpo   %cr0, %f4, %f0
        bge     7f
        lwz     %r3, -0x514C(%r13)
        lfs     %f6, 0x128(%r31)
        lfs     %f7, 0x60(%r3)
        lfs     %f4, 0xEC(%r31)
        fcmpo   %cr0, %f1, %f0
        ble     3f
        fadds   %f8, %f4, %f1
        fcmpo   %cr0, %f8, %f2
        ble     5f
        fnmsubs %f1, %f6, %f7, %f1
        stfs    %f1, 12(%r1)
        fadds   %f8, %f4, %f1
        fcmpo   %cr0, %f8, %f2
        bge     5f
        fsubs   %f1, %f2, %f4
        stfs    %f1, 12(%r1)
        b       5f
3:      fadds   %f8, %f4, %f1
        fcmpo   %cr0, %f8, %f2
        bge     5f
        fmadds  %f1, %f6, %f7, %f1
        stfs    %f1, 12(%r1)
        fadds   %f8, %f4, %f1
        fcmpo   %cr0, %f8, %f2
        ble     5f
        fsubs   %f1, %f2, %f4
        stfs    %f1, 12(%r1)
5:      lfs     %f1, 12(%r1)
        stfs    %f1, 0xE4(%r31)
        b       8f
7:      lwz     %r3, -0x514C(%r13)
        lfs     %f6, 0x128(%r31)
        lfs     %f7, 0x60(%r3)
        fmuls   %f1, %f6, %f7
        mr      %r3, %r31
        bl      ftCommon_CalcGroundAccel_Deaccel
8:      lwz     %r3, 0(%r31)
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
