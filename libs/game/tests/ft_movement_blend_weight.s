# The lean blend weight at its guest address, written from its steps:
# nothing for a weight of 0.0, the full layer for 1.0, else the two weights.
# 0.0 and 1.0 lie at r2-0x7000 and r2-0x6FFC.
        .text
        .globl  ftCo_800CC988
ftCo_800CC988:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stfd    %f31, 32(%r1)
        stw     %r31, 28(%r1)
        fmr     %f31, %f1
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, -0x7000(%r2)
        fcmpu   %cr0, %f31, %f0
        beq     2f
        lwz     %r3, 0x8AC(%r31)
        bl      TUL_JObjAnimAll
        lfs     %f0, -0x6FFC(%r2)
        fcmpu   %cr0, %f31, %f0
        bne     1f
        mr      %r3, %r31
        li      %r4, 1
        bl      ftAnim_8006FF74
        b       2f
1:      frsp    %f1, %f31
        fsubs   %f2, %f0, %f31
        mr      %r3, %r31
        li      %r4, 1
        bl      ftAnim_8006FE9C
2:      lwz     %r0, 44(%r1)
        lfd     %f31, 32(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
