# The main menu camera's per-frame process as guest code at its guest
# address, written from its steps: the first controller whose C-stick is
# outside the dead zone (port 3 when none), the rate of each axis beyond the
# zone's edge, then the camera reset and the two swings of the eye vector.

        .set    PADS, 0x804C20BC
        .set    UP, 0x803B8500
        .set    SDA2, 0x804DF9E0
        .set    ZERO, 0x804DBDA8 - SDA2
        .set    LOW, 0x804DBDC8 - SDA2
        .set    HIGH, 0x804DBDCC - SDA2
        .set    MULT, 0x804DBDD0 - SDA2
        .set    DIV, 0x804DBDD4 - SDA2
        .set    ANGLE, 0x804DBDD8 - SDA2
        .set    DESC, 0x804D6BC4 - 0x804DB6A0

        .globl  mn_8022BA1C

# The rate of the axis in \in into \out: zero inside (low, high), else
# multiplier * ((in - edge) / divisor) with edge low below zero, high otherwise.
        .macro  rate in, out, n
        fcmpo   %cr0, \in, %f2
        bng     1\n\()f
        fcmpo   %cr0, \in, %f3
        bnl     1\n\()f
        fmr     \out, %f4
        b       3\n\()f
1\n:    fcmpo   %cr0, \in, %f4
        fmr     %f6, %f3
        bnl     2\n\()f
        fmr     %f6, %f2
2\n:    fsubs   %f6, \in, %f6
        fdivs   %f6, %f6, %f7
        fmuls   \out, %f5, %f6
3\n:
        .endm

mn_8022BA1C:
        stwu    %r1, -176(%r1)
        mflr    %r0
        stw     %r0, 180(%r1)
        stfd    %f31, 168(%r1)
        stfd    %f30, 160(%r1)
        stw     %r31, 156(%r1)
        lwz     %r31, 0x28(%r3)
        lis     %r4, PADS@ha
        addi    %r4, %r4, PADS@l
        lfs     %f2, LOW(%r2)
        lfs     %f3, HIGH(%r2)
        li      %r5, 0
0:      lfs     %f30, 0x28(%r4)
        lfs     %f31, 0x2C(%r4)
        fcmpo   %cr0, %f30, %f2
        bng     9f
        fcmpo   %cr0, %f30, %f3
        bnl     9f
        fcmpo   %cr0, %f31, %f2
        bng     9f
        fcmpo   %cr0, %f31, %f3
        bnl     9f
        addi    %r5, %r5, 1
        addi    %r4, %r4, 68
        cmpwi   %r5, 4
        blt     0b
9:      lfs     %f4, ZERO(%r2)
        lfs     %f5, MULT(%r2)
        lfs     %f7, DIV(%r2)
        rate    %f30, %f30, 1
        rate    %f31, %f31, 4
        mr      %r3, %r31
        lwz     %r4, DESC(%r13)
        bl      TUL_CObjInit
        lis     %r3, UP@ha
        addi    %r3, %r3, UP@l
        lwz     %r0, 0(%r3)
        stw     %r0, 0x14(%r1)
        lwz     %r0, 4(%r3)
        stw     %r0, 0x18(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, 0x1C(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 0x20
        bl      TUL_CObjGetEyeVector
        mr      %r3, %r31
        addi    %r4, %r1, 0x2C
        bl      TUL_CObjGetInterest
        addi    %r3, %r1, 0x14
        addi    %r4, %r1, 0x20
        addi    %r5, %r1, 0x38
        bl      PSVECCrossProduct
        addi    %r3, %r1, 0x38
        addi    %r4, %r1, 0x38
        bl      PSVECNormalize
        lfs     %f0, ANGLE(%r2)
        addi    %r3, %r1, 0x44
        addi    %r4, %r1, 0x38
        fmuls   %f1, %f0, %f31
        bl      PSMTXRotAxisRad
        addi    %r3, %r1, 0x44
        addi    %r4, %r1, 0x20
        addi    %r5, %r1, 0x20
        bl      PSMTXMultVec
        lfs     %f0, ANGLE(%r2)
        addi    %r3, %r1, 0x44
        addi    %r4, %r1, 0x14
        fmuls   %f1, %f0, %f30
        bl      PSMTXRotAxisRad
        addi    %r3, %r1, 0x44
        addi    %r4, %r1, 0x20
        addi    %r5, %r1, 0x20
        bl      PSMTXMultVec
        mr      %r3, %r31
        bl      TUL_CObjGetEyeDistance
        addi    %r3, %r1, 0x20
        addi    %r4, %r1, 0x20
        bl      PSVECScale
        addi    %r3, %r1, 0x2C
        addi    %r4, %r1, 0x20
        addi    %r5, %r1, 0x74
        bl      PSVECSubtract
        mr      %r3, %r31
        addi    %r4, %r1, 0x74
        bl      TUL_CObjSetEyePosition
        lwz     %r0, 180(%r1)
        lfd     %f31, 168(%r1)
        lfd     %f30, 160(%r1)
        lwz     %r31, 156(%r1)
        mtlr    %r0
        addi    %r1, %r1, 176
        blr
