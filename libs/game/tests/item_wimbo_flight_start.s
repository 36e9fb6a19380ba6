# The Wimbo's flight start written from its steps at its guest address, for
# the lockstep test of its single-precision divisions, its truncation of the
# patrol phase, the halving of the frame counts toward zero and the integer
# products converted through the stack. Its constants sit in a table after
# the code.
        .set    BASE, 0x802E0734

        .include "item_kind_guest.inc"

# f0 = (single) of the signed word in \reg, through the stack at 32(r1).
        .macro  to_single reg
        xoris   %r0, \reg, 0x8000
        stw     %r0, 36(%r1)
        lis     %r0, 0x4330
        stw     %r0, 32(%r1)
        lfd     %f0, 32(%r1)
        lfd     %f6, K_BIAS(%r12)
        fsubs   %f0, %f0, %f6
        .endm

# \dst = \src / 2 toward zero.
        .macro  half dst, src
        srawi   \dst, \src, 1
        addze   \dst, \dst
        .endm

        .text
        .globl  it_802E0734
it_802E0734:
        stwu    %r1, -56(%r1)
        mflr    %r0
        stw     %r0, 60(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0xC4(%r31)
        lwz     %r29, 4(%r29)
        lis     %r12, TABLE@ha
        addi    %r12, %r12, TABLE@l
        lwz     %r0, 0xE14(%r31)
        cmpwi   %r0, 2
        beq     20f
        cmpwi   %r0, 1
        beq     10f
        cmpwi   %r0, 0
        beq     30f
        b       50f
        # Hovering.
20:     lwz     %r3, 0x24(%r29)
        half    %r3, %r3
        lfs     %f4, 0x20(%r29)
        addi    %r6, %r31, 0xDF4
        b       40f
        # Patrol.
10:     lfs     %f1, 0x2C(%r31)
        lwz     %r5, 0(%r29)
        lfs     %f2, 4(%r5)
        fmuls   %f0, %f1, %f2
        stfs    %f0, 0x40(%r31)
        lfs     %f3, 0x14(%r29)
        lfs     %f5, K_TWO(%r12)
        fdivs   %f3, %f3, %f5
        fdivs   %f0, %f3, %f2
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r3, 28(%r1)
        stw     %r3, 0xDF4(%r31)
        half    %r4, %r3
        stw     %r4, 0xDFC(%r31)
        mullw   %r4, %r3, %r3
        to_single %r4
        fmuls   %f7, %f5, %f3
        fdivs   %f7, %f7, %f0
        fneg    %f1, %f1
        fmuls   %f7, %f1, %f7
        stfs    %f7, 0xE00(%r31)
        lwz     %r3, 0x1C(%r29)
        half    %r3, %r3
        lfs     %f4, 0x18(%r29)
        addi    %r6, %r31, 0xDF8
        b       40f
        # Hopping.
30:     lfs     %f1, 0x2C(%r31)
        lwz     %r5, 0(%r29)
        lfs     %f2, 4(%r5)
        fmuls   %f0, %f1, %f2
        stfs    %f0, 0x40(%r31)
        lfs     %f0, K_ZERO(%r12)
        stfs    %f0, 0x44(%r31)
        lfs     %f3, 0x0C(%r29)
        lfs     %f5, K_TWO(%r12)
        fmuls   %f3, %f5, %f3
        lwz     %r3, 0x10(%r29)
        mullw   %r3, %r3, %r3
        to_single %r3
        fdivs   %f3, %f3, %f0
        lfs     %f1, K_MINUS_ONE(%r12)
        fmuls   %f3, %f1, %f3
        stfs    %f3, 0xE04(%r31)
        b       50f
        # The vertical swing: r3 = M, f4 = H, r6 = its timer.
40:     lfs     %f5, K_TWO(%r12)
        fdivs   %f3, %f4, %f5
        stw     %r3, 0(%r6)
        to_single %r3
        fdivs   %f1, %f3, %f0
        lfs     %f2, K_MINUS_ONE(%r12)
        fmuls   %f1, %f2, %f1
        stfs    %f1, 0x44(%r31)
        fmuls   %f4, %f5, %f3
        mullw   %r4, %r3, %r3
        to_single %r4
        fdivs   %f4, %f4, %f0
        stfs    %f4, 0xE04(%r31)
50:     lfs     %f0, K_ZERO(%r12)
        stfs    %f0, 0x48(%r31)
        mr      %r3, %r30
        lfs     %f1, 0x2C(%r31)
        bl      it_8027C56C
        mr      %r3, %r30
        bl      it_802756E0
        mr      %r3, %r30
        li      %r4, 2
        li      %r5, 2
        bl      it_802E1648
        lwz     %r0, 60(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        .balign 4
TABLE:
        .set    K_BIAS, 0
        .set    K_TWO, 8
        .set    K_MINUS_ONE, 12
        .set    K_ZERO, 16
        .quad   0x4330000080000000
        .float  2.0
        .float  -1.0
        .float  0.0
