# Tarsk's pull toward the partner at its guest address, written from its
# steps: the direction behind and above the partner, the distance through
# the inline square root (reciprocal estimate and three refinements in double
# precision), the speed from it and the facing. The callees are the test's
# stand-ins; the constants come from the small data the bench fills (r2).
        .text
        .globl  ftTk_SpecialS_80120E68
        .set    K_ZERO, -0x7000         # f32 0.0
        .set    K_ONE, -0x6FFC          # f32 1.0
        .set    K_MONE, -0x6FE4         # f32 -1.0
        .set    K_THREE, -0x6FD4        # f32 3.0
        .set    K_THREED, -0x6FB0       # f64 3.0
        .set    K_FIVE, -0x6FA0         # f32 5.0
        .set    K_HALFD, -0x6F98        # f64 0.5

        # One refinement of the estimate in f3 for the square in f1.
        .macro  refine
        fmul    %f4, %f3, %f3
        fmul    %f5, %f6, %f3
        fnmsub  %f4, %f1, %f4, %f7
        fmul    %f3, %f5, %f4
        .endm

ftTk_SpecialS_80120E68:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r29, 44(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lbz     %r3, 0xC(%r31)
        li      %r4, 1
        bl      Player_GetEntityAtIndex
        cmpwi   %r3, 0
        beq     9f
        lwz     %r29, 0x2C(%r3)
        lfs     %f1, 0xB0(%r29)
        lfs     %f0, 0xB0(%r31)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0x80(%r31)
        lfs     %f1, 0xB4(%r29)
        lfs     %f0, 0xB4(%r31)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0x84(%r31)
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x88(%r31)
        lfs     %f2, K_THREE(%r2)
        lfs     %f3, 0x2C(%r29)
        lfs     %f4, 0x80(%r31)
        fnmsubs %f4, %f2, %f3, %f4
        stfs    %f4, 0x80(%r31)
        lfs     %f4, 0x84(%r31)
        lfs     %f5, K_FIVE(%r2)
        fadds   %f4, %f4, %f5
        stfs    %f4, 0x84(%r31)
        addi    %r3, %r31, 0x80
        bl      lbVector_Normalize
        lfs     %f0, 0xB0(%r31)
        lfs     %f1, 0xB0(%r29)
        fsubs   %f2, %f0, %f1
        lfs     %f0, 0xB4(%r31)
        lfs     %f1, 0xB4(%r29)
        fsubs   %f3, %f0, %f1
        fmuls   %f2, %f2, %f2
        fmuls   %f3, %f3, %f3
        fadds   %f1, %f2, %f3
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        frsqrte %f3, %f1
        lfd     %f6, K_HALFD(%r2)
        lfd     %f7, K_THREED(%r2)
        refine
        refine
        refine
        fmul    %f1, %f1, %f3
        frsp    %f1, %f1
        stfs    %f1, 0x1C(%r1)
        lfs     %f1, 0x1C(%r1)
1:      lfs     %f0, 0x98(%r30)
        fdivs   %f1, %f1, %f0
        lfs     %f0, 0x94(%r30)
        fadds   %f2, %f0, %f1
        lfs     %f3, 0x80(%r31)
        fmuls   %f3, %f3, %f2
        stfs    %f3, 0x80(%r31)
        lfs     %f3, 0x84(%r31)
        fmuls   %f3, %f3, %f2
        stfs    %f3, 0x84(%r31)
        lfs     %f0, 0x80(%r31)
        lfs     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        lfs     %f2, K_MONE(%r2)
        ble     2f
        lfs     %f2, K_ONE(%r2)
2:      stfs    %f2, 0x2C(%r31)
9:      lmw     %r29, 44(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
