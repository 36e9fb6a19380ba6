# The CPU player's float measures at their guest addresses, written from
# their steps, with the guest's inline single-precision square root; the
# constants in small data at r2.
        .globl  ftCo_800A0CB0
        .globl  ftCo_800A0DA4
        .globl  ftCo_800A1AB4
        .globl  ftCo_800A2A70
        .globl  ftCo_800A3554
        .text
        .set    ZERO, -0x100
        .set    ONE, -0xFC
        .set    MINUS_ONE, -0xF8
        .set    MINUS_TEN, -0xF4
        .set    HALF_D, -0xF0
        .set    THREE_D, -0xE8
        .set    FOUR_D, -0xE0
        .set    NINE_D, -0xD8
        .set    EIGHTEEN_D, -0xD0
        .set    FIVE_D, -0xC8
        .set    ZERO_D, -0xC0

        # f1 = the guest's single root of f1 (left alone unless above zero);
        # f0, f2 .. f6 scratch
        .macro  root
        lfd     %f0, ZERO_D(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     9f
        frsqrte %f2, %f1
        lfd     %f4, HALF_D(%r2)
        lfd     %f3, THREE_D(%r2)
        .rept   3
        fmul    %f5, %f2, %f2
        fmul    %f6, %f4, %f2
        fnmsub  %f5, %f1, %f5, %f3
        fmul    %f2, %f6, %f5
        .endr
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
9:
        .endm

# The approach distance, redrawn on multiples of 600 frames.
ftCo_800A0CB0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x1B04(%r3)
        li      %r0, 600
        divw    %r4, %r3, %r0
        mullw   %r4, %r4, %r0
        subf.   %r4, %r4, %r3
        bne     5f
        bl      TUL_Randf
        fmuls   %f0, %f1, %f1
        fmuls   %f0, %f1, %f0
        lfs     %f2, ONE(%r2)
        fsubs   %f1, %f2, %f0
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 3
        beq     1f
        cmpwi   %r0, 5
        beq     1f
        cmpwi   %r0, 11
        beq     3f
        cmpwi   %r0, 31
        beq     2f
        lfd     %f0, FOUR_D(%r2)
        b       4f
1:      lfd     %f0, NINE_D(%r2)
        b       4f
2:      lfd     %f0, EIGHTEEN_D(%r2)
        b       4f
3:      stfs    %f1, 0x1FF4(%r31)
        b       5f
4:      fmul    %f0, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, 0x1FF4(%r31)
5:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        # lo (f31), hi (f30), top (f29) widened by the end point at \x, \y of
        # the capsule r29, radius f4
        .macro  end_point x, y
        lfs     %f0, \x(%r29)
        lfs     %f1, 0xB0(%r31)
        fsubs   %f2, %f0, %f1
        lfs     %f0, \y(%r29)
        lfs     %f1, 0xB4(%r31)
        fsubs   %f3, %f0, %f1
        fsubs   %f0, %f2, %f4
        fcmpo   %cr0, %f31, %f0
        ble     1f
        fmr     %f31, %f0
1:      fadds   %f0, %f2, %f4
        fcmpo   %cr0, %f0, %f30
        ble     2f
        fmr     %f30, %f0
2:      fadds   %f0, %f3, %f4
        fcmpo   %cr0, %f0, %f29
        ble     3f
        fmr     %f29, %f0
3:
        .endm

        .org    0x800A0DA4 - 0x800A0CB0
# The body measures from the hurt capsules.
ftCo_800A0DA4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stfd    %f30, 48(%r1)
        stfd    %f29, 40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r31, %r3
        lfs     %f31, ZERO(%r2)
        fmr     %f30, %f31
        fmr     %f29, %f31
        li      %r30, 0
        addi    %r29, %r3, 0x11A0
        b       5f
4:      mr      %r3, %r29
        bl      lbColl_800083C4
        lfs     %f0, 0x1C(%r29)
        lfs     %f1, 0x38(%r31)
        fmuls   %f4, %f0, %f1
        end_point 0x28, 0x2C
        end_point 0x34, 0x38
        addi    %r30, %r30, 1
        addi    %r29, %r29, 0x4C
5:      lbz     %r0, 0x119E(%r31)
        cmpw    %r30, %r0
        blt     4b
        lfs     %f0, 0x2C(%r31)
        lfs     %f1, ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     6f
        stfs    %f30, 0x1FE4(%r31)
        fneg    %f0, %f31
        stfs    %f0, 0x1FE8(%r31)
        b       7f
6:      fneg    %f0, %f31
        stfs    %f0, 0x1FE4(%r31)
        stfs    %f30, 0x1FE8(%r31)
7:      lfs     %f0, 0x1FE4(%r31)
        lfs     %f1, 0x1FE8(%r31)
        fadds   %f0, %f0, %f1
        lfd     %f1, HALF_D(%r2)
        fmul    %f0, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, 0x1FEC(%r31)
        stfs    %f29, 0x1FF0(%r31)
        lwz     %r0, 68(%r1)
        lfd     %f31, 56(%r1)
        lfd     %f30, 48(%r1)
        lfd     %f29, 40(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

        .org    0x800A1AB4 - 0x800A0CB0
# The distance between two fighters.
ftCo_800A1AB4:
        lfs     %f1, 0xB0(%r3)
        lfs     %f0, 0xB0(%r4)
        fsubs   %f7, %f1, %f0
        lfs     %f1, 0xB4(%r3)
        lfs     %f0, 0xB4(%r4)
        fsubs   %f8, %f1, %f0
        fmuls   %f8, %f8, %f8
        fmadds  %f1, %f7, %f7, %f8
        root
        blr

        .org    0x800A2A70 - 0x800A0CB0
# The distance to one end of the fighter's island, -1 without one.
ftCo_800A2A70:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lwz     %r0, 0xE0(%r3)
        cmpwi   %r0, 1
        beq     3f
        lwz     %r3, 0x83C(%r31)
        bl      mpIsland_8005AB54
        cmplwi  %r3, 0
        beq     3f
        cmpwi   %r30, 0
        beq     1f
        lfs     %f7, 0x08(%r3)
        lfs     %f8, 0x0C(%r3)
        b       2f
1:      lfs     %f7, 0x14(%r3)
        lfs     %f8, 0x18(%r3)
2:      lfs     %f0, 0xB0(%r31)
        fsubs   %f7, %f7, %f0
        lfs     %f0, 0xB4(%r31)
        fsubs   %f8, %f8, %f0
        fmuls   %f8, %f8, %f8
        fmadds  %f1, %f7, %f7, %f8
        root
        b       4f
3:      lfs     %f1, MINUS_ONE(%r2)
4:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        .org    0x800A3554 - 0x800A0CB0
# The target point reached on the fighter's own island.
ftCo_800A3554:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r31, %r3
        fmr     %f31, %f1
        lwz     %r0, 0xE0(%r3)
        cmpwi   %r0, 1
        beq     3f
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        beq     3f
        lwz     %r3, 0x83C(%r31)
        bl      mpIsland_8005AB54
        mr.     %r30, %r3
        beq     3f
        lfs     %f0, 0x1ADC(%r31)
        stfs    %f0, 12(%r1)
        lfs     %f1, 0x1AE0(%r31)
        lfd     %f0, FIVE_D(%r2)
        fadd    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 16(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 20(%r1)
        addi    %r3, %r1, 12
        lfs     %f1, MINUS_TEN(%r2)
        bl      mpIsland_8005AC14
        cmplw   %r3, %r30
        bne     3f
        lfs     %f1, 0x1ADC(%r31)
        lfs     %f0, 0xB0(%r31)
        fsubs   %f7, %f1, %f0
        lfs     %f1, 0x1AE0(%r31)
        lfs     %f0, 0xB4(%r31)
        fsubs   %f8, %f1, %f0
        fmuls   %f8, %f8, %f8
        fmadds  %f1, %f7, %f7, %f8
        root
        lfs     %f0, 0x1AC0(%r31)
        fadds   %f0, %f0, %f31
        fcmpo   %cr0, %f1, %f0
        bge     3f
        lwz     %r0, 0x1AE8(%r31)
        cmplwi  %r0, 0
        beq     2f
        li      %r0, 0
        stw     %r0, 0x1AE8(%r31)
        lfs     %f0, 0x1AEC(%r31)
        stfs    %f0, 0x1ADC(%r31)
        lfs     %f0, 0x1AF0(%r31)
        stfs    %f0, 0x1AE0(%r31)
        lis     %r4, 0x804A
        lwz     %r0, -0x18B0(%r4)
        slwi    %r0, %r0, 2
        lis     %r4, 0x803C
        addi    %r4, %r4, 0x6594
        lwzx    %r4, %r4, %r0
        mr      %r3, %r31
        bl      ftCo_800A1CC4
        b       3f
2:      li      %r3, 1
        b       4f
3:      li      %r3, 0
4:      lwz     %r0, 60(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
