# Tarsk's up special at the guest addresses of its start states' turn-around
# and its air follow state's physics, written from their steps: the turn
# window, the stick against the threshold and part 0's half turn (a double
# product); the fall, the drift's two products or the slowing, and the
# partner anchor. The callees are the test's stand-ins; the constants come
# from the small data the bench fills (r2).
        .text
        .globl  ftTk_SpecialHiStart_0_IASA, ftTk_SpecialAirHiStart_0_IASA, ftTk_SpecialAirHiThrow2_Phys
        .set    BASE, 0x801214D4
        .set    K_ZERO, -0x7000         # f32 0.0
        .set    K_HALFPI, -0x6F78       # f64 pi / 2.0, the quotient formed once

        # The turn-around; both start states carry it.
        .macro  turn_around
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r5, 0x2D4(%r31)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     .Ldone\@
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        lfs     %f1, 0x620(%r31)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     .Lstick\@
        fneg    %f1, %f1
.Lstick\@:      lfs     %f2, 0x80(%r5)
        fcmpo   %cr0, %f1, %f2
        ble     .Ldone\@
        mr      %r3, %r31
        bl      ftCommon_UpdateFacing
        lfd     %f1, K_HALFPI(%r2)
        lfs     %f2, 0x2C(%r31)
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotY
.Ldone\@:      lwz     %r31, 36(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
        .endm

ftTk_SpecialHiStart_0_IASA:
        turn_around
        .org    0x80121558 - BASE
ftTk_SpecialAirHiStart_0_IASA:
        turn_around

        .org    0x80122538 - BASE
ftTk_SpecialAirHiThrow2_Phys:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stmw    %r30, 64(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        mr      %r3, %r31
        lfs     %f1, 0x9C(%r30)
        lfs     %f2, 0xA0(%r30)
        bl      ftCommon_Fall
        lfs     %f0, K_ZERO(%r2)
        lfs     %f1, 0x620(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      lfs     %f2, 0x80(%r30)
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
3:      lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x34(%r1)
        stfs    %f0, 0x30(%r1)
        stfs    %f0, 0x2C(%r1)
        lbz     %r3, 0xC(%r31)
        li      %r4, 1
        bl      Player_GetEntityAtIndex
        cmpwi   %r3, 0
        beq     4f
        lwz     %r5, 0x2C(%r3)
        lwz     %r0, 0x10(%r5)
        cmpwi   %r0, 360
        ble     4f
        cmpwi   %r0, 366
        bgt     4f
        lwz     %r3, 0x5E8(%r5)
        lwz     %r3, 0x1D0(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x2C
        bl      lb_8000B1CC
4:      lwz     %r0, 0x2C(%r1)
        stw     %r0, 0x2240(%r31)
        lwz     %r0, 0x30(%r1)
        stw     %r0, 0x2244(%r31)
        lwz     %r0, 0x34(%r1)
        stw     %r0, 0x2248(%r31)
        lmw     %r30, 64(%r1)
        lwz     %r0, 76(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr
