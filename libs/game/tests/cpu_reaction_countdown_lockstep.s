# The CPU reaction countdown, written from its steps at its guest address:
# the draw, the two multiply-adds with the level's complement converted to
# single, the conversion toward zero, and the halving for behaviour type 7.
# The draw is a stand-in of the test; the factors 15 and 10 and the
# conversion bias are the test's data.
        .text
        .globl  ftCo_800B9704
ftCo_800B9704:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        bl      TUL_Randf
        lis     %r4, 0x80B6
        lfs     %f2, 0(%r4)             # 15
        fmadds  %f1, %f2, %f1, %f2
        lwz     %r0, 0x1A98(%r31)
        subfic  %r0, %r0, 10
        xoris   %r0, %r0, 0x8000
        stw     %r0, 28(%r1)
        lis     %r0, 0x4330
        stw     %r0, 24(%r1)
        lfd     %f3, 24(%r1)
        lfd     %f4, 8(%r4)             # 2^52 + 2^31
        fsubs   %f3, %f3, %f4
        lfs     %f2, 4(%r4)             # 10
        fmadds  %f1, %f3, %f1, %f2
        fctiwz  %f0, %f1
        stfd    %f0, 16(%r1)
        lwz     %r0, 20(%r1)
        stw     %r0, 0x1ABC(%r31)
        lwz     %r0, 0x1A94(%r31)
        cmpwi   %r0, 7
        bne     1f
        lwz     %r3, 0x1ABC(%r31)
        srawi   %r0, %r3, 1
        addze   %r0, %r0
        stw     %r0, 0x1ABC(%r31)
1:      lwz     %r31, 36(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
