# The scattered coin's rescale of a burst amount written from its steps at
# its guest address, for the lockstep test of its conversions through the
# stack, the two truncations with their saturation, the fused spread and the
# floor of 1. Its constants sit in a table after the code.
        .set    BASE, 0x802E61C4

        .include "item_kind_guest.inc"

        .text
        .globl  it_802E61C4
it_802E61C4:
        stwu    %r1, -80(%r1)
        mflr    %r0
        stw     %r0, 84(%r1)
        stfd    %f31, 72(%r1)
        stw     %r31, 68(%r1)
        lwz     %r6, 0x2C(%r3)
        lwz     %r6, 0xC4(%r6)
        lwz     %r31, 4(%r6)
        slwi    %r5, %r5, 2
        add     %r5, %r31, %r5
        lfs     %f1, 0x2C(%r5)
        lis     %r12, TABLE@ha
        addi    %r12, %r12, TABLE@l
        lfd     %f2, K_BIAS(%r12)
        xoris   %r0, %r4, 0x8000
        stw     %r0, 60(%r1)
        lis     %r0, 0x4330
        stw     %r0, 56(%r1)
        lfd     %f0, 56(%r1)
        fsubs   %f0, %f0, %f2
        fmuls   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 48(%r1)
        lwz     %r3, 52(%r1)
        xoris   %r0, %r3, 0x8000
        stw     %r0, 44(%r1)
        lis     %r0, 0x4330
        stw     %r0, 40(%r1)
        lfd     %f0, 40(%r1)
        fsubs   %f31, %f0, %f2
        bl      TUL_Randf
        lfs     %f2, 0x24(%r31)
        fmuls   %f2, %f2, %f1
        lis     %r12, TABLE@ha
        addi    %r12, %r12, TABLE@l
        lfs     %f3, K_HUNDREDTH(%r12)
        lfs     %f4, K_ONE(%r12)
        fmadds  %f2, %f3, %f2, %f4
        fmuls   %f0, %f31, %f2
        fctiwz  %f0, %f0
        stfd    %f0, 32(%r1)
        lwz     %r3, 36(%r1)
        cmpwi   %r3, 1
        bge     1f
        li      %r3, 1
1:      lwz     %r0, 84(%r1)
        lfd     %f31, 72(%r1)
        lwz     %r31, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr

        .balign 4
TABLE:
        .set    K_BIAS, 0
        .set    K_HUNDREDTH, 8
        .set    K_ONE, 12
        .quad   0x4330000080000000
        .float  0.01
        .float  1.0
