# The run's physics callback at its guest address, written from its steps:
# the acceleration at r1+8 and the target speed at r1+12, each stored after
# it is computed; 0.0 and 1.0 lie at r2-0x7000 and r2-0x6FFC, where the
# tests place them.
        .text
        .globl  ftCo_Run_Phys
ftCo_Run_Phys:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lfs     %f5, 0x620(%r31)
        lfs     %f1, 0x130(%r31)
        fmuls   %f1, %f5, %f1
        stfs    %f1, 8(%r1)
        lfs     %f0, -0x7000(%r2)
        fcmpo   %cr0, %f5, %f0
        lfs     %f3, 0x134(%r31)
        bgt     1f
        fneg    %f3, %f3
1:      fadds   %f1, %f1, %f3
        stfs    %f1, 8(%r1)
        lfs     %f2, 0x138(%r31)
        fmuls   %f2, %f5, %f2
        stfs    %f2, 12(%r1)
        fcmpu   %cr0, %f2, %f0
        beq     2f
        lfs     %f4, 0xEC(%r31)
        fdivs   %f4, %f4, %f2
        fcmpo   %cr0, %f4, %f0
        ble     2f
        lfs     %f6, -0x6FFC(%r2)
        fcmpo   %cr0, %f4, %f6
        bge     2f
        lwz     %r3, -0x514C(%r13)
        fsubs   %f6, %f6, %f4
        lfs     %f7, 0x5C(%r3)
        fmuls   %f6, %f6, %f7
        fmuls   %f1, %f1, %f6
        stfs    %f1, 8(%r1)
2:      lwz     %r3, -0x514C(%r13)
        lfs     %f6, 0x440(%r3)
        fmuls   %f6, %f2, %f6
        stfs    %f6, 0x2344(%r31)
        lfs     %f7, 0x128(%r31)
        lfs     %f6, 0x60(%r3)
        fmuls   %f3, %f7, %f6
        mr      %r3, %r31
        bl      ftCommon_CalcGroundAccel_DashRun
        lwz     %r3, 0(%r31)
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
