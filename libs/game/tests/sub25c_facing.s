# The demo fighter's facing from its steps: r3 GObj, f1 facing.
        .text
        .globl  ftDemo_SetFacingDirection
ftDemo_SetFacingDirection:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r4, 0
        lwz     %r3, 0x2C(%r3)
        stfs    %f1, 0x2C(%r3)
        lfd     %f1, 0x804D8BF8 - 0x804DF9E0(%r2)
        lfs     %f0, 0x2C(%r3)
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        bl      ftPartSetRotY
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
