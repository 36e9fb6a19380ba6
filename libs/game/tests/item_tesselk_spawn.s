# The tesselk's projectile spawn at its guest address, written from its
# steps. r31 holds the tesselk's GObj, r30 its item and then the new
# projectile's, r29 the start position and then the new projectile, f31 the
# facing and then the speed; the id and the projectile's attribute block
# wait in the frame; the position's z is not copied, as it is zeroed. The heading's wraps compare with the doubles 0 and
# 2 pi. Constants lie in guest data at CONSTANTS, written by the test.
        .set    BASE, 0x802D64B8
        .set    CONSTANTS, 0x80B50000

        .include "item_kind_joint_guest.inc"

        .text
        .globl  it_802D64B8

        .macro  consts reg
        lis     \reg, CONSTANTS@ha
        addi    \reg, \reg, CONSTANTS@l
        .endm

# CONSTANTS: +0 the single 1.0, +8 the double pi, +16 the double 2.0, +24
# the double 0.0.

it_802D64B8:
        enter   144
        fmr     %f31, %f1
        stw     %r5, 0x6C(%r1)
        mr      %r29, %r4
        li      %r0, 206
        stw     %r0, 0x28(%r1)
        lwz     %r3, 0(%r29)
        lwz     %r0, 4(%r29)
        stw     %r3, 0x40(%r1)
        stw     %r0, 0x44(%r1)
        li      %r0, 0
        stw     %r0, 0x48(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 0x34
        bl      it_8026BB88
        stfs    %f31, 0x58(%r1)
        li      %r0, 0
        sth     %r0, 0x5C(%r1)
        stw     %r0, 0x54(%r1)
        stw     %r0, 0x50(%r1)
        stw     %r0, 0x4C(%r1)
        lwz     %r0, 0x518(%r30)
        stw     %r0, 0x20(%r1)
        stw     %r31, 0x24(%r1)
        lbz     %r0, 0x64(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x64(%r1)
        lwz     %r0, 0x6C(%r1)
        stw     %r0, 0x60(%r1)
        addi    %r3, %r1, 0x20
        bl      Item_80268B18
        mr.     %r29, %r3
        beq     9f
        lwz     %r30, 0x2C(%r29)
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        stw     %r4, 0x70(%r1)
        lfs     %f1, 0(%r4)
        bl      it_80275158
        bl      TUL_Randf
        lwz     %r4, 0x70(%r1)
        lfs     %f2, 0x14(%r4)
        lfs     %f3, 0x10(%r4)
        fsubs   %f2, %f2, %f3
        fmadds  %f1, %f2, %f1, %f3
        consts  %r5
        lfs     %f0, 0x2C(%r30)
        lfs     %f2, 0(%r5)
        fcmpu   %cr0, %f0, %f2
        beq     1f
        fneg    %f1, %f1
1:      lfd     %f2, 8(%r5)
        lfd     %f3, 16(%r5)
        fdiv    %f2, %f2, %f3
        fsub    %f1, %f1, %f2
        frsp    %f1, %f1
        lfd     %f4, 24(%r5)
        lfd     %f5, 8(%r5)
        fmul    %f6, %f3, %f5
        b       3f
2:      fadd    %f1, %f1, %f6
        frsp    %f1, %f1
3:      fcmpo   %cr0, %f1, %f4
        blt     2b
        b       5f
4:      fsub    %f1, %f1, %f6
        frsp    %f1, %f1
5:      fcmpo   %cr0, %f6, %f1
        blt     4b
        stfs    %f1, 0xE4C(%r30)
        bl      TUL_Randf
        lwz     %r4, 0x70(%r1)
        lfs     %f2, 8(%r4)
        lfs     %f3, 4(%r4)
        fsubs   %f2, %f2, %f3
        fmadds  %f31, %f2, %f1, %f3
        lfs     %f1, 0xE4C(%r30)
        bl      cosf
        fmuls   %f0, %f31, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 0xE4C(%r30)
        bl      sinf
        fmuls   %f0, %f31, %f1
        stfs    %f0, 0x44(%r30)
        li      %r0, 0
        stw     %r0, 0x48(%r30)
        lbz     %r0, 0xDCC(%r30)
        andi.   %r0, %r0, 0xEF
        stb     %r0, 0xDCC(%r30)
        li      %r3, 4
        bl      TUL_Randi
        mr      %r4, %r3
        mr      %r3, %r29
        bl      it_802D6674
9:      leave   144
