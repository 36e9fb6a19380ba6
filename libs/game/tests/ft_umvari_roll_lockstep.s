# Umvari's rolling side special, the first air roll's animation and three
# physics callbacks at the guest addresses of their functions, written from
# their steps: the squash of the root joint, the fused angle step, its wrap
# and the roll's budget; the ground roll's
# slope factors, target and cap, the turn-around's deceleration and its
# completion with the roll angle's wrap, and the air roll's drift and cap
# (placed at both addresses that carry it). The callees are the test's
# stand-ins; the constants come from the small data the bench fills (r2).
        .text
        .globl  ftUv_SpecialAirSLoop_2_Anim, ftUv_SpecialAirSLoop_0_Phys, ftUv_SpecialAirSLoop_1_Phys
        .globl  ftUv_SpecialAirSLoop_2_Phys, ftUv_SpecialAirSLoop_3_Phys
        .set    BASE, 0x80130428
        .set    K_ZERO, -0x7000         # f32 0.0
        .set    K_ONE, -0x6FFC          # f32 1.0
        .set    K_TWO, -0x6FF4          # f32 2.0
        .set    K_MONE, -0x6FE4         # f32 -1.0
        .set    K_PI, -0x6FC8           # f64 pi
        .set    K_P7, -0x6F80           # f32 0.7
        .set    K_PI30, -0x6F70         # f64 pi / 30.0

        # f\d = |f\s| as the guest takes it: negated only below 0.0.
        .macro  magnitude d, s, zero
        fmr     %f\d, %f\s
        fcmpo   %cr0, %f\s, %f\zero
        bge     .Lmag\@
        fneg    %f\d, %f\s
.Lmag\@:
        .endm

        # The joint scale setter on the joint in r28 from the vector at r27.
        .macro  set_scale
        cmpwi   %r28, 0
        bne     .Ljoint\@
        lis     %r3, 0x804D
        ori     %r3, %r3, 0x3E68
        li      %r4, 760
        lis     %r5, 0x804D
        ori     %r5, %r5, 0x3E70
        bl      __assert
.Ljoint\@:
        cmpwi   %r27, 0
        bne     .Lvector\@
        lis     %r3, 0x804D
        ori     %r3, %r3, 0x3E68
        li      %r4, 761
        lis     %r5, 0x804D
        ori     %r5, %r5, 0x3E78
        bl      __assert
.Lvector\@:
        lwz     %r0, 0(%r27)
        stw     %r0, 0x2C(%r28)
        lwz     %r0, 4(%r27)
        stw     %r0, 0x30(%r28)
        lwz     %r0, 8(%r27)
        stw     %r0, 0x34(%r28)
        lwz     %r6, 0x14(%r28)
        andis.  %r0, %r6, 0x0200
        bne     .Lclean\@
        andis.  %r0, %r6, 0x0080
        bne     .Ldirty\@
        andi.   %r0, %r6, 0x40
        bne     .Lclean\@
.Ldirty\@:
        mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
.Lclean\@:
        .endm

ftUv_SpecialAirSLoop_2_Anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stmw    %r27, 48(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x2364(%r31)
        li      %r0, 0
        stw     %r0, 0x2370(%r31)
        bl      ftUv_SpecialS_8012EB48
        lwz     %r31, 0x2C(%r30)
        lwz     %r28, 0x28(%r30)
        lwz     %r0, 0x2348(%r31)
        cmpwi   %r0, 0
        blt     1f
        cmpwi   %r0, 3
        ble     7f
1:      addi    %r27, %r31, 0x222C     # the saved scale back
        set_scale
        b       2f
7:      lfs     %f1, 0x222C(%r31)
        stfs    %f1, 0x20(%r1)
        lwz     %r0, 0x2348(%r31)
        slwi    %r0, %r0, 2
        lis     %r4, 0x803D
        addi    %r4, %r4, -0x127C       # 0x803CED84
        lfsx    %f2, %r4, %r0
        lfs     %f1, 0x2230(%r31)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0x24(%r1)
        lwz     %r0, 0x2348(%r31)
        slwi    %r0, %r0, 2
        lis     %r4, 0x803D
        addi    %r4, %r4, -0x126C       # 0x803CED94
        lfsx    %f2, %r4, %r0
        lfs     %f1, 0x2234(%r31)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0x28(%r1)
        addi    %r27, %r1, 0x20
        set_scale
        lwz     %r3, 0x2348(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0x2348(%r31)
2:      lwz     %r29, 0x2D4(%r31)
        lfd     %f1, K_PI30(%r2)
        lfs     %f2, 0x60(%r29)
        lfs     %f3, 0x2354(%r31)
        fmadd   %f1, %f1, %f2, %f3
        frsp    %f1, %f1
        stfs    %f1, 0x2354(%r31)
        lfd     %f2, K_PI(%r2)
        lfs     %f3, K_TWO(%r2)
        fmul    %f3, %f3, %f2
        lfs     %f0, K_ZERO(%r2)
3:      lfs     %f1, 0x2354(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     4f
        fadd    %f1, %f1, %f3
        frsp    %f1, %f1
        stfs    %f1, 0x2354(%r31)
        b       3b
4:      lfs     %f1, 0x2354(%r31)
        fcmpo   %cr0, %f1, %f3
        ble     5f
        fsub    %f1, %f1, %f3
        frsp    %f1, %f1
        stfs    %f1, 0x2354(%r31)
        b       4b
5:      mr      %r3, %r31
        li      %r4, 3
        lfs     %f1, 0x2354(%r31)
        bl      ftPartSetRotX
        lwz     %r3, 0x2340(%r31)
        subi    %r3, %r3, 1
        stw     %r3, 0x2340(%r31)
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 1
        bge     6f
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        mr      %r3, %r30
        li      %r4, 1
        lis     %r5, 0x0044
        ori     %r5, %r5, 0x0012
        lfs     %f1, K_ZERO(%r2)
        bl      ftUv_SpecialS_8012F0DC
6:      lmw     %r27, 48(%r1)
        lwz     %r0, 76(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr

        .org    0x801310E8 - BASE
ftUv_SpecialAirSLoop_0_Phys:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stfd    %f30, 40(%r1)
        stmw    %r29, 28(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lfs     %f2, 0x844(%r31)        # nx
        lfs     %f3, 0xEC(%r31)         # g0
        lfs     %f0, K_ZERO(%r2)
        lfs     %f1, K_ONE(%r2)
        lfs     %f4, 0x848(%r31)
        fsubs   %f4, %f1, %f4           # t
        lfs     %f5, 0x94(%r30)         # k
        fcmpo   %cr0, %f3, %f0
        ble     1f
        fcmpo   %cr1, %f2, %f0
        bgt     %cr1, 3f
        lfs     %f6, K_MONE(%r2)
        b       4f
1:      fcmpo   %cr1, %f2, %f0
        blt     %cr1, 3f
        bgt     %cr1, 2f
        fmr     %f6, %f1                # level or not a number: +1.0
        b       4f
2:      lfs     %f6, K_MONE(%r2)
        b       4f
3:      fmuls   %f6, %f1, %f5           # downhill
        fmadds  %f7, %f4, %f6, %f1
        fnmsubs %f8, %f4, %f1, %f1
        b       5f
4:      fmuls   %f6, %f4, %f6           # uphill
        fadds   %f7, %f1, %f6
        fsubs   %f8, %f1, %f6
5:      lfs     %f9, 0x80(%r30)
        fmuls   %f30, %f9, %f7          # cap M
        lfs     %f9, 0x7C(%r30)
        fmuls   %f10, %f9, %f7          # target T
        lfs     %f9, 0x74(%r30)
        fmuls   %f11, %f9, %f7          # acceleration a
        lfs     %f9, 0x78(%r30)
        fmuls   %f12, %f9, %f8          # deceleration d
        magnitude 9, 3, 0
        fcmpo   %cr0, %f9, %f10
        cror    2, 1, 2
        bne     7f
        fneg    %f11, %f12
        fadds   %f13, %f9, %f11
        fcmpo   %cr0, %f13, %f10
        bge     8f
        fsubs   %f11, %f9, %f10
        b       8f
7:      fadds   %f13, %f9, %f11
        fcmpo   %cr0, %f13, %f10
        ble     8f
        fsubs   %f11, %f10, %f9
8:      fcmpo   %cr0, %f3, %f0
        bge     9f
        fneg    %f11, %f11
9:      fmr     %f31, %f11
        lwz     %r3, 0x840(%r31)
        bl      mpLib_800569EC
        lfs     %f2, 0xEC(%r31)
        fmadds  %f2, %f31, %f1, %f2
        stfs    %f2, 0xEC(%r31)
        lfs     %f2, 0xEC(%r31)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f2, %f0
        bge     10f
        fneg    %f3, %f2
        fcmpo   %cr0, %f3, %f30
        ble     11f
        fneg    %f3, %f30
        stfs    %f3, 0xEC(%r31)
        b       11f
10:     fcmpo   %cr0, %f2, %f30
        ble     11f
        stfs    %f30, 0xEC(%r31)
11:     lfs     %f2, 0xEC(%r31)
        magnitude 3, 2, 0
        stfs    %f3, 0x235C(%r31)
        stfs    %f0, 0x78(%r31)
        stfs    %f0, 0x84(%r31)
        mr      %r3, %r29
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        lmw     %r29, 28(%r1)
        lfd     %f30, 40(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

        .org    0x801312EC - BASE
ftUv_SpecialAirSLoop_1_Phys:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stmw    %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f31, 0x2360(%r31)
        lwz     %r3, 0x840(%r31)
        bl      mpLib_800569EC
        lfs     %f2, 0xEC(%r31)
        fmadds  %f2, %f31, %f1, %f2
        stfs    %f2, 0xEC(%r31)
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x78(%r31)
        stfs    %f0, 0x84(%r31)
        mr      %r3, %r30
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        lfs     %f0, K_ZERO(%r2)
        lfs     %f1, 0x2350(%r31)       # s
        lfs     %f2, 0xEC(%r31)         # e
        fcmpo   %cr0, %f1, %f0
        ble     1f
        fcmpo   %cr0, %f2, %f0
        bge     20f
        b       2f
1:      fcmpo   %cr0, %f2, %f0
        ble     20f
2:      magnitude 4, 2, 0
        magnitude 5, 1, 0
        lfs     %f3, K_P7(%r2)
        fmuls   %f5, %f3, %f5
        fcmpo   %cr0, %f4, %f5
        ble     20f
        lis     %r0, 0x8012
        ori     %r0, %r0, 0xEFC0
        stw     %r0, 0x21EC(%r31)
        mr      %r3, %r30
        li      %r4, 357
        lis     %r5, 0x0244
        ori     %r5, %r5, 0x0812
        lfs     %f1, 0x894(%r31)
        lfs     %f2, K_ZERO(%r2)
        fmr     %f3, %f2
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r31
        lis     %r4, 4
        ori     %r4, %r4, 0x4621
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      ft_PlaySFX
        lis     %r0, 0x8012
        ori     %r0, %r0, 0xEC7C
        stw     %r0, 0x21E4(%r31)
        lis     %r0, 0x8012
        ori     %r0, %r0, 0xEDE8
        stw     %r0, 0x21DC(%r31)
        lis     %r0, 0x8012
        ori     %r0, %r0, 0xEFF4
        stw     %r0, 0x21C0(%r31)
        lis     %r0, 0x8013
        ori     %r0, %r0, 0x295C
        stw     %r0, 0x21F8(%r31)
        lfs     %f1, 0x2364(%r31)
        lfs     %f0, K_ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     5f
        stfs    %f1, 0x2C(%r31)
5:      stfs    %f0, 0x2364(%r31)
        li      %r0, 0
        stw     %r0, 0x234C(%r31)
        lfd     %f1, K_PI(%r2)
        lfs     %f2, K_TWO(%r2)
        fdiv    %f1, %f1, %f2
        lfs     %f2, 0x2C(%r31)
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotY
        mr      %r3, %r31
        li      %r4, 2
        lfs     %f1, K_ZERO(%r2)
        bl      ftPartSetRotZ
        lfd     %f2, K_PI(%r2)
        lfs     %f3, K_TWO(%r2)
        fmul    %f3, %f3, %f2           # the full turn, double
        lfs     %f0, K_ZERO(%r2)
6:      lfs     %f1, 0x2354(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     7f
        fadd    %f1, %f1, %f3
        frsp    %f1, %f1
        stfs    %f1, 0x2354(%r31)
        b       6b
7:      lfs     %f1, 0x2354(%r31)
        fcmpo   %cr0, %f1, %f3
        ble     8f
        fsub    %f1, %f1, %f3
        frsp    %f1, %f1
        stfs    %f1, 0x2354(%r31)
        b       7b
8:      mr      %r3, %r31
        li      %r4, 3
        lfs     %f1, 0x2354(%r31)
        bl      ftPartSetRotX
20:     lmw     %r30, 32(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        # The air roll's drift, cap and fall.
        .macro  air_roll_physics
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r5, 0x2C(%r3)
        lwz     %r6, 0x2D4(%r5)
        li      %r0, 0
        stw     %r0, 0x2370(%r5)
        lfs     %f1, 0x620(%r5)
        lfs     %f2, 0xE0(%r6)
        fmuls   %f1, %f1, %f2
        lfs     %f2, 0x80(%r5)
        fadds   %f1, %f2, %f1
        stfs    %f1, 0x80(%r5)
        lfs     %f0, K_ZERO(%r2)
        magnitude 1, 1, 0
        lfs     %f2, 0x90(%r6)
        fcmpo   %cr0, %f1, %f2
        ble     3f
        lfs     %f1, 0x80(%r5)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        fneg    %f2, %f2
2:      stfs    %f2, 0x80(%r5)
3:      mr      %r3, %r5
        lfs     %f1, 0x6C(%r6)
        lfs     %f2, 0x70(%r6)
        bl      ftCommon_Fall
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        .endm

        .org    0x8013168C - BASE
ftUv_SpecialAirSLoop_2_Phys:
        air_roll_physics

        .org    0x80131718 - BASE
ftUv_SpecialAirSLoop_3_Phys:
        air_roll_physics
