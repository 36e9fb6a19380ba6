# The parasol speed call at its guest address, written from its steps: the
# status assertion, the rate as it is or scaled by a frame count over v (the
# count converted through the frame's r1+24), then the table entry of the
# held item's kind. K is the f32 at r2 - 0x76B0, the bias the f64 at
# r2 - 0x76A0.
        .text
        .globl  ftCommon_8007E83C
ftCommon_8007E83C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 40(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        fmr     %f31, %f1
        mr      %r30, %r4
        lwz     %r31, 0x2C(%r3)
        bl      ftGetParasolStatus
        cmpwi   %r3, -1
        bne     1f
        lis     %r3, 0x803C
        addi    %r3, %r3, 0x0D58
        li      %r4, 1276
        lis     %r5, 0x803C
        addi    %r5, %r5, 0x0E64
        bl      __assert
1:      lfs     %f0, -0x76B0(%r2)
        fcmpo   %cr0, %f31, %f0
        bne     2f
        lfs     %f1, 0x89C(%r31)
        b       6f
2:      lwz     %r3, 0x1974(%r31)
        bl      itGetKind
        cmpwi   %r3, 13
        slwi    %r0, %r30, 2
        bne     3f
        lis     %r4, 0x803C
        addi    %r4, %r4, 0x0E10
        lwzx    %r4, %r4, %r0
        lwz     %r3, 0x1974(%r31)
        bl      it_8028B08C
        b       4f
3:      lis     %r4, 0x803C
        addi    %r4, %r4, 0x0E48
        lwzx    %r4, %r4, %r0
        lwz     %r3, 0x1974(%r31)
        bl      it_802BDA40
4:      xoris   %r0, %r3, 0x8000
        lis     %r3, 0x4330
        stw     %r3, 24(%r1)
        stw     %r0, 28(%r1)
        lfd     %f0, 24(%r1)
        lfd     %f2, -0x76A0(%r2)
        fsubs   %f0, %f0, %f2
        fdivs   %f0, %f0, %f31
        lfs     %f2, 0x89C(%r31)
        fmuls   %f1, %f2, %f0
6:      fmr     %f31, %f1
        lwz     %r3, 0x1974(%r31)
        bl      itGetKind
        cmpwi   %r3, 13
        slwi    %r0, %r30, 2
        bne     7f
        lis     %r4, 0x803C
        addi    %r4, %r4, 0x0DF4
        b       8f
7:      lis     %r4, 0x803C
        addi    %r4, %r4, 0x0E2C
8:      lwzx    %r0, %r4, %r0
        mtctr   %r0
        lwz     %r3, 0x1974(%r31)
        fmr     %f1, %f31
        bctrl
        lfd     %f31, 40(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
        .fill   (0x8007E994 - 0x8007E83C - (. - ftCommon_8007E83C)) / 4, 4, 0x4E800020
