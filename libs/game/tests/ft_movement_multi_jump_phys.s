# The multi-jump states' physics at its guest address, written from its
# steps: the common dead zone and the kind's scaled drift handed on.
        .text
        .globl  ftCo_JumpAerialF1_Phys
ftCo_JumpAerialF1_Phys:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x2D0(%r4)
        lwz     %r6, -0x514C(%r13)
        lfs     %f1, 0x258(%r6)
        lfs     %f0, 0x174(%r4)
        lfs     %f2, 0xC(%r5)
        fmuls   %f2, %f0, %f2
        lfs     %f0, 0x17C(%r4)
        lfs     %f3, 0x10(%r5)
        fmuls   %f3, %f0, %f3
        bl      ft_80084E1C
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
