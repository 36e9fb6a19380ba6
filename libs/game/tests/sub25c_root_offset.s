# The root joint's offset from the fighter's position from its steps (the
# copy through the local vector is read straight from the joint): r3 GObj.
        .text
        .globl  ft_8008521C
ft_8008521C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r30, 32(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x28(%r3)
        cmplwi  %r30, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3AA8
        li      %r4, 979
        addi    %r5, %r3, 8
        bl      __assert
1:      .irp    i, 0, 4, 8
        lfs     %f0, 0x38 + \i(%r30)
        lfs     %f1, 0xB0 + \i(%r31)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x80 + \i(%r31)
        .endr
        lmw     %r30, 32(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
        .fill   (0x800852B0 - 0x8008521C - (. - ft_8008521C)) / 4, 4, 0x4E800020
        .org    0x800852B0 - 0x8008521C
