# The projectile's contact heading at its guest addresses, written from the
# steps: the surface normal sums the selected contact normals in the order
# 1, 2, 8, 4 after wrapping the heading into [-pi, pi]; the turn wraps the
# difference of the two arc tangents, scales it by 0.02 or 0.5 in double
# precision and wraps the new heading. Relations compare ordered, equality
# unordered, as the compiler emits them; the constants lie in guest data.
        .text
        .globl  it_802D61C8, it_802D6310
        .set    BASE, 0x802D61C8
# The constants the test writes at CONSTANTS: pi, 2 pi and -pi as doubles at
# 0, 8 and 16, the singles 0.0 and 0.02 at 24 and 28, the double 2.0 at 32
# and the single 0.5 at 40.
        .set    CONSTANTS, 0x80B50000

it_802D61C8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        lwz     %r31, 0x2C(%r3)
        lis     %r5, CONSTANTS@ha
        addi    %r5, %r5, CONSTANTS@l
        lfs     %f0, 24(%r5)
        stfs    %f0, 0x1C(%r1)
        stfs    %f0, 0x18(%r1)
        stfs    %f0, 0x14(%r1)
        lfd     %f3, 0(%r5)
        lfd     %f5, 16(%r5)
        lfd     %f6, 32(%r5)
        fmul    %f4, %f6, %f3
        b       2f
1:      fadd    %f1, %f1, %f4
        frsp    %f1, %f1
        stfs    %f1, 0xE4C(%r31)
2:      lfs     %f1, 0xE4C(%r31)
        fcmpo   %cr0, %f1, %f5
        blt     1b
        b       4f
3:      fsub    %f1, %f1, %f4
        frsp    %f1, %f1
        stfs    %f1, 0xE4C(%r31)
4:      lfs     %f1, 0xE4C(%r31)
        fcmpo   %cr0, %f1, %f3
        bgt     3b
        andi.   %r0, %r4, 1
        beq     5f
        lfs     %f1, 0x14(%r1)
        lfs     %f0, 0x4CC(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x14(%r1)
        lfs     %f1, 0x18(%r1)
        lfs     %f0, 0x4D0(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x18(%r1)
5:      andi.   %r0, %r4, 2
        beq     6f
        lfs     %f1, 0x14(%r1)
        lfs     %f0, 0x508(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x14(%r1)
        lfs     %f1, 0x18(%r1)
        lfs     %f0, 0x50C(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x18(%r1)
6:      andi.   %r0, %r4, 8
        beq     7f
        lfs     %f1, 0x14(%r1)
        lfs     %f0, 0x4E0(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x14(%r1)
        lfs     %f1, 0x18(%r1)
        lfs     %f0, 0x4E4(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x18(%r1)
7:      andi.   %r0, %r4, 4
        beq     8f
        lfs     %f1, 0x14(%r1)
        lfs     %f0, 0x4F4(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x14(%r1)
        lfs     %f1, 0x18(%r1)
        lfs     %f0, 0x4F8(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x18(%r1)
8:      addi    %r3, %r1, 0x14
        bl      lbVector_Normalize
        lwz     %r3, 0x14(%r1)
        lwz     %r0, 0x18(%r1)
        stw     %r3, 0xE34(%r31)
        stw     %r0, 0xE38(%r31)
        lwz     %r0, 0x1C(%r1)
        stw     %r0, 0xE3C(%r31)
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        .org    0x802D6310 - BASE
it_802D6310:
        cmpwi   %r4, 0
        beqlr
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0xE34(%r31)
        lfs     %f2, 0xE38(%r31)
        bl      atan2f
        stfs    %f1, 0x10(%r1)
        lfs     %f1, 0xE40(%r31)
        lfs     %f2, 0xE44(%r31)
        bl      atan2f
        lfs     %f0, 0x10(%r1)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 8(%r1)
        lis     %r5, CONSTANTS@ha
        addi    %r5, %r5, CONSTANTS@l
        lfd     %f3, 0(%r5)
        lfd     %f4, 8(%r5)
        lfd     %f5, 16(%r5)
        b       2f
1:      fsub    %f0, %f0, %f4
        frsp    %f0, %f0
        stfs    %f0, 8(%r1)
2:      lfs     %f0, 8(%r1)
        fcmpo   %cr0, %f0, %f3
        bgt     1b
        b       4f
3:      fadd    %f0, %f0, %f4
        frsp    %f0, %f0
        stfs    %f0, 8(%r1)
4:      lfs     %f0, 8(%r1)
        fcmpo   %cr0, %f0, %f5
        blt     3b
        lfs     %f1, 24(%r5)
        fcmpu   %cr0, %f0, %f1
        bne     5f
        stfs    %f1, 0x14(%r1)
        b       9f
5:      addi    %r3, %r31, 0xE34
        addi    %r4, %r31, 0xE40
        bl      lbVector_Angle
        stfs    %f1, 0x0C(%r1)
        lis     %r5, CONSTANTS@ha
        addi    %r5, %r5, CONSTANTS@l
        lfs     %f0, 8(%r1)
        lfs     %f2, 24(%r5)
        fcmpo   %cr0, %f0, %f2
        bge     6f
        fneg    %f0, %f0
6:      lfd     %f6, 0(%r5)
        lfd     %f7, 32(%r5)
        fdiv    %f8, %f6, %f7
        fcmpo   %cr0, %f0, %f8
        bge     7f
        lfs     %f9, 28(%r5)
        b       8f
7:      lfs     %f9, 40(%r5)
8:      fdiv    %f10, %f0, %f6
        fmul    %f10, %f9, %f10
        frsp    %f10, %f10
        lfs     %f0, 8(%r1)
        fcmpo   %cr0, %f0, %f2
        bge     10f
        fneg    %f10, %f10
10:     lfs     %f1, 0x0C(%r1)
        fmuls   %f1, %f1, %f10
        stfs    %f1, 0x14(%r1)
9:      lfs     %f0, 0xE4C(%r31)
        lfs     %f1, 0x14(%r1)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xE4C(%r31)
        lis     %r5, CONSTANTS@ha
        addi    %r5, %r5, CONSTANTS@l
        lfd     %f3, 0(%r5)
        lfd     %f4, 8(%r5)
        lfd     %f5, 16(%r5)
        b       12f
11:     fadd    %f0, %f0, %f4
        frsp    %f0, %f0
        stfs    %f0, 0xE4C(%r31)
12:     lfs     %f0, 0xE4C(%r31)
        fcmpo   %cr0, %f0, %f5
        blt     11b
        b       14f
13:     fsub    %f0, %f0, %f4
        frsp    %f0, %f0
        stfs    %f0, 0xE4C(%r31)
14:     lfs     %f0, 0xE4C(%r31)
        fcmpo   %cr0, %f0, %f3
        bgt     13b
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
