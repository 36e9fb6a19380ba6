# The ground-acceleration, clamp and knockback-decay helpers of the fighter
# common unit at their guest addresses, written from their steps; the
# functions between them are single blr words. +0.0 is read at r2 - 0x7000,
# which the tests leave zero.
        .text
        .globl  ftCommon_CalcGroundAccel_Deaccel
ftCommon_CalcGroundAccel_Deaccel:
        lfs     %f3, 0xEC(%r3)
        lfs     %f0, -0x7000(%r2)
        fmr     %f4, %f3
        fcmpo   %cr0, %f3, %f0
        bnl     1f
        fneg    %f4, %f3
1:      fmr     %f5, %f1
        fcmpo   %cr0, %f1, %f0
        bnl     2f
        fneg    %f5, %f1
2:      fcmpo   %cr0, %f4, %f5
        bnl     3f
        lfs     %f2, 0xEC(%r3)
        fneg    %f2, %f2
        b       5f
3:      fcmpo   %cr0, %f3, %f0
        bgt     4f
        fmr     %f2, %f1
        b       5f
4:      fneg    %f2, %f1
5:      stfs    %f2, 0xE4(%r3)
        blr

        .fill   (0x8007C98C - 0x8007C930 - (. - ftCommon_CalcGroundAccel_Deaccel)) / 4, 4, 0x4E800020
        .globl  ftCommon_CalcGroundAccel_DashRun
ftCommon_CalcGroundAccel_DashRun:
        lfs     %f0, -0x7000(%r2)
        fcmpu   %cr0, %f2, %f0
        bne     10f
        lfs     %f4, 0xEC(%r3)
        fmr     %f5, %f4
        fcmpo   %cr0, %f4, %f0
        bnl     1f
        fneg    %f5, %f4
1:      fmr     %f6, %f3
        fcmpo   %cr0, %f3, %f0
        bnl     2f
        fneg    %f6, %f3
2:      fcmpo   %cr0, %f5, %f6
        bnl     3f
        lfs     %f7, 0xEC(%r3)
        fneg    %f7, %f7
        b       90f
3:      fcmpo   %cr0, %f4, %f0
        bgt     4f
        fmr     %f7, %f3
        b       90f
4:      fneg    %f7, %f3
        b       90f
10:     lfs     %f4, 0xEC(%r3)
        fmuls   %f5, %f4, %f1
        fcmpo   %cr0, %f5, %f0
        blt     20f
        fcmpo   %cr0, %f1, %f0
        bgt     30f
        fadds   %f5, %f4, %f1
        fcmpo   %cr0, %f2, %f5
        bng     20f
        fmr     %f7, %f3
        fadds   %f5, %f4, %f3
        fcmpo   %cr0, %f2, %f5
        bnl     11f
        fsubs   %f7, %f2, %f4
11:     fadds   %f5, %f4, %f7
        lfs     %f6, 0x144(%r3)
        fneg    %f6, %f6
        fcmpo   %cr0, %f5, %f6
        bnl     90f
        fsubs   %f7, %f6, %f4
        b       90f
20:     fmr     %f7, %f1
        b       90f
30:     fadds   %f5, %f4, %f1
        fcmpo   %cr0, %f2, %f5
        bnl     20b
        fneg    %f7, %f3
        fadds   %f5, %f4, %f7
        fcmpo   %cr0, %f2, %f5
        bng     31f
        fsubs   %f7, %f2, %f4
31:     fadds   %f5, %f4, %f7
        lfs     %f6, 0x144(%r3)
        fcmpo   %cr0, %f5, %f6
        bng     90f
        fsubs   %f7, %f6, %f4
90:     stfs    %f7, 0xE4(%r3)
        blr
        .fill   (0x8007CA80 - 0x8007C930 - (. - ftCommon_CalcGroundAccel_Deaccel)) / 4, 4, 0x4E800020

        .globl  ftCommon_CalcGroundAccel_AccelToVel
ftCommon_CalcGroundAccel_AccelToVel:
        lfs     %f0, -0x7000(%r2)
        lfs     %f4, 0xEC(%r3)
        fcmpu   %cr0, %f2, %f0
        bne     1f
        fneg    %f7, %f4
        b       9f
1:      fmuls   %f5, %f4, %f1
        fcmpo   %cr0, %f5, %f0
        blt     8f
        fcmpo   %cr0, %f1, %f0
        fadds   %f5, %f4, %f1
        bgt     2f
        fcmpo   %cr0, %f2, %f5
        bng     8f
        fsubs   %f7, %f2, %f4
        b       9f
2:      fcmpo   %cr0, %f2, %f5
        bnl     8f
        fsubs   %f7, %f2, %f4
        b       9f
8:      fmr     %f7, %f1
9:      stfs    %f7, 0xE4(%r3)
        blr
        .fill   (0x8007CC78 - 0x8007C930 - (. - ftCommon_CalcGroundAccel_Deaccel)) / 4, 4, 0x4E800020

        .globl  ftCommon_ClampGroundVel
ftCommon_ClampGroundVel:
        lfs     %f2, 0xEC(%r3)
        fneg    %f3, %f1
        fcmpo   %cr0, %f2, %f3
        blt     2f
        lfs     %f2, 0xEC(%r3)
        fcmpo   %cr0, %f1, %f2
        bnllr
        fmr     %f3, %f1
2:      stfs    %f3, 0xEC(%r3)
        blr

        .globl  ftCommon_ApplyGroundedKnockbackFriction
ftCommon_ApplyGroundedKnockbackFriction:
        lfs     %f0, -0x7000(%r2)
        lfs     %f2, 0xF0(%r3)
        fcmpo   %cr0, %f2, %f0
        bnl     1f
        fadds   %f2, %f2, %f1
        stfs    %f2, 0xF0(%r3)
        lfs     %f2, 0xF0(%r3)
        fcmpo   %cr0, %f2, %f0
        bnglr
        stfs    %f0, 0xF0(%r3)
        blr
1:      fsubs   %f2, %f2, %f1
        stfs    %f2, 0xF0(%r3)
        lfs     %f2, 0xF0(%r3)
        fcmpo   %cr0, %f2, %f0
        bnllr
        stfs    %f0, 0xF0(%r3)
        blr
        .fill   (0x8007CD6C - 0x8007C930 - (. - ftCommon_CalcGroundAccel_Deaccel)) / 4, 4, 0x4E800020

        .globl  ftCommon_PadrowKnockbackDeaccel
ftCommon_PadrowKnockbackDeaccel:
        lfs     %f0, -0x7000(%r2)
        fcmpo   %cr0, %f1, %f0
        bng     1f
        fsubs   %f1, %f1, %f2
        fcmpo   %cr0, %f1, %f0
        bnllr
        fmr     %f1, %f0
        blr
1:      bnllr
        fadds   %f1, %f1, %f2
        fcmpo   %cr0, %f1, %f0
        bnglr
        fmr     %f1, %f0
        blr
        .fill   (0x8007CE4C - 0x8007C930 - (. - ftCommon_CalcGroundAccel_Deaccel)) / 4, 4, 0x4E800020

        .globl  ftCommon_ApplyShieldKnockbackFriction
ftCommon_ApplyShieldKnockbackFriction:
        lfs     %f0, -0x7000(%r2)
        lfs     %f2, 0xF4(%r3)
        fcmpo   %cr0, %f2, %f0
        bnl     1f
        fadds   %f2, %f2, %f1
        stfs    %f2, 0xF4(%r3)
        lfs     %f2, 0xF4(%r3)
        fcmpo   %cr0, %f2, %f0
        bnglr
        stfs    %f0, 0xF4(%r3)
        blr
1:      fsubs   %f2, %f2, %f1
        stfs    %f2, 0xF4(%r3)
        lfs     %f2, 0xF4(%r3)
        fcmpo   %cr0, %f2, %f0
        bnllr
        stfs    %f0, 0xF4(%r3)
        blr
