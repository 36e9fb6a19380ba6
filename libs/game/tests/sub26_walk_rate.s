# The walk's animation rate at its guest address, written from its steps:
# the friction multiplier picks the speed reference, the forward test against
# C0 (r2 - 0x6890), then the speed over the rate-1 speed of the walk type the
# current state stands for, kept in f31 across the rate call.
        .text
        .globl  ftWalkCommon_800DFDDC
ftWalkCommon_800DFDDC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stfd    %f31, 24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      ft_GetGroundFrictionMultiplier
        lfs     %f0, -0x688C(%r2)
        fcmpo   %cr0, %f1, %f0
        bnl     1f
        lfs     %f2, 0x2340(%r31)
        b       2f
1:      lfs     %f2, 0xEC(%r31)
2:      lfs     %f0, 0x2C(%r31)
        lfs     %f3, -0x6890(%r2)
        fmuls   %f0, %f2, %f0
        fcmpo   %cr0, %f0, %f3
        bgt     3f
        fmr     %f31, %f3
        b       6f
3:      fcmpo   %cr0, %f2, %f3
        bnl     4f
        fneg    %f2, %f2
4:      lwz     %r0, 0x10(%r31)
        lwz     %r4, 0x2344(%r31)
        subf    %r0, %r4, %r0
        cmpwi   %r0, 1
        beq     51f
        cmpwi   %r0, 2
        beq     52f
        cmpwi   %r0, 0
        bne     6f
        lfs     %f0, 0x2354(%r31)
        fdivs   %f31, %f2, %f0
        b       6f
51:     lfs     %f0, 0x2358(%r31)
        fdivs   %f31, %f2, %f0
        b       6f
52:     lfs     %f0, 0x235C(%r31)
        fdivs   %f31, %f2, %f0
6:      mr      %r3, %r30
        fmr     %f1, %f31
        bl      ftAnim_SetAnimRate
        lwz     %r0, 36(%r1)
        lfd     %f31, 24(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
        .fill   (0x800DFEC8 - 0x800DFDDC - (. - ftWalkCommon_800DFDDC)) / 4, 4, 0x4E800020
