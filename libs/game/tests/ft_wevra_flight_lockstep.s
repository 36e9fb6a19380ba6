# Wevra's flight in the leader's up special at the guest address of its
# physics callback, written from its steps: the fall, the drift's two
# products beyond the stick threshold or the slowing while falling. The
# callees are the test's stand-ins; the constants come from the small data
# the bench fills (r2).
        .text
        .globl  ftTk_SpecialHi_4_Phys
        .set    K_ZERO, -0x7000         # f32 0.0

ftTk_SpecialHi_4_Phys:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r30, 32(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        mr      %r3, %r31
        lfs     %f1, 0x144(%r30)
        lfs     %f2, 0x148(%r30)
        bl      ftCommon_Fall
        lfs     %f0, K_ZERO(%r2)
        lfs     %f1, 0x620(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      lfs     %f2, 0x138(%r30)
        fcmpo   %cr0, %f1, %f2
        ble     2f
        lfs     %f2, 0x174(%r31)
        lfs     %f3, 0xB0(%r30)
        fmuls   %f2, %f2, %f3
        lfs     %f3, 0x17C(%r31)
        lfs     %f4, 0xB4(%r30)
        fmuls   %f3, %f3, %f4
        fmr     %f1, %f0
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_DriftSimple
        b       3f
2:      lfs     %f1, 0x84(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     3f
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_DeaccelAir
3:      lmw     %r30, 32(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
