# The launch toward the camera's eye, at its guest address, written from its
# steps; its blocks begin at each call return. r31 holds the item, r30 the
# output; the aim point P lies at r1 + 32, the direction V at r1 + 20.
        .text
        .globl  it_8027BA54
        .set    BASE, 0x8027BA54

        .macro  at addr
        .if     . - it_8027BA54 != \addr - BASE
        .error  "block out of place"
        .endif
        .endm

it_8027BA54:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        mr      %r30, %r4
        lwz     %r31, 0x2C(%r3)
        addi    %r3, %r1, 32
        bl      Camera_GetTransformPosition
        at      0x8027BA78
        bl      TUL_Randf
        at      0x8027BA7C
        lfd     %f2, 0x804DC7F8 - 0x804DF9E0(%r2)
        lfd     %f0, 0x804DC7F0 - 0x804DF9E0(%r2)
        fsub    %f1, %f1, %f2
        lfs     %f2, 32(%r1)
        fmadd   %f0, %f0, %f1, %f2
        frsp    %f0, %f0
        stfs    %f0, 32(%r1)
        bl      TUL_Randf
        at      0x8027BA9C
        lfs     %f0, 0x804DC800 - 0x804DF9E0(%r2)
        lfs     %f2, 36(%r1)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 36(%r1)
        addi    %r3, %r1, 32
        addi    %r4, %r31, 0x4C
        addi    %r5, %r1, 20
        bl      lbVector_Diff
        at      0x8027BABC
        addi    %r3, %r1, 20
        bl      lbVector_Normalize
        at      0x8027BAC4
        lfs     %f1, 0x804DC804 - 0x804DF9E0(%r2)
        .irp    off, 20, 24, 28
        lfs     %f0, \off(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \off(%r1)
        .endr
        lwz     %r4, 20(%r1)
        lwz     %r0, 24(%r1)
        stw     %r4, 0(%r30)
        stw     %r0, 4(%r30)
        lwz     %r0, 28(%r1)
        stw     %r0, 8(%r30)
        lwz     %r0, 60(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
        .if     . - it_8027BA54 != 200
        .error  "the launch's size is not the guest's"
        .endif
