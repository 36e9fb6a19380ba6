# The walking bomb's spawn, quarter-turn start and quarter-turn frame at
# their guest addresses, written from their steps around the drift joint's
# inline accessors; constants in a table behind the code. r31 holds the
# GObj, r30 the item, r29 the joint in hand.
        .set    BASE, 0x8027D76C

        .include "item_walking_bomb_guest.inc"

        .text
        .globl  it_8027D76C, it_8027E978, it_8027EB7C

it_8027D76C:
        # Spawn: the times' sums kept in f1..f3 (the guest reloads them; no
        # difference a caller can see).
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        lwz     %r6, 0x2C(%r3)
        lwz     %r7, 0xC4(%r6)
        lwz     %r4, 4(%r7)
        lis     %r5, consts@ha
        li      %r0, 0
        stw     %r0, 0xDDC(%r6)
        lfs     %f1, 0x10(%r4)
        fctiwz  %f0, %f1
        stfd    %f0, 8(%r1)
        lwz     %r0, 12(%r1)
        stw     %r0, 0xDD4(%r6)
        lfs     %f2, 0x14(%r4)
        fadds   %f1, %f1, %f2
        lfs     %f2, 0x04(%r4)
        fadds   %f3, %f2, %f1
        lfs     %f2, 0x08(%r4)
        fadds   %f1, %f2, %f3
        stfs    %f1, 0xDEC(%r6)
        li      %r0, 0
        stw     %r0, 0xDE0(%r6)
        stw     %r0, 0xDE4(%r6)
        lfs     %f4, 0x38(%r6)
        lfs     %f1, consts@l(%r5)
        fdivs   %f1, %f1, %f3
        fmuls   %f1, %f1, %f4
        stfs    %f1, 0xDF8(%r6)
        lfs     %f1, consts@l+4(%r5)
        fdivs   %f1, %f1, %f3
        fmuls   %f1, %f1, %f4
        stfs    %f1, 0xDFC(%r6)
        lfs     %f1, consts@l+8(%r5)
        stfs    %f1, 0xDE8(%r6)
        bl      it_8027DE18
        lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        .org    0x8027E978 - BASE
it_8027E978:
        frame   104
        attrs
        mr      %r3, %r30
        bl      it_802762B0
        lfs     %f1, 0x04(%r27)
        trunc   %f1
        stw     %r0, 0xDD4(%r30)
        lfd     %f1, 16(%r28)
        lfd     %f2, 24(%r28)
        fdiv    %f1, %f1, %f2
        lfs     %f2, 0x2C(%r30)
        fmul    %f1, %f1, %f2
        lwz     %r0, 0xDD4(%r30)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f2, 16(%r1)
        lfd     %f3, 32(%r28)
        fsub    %f2, %f2, %f3
        fdiv    %f1, %f1, %f2
        frsp    %f1, %f1
        stfs    %f1, 0xE04(%r30)
        li      %r0, 1
        stw     %r0, 0xDE4(%r30)
        set_state 3, 2, mark_inline
        unframe 104

        .org    0x8027EB7C - BASE
it_8027EB7C:
        frame   56
        attrs
        lwz     %r29, 0x28(%r31)
        check   1041
        lfs     %f1, 0x20(%r29)
        lfs     %f2, 0xE04(%r30)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x20(%r29)
        mark_inline
        count_down
        lwz     %r3, 0xDD4(%r30)
        cmpwi   %r3, 1
        bge     5f
        lbz     %r0, 0xDCB(%r30)
        ori     %r0, %r0, 0x40
        stb     %r0, 0xDCB(%r30)
        lfs     %f1, 0x14(%r27)
        trunc   %f1
        stw     %r0, 0xDD4(%r30)
        mr      %r3, %r31
        bl      it_8027EE04
        mr      %r3, %r30
        li      %r4, 0xF0
        li      %r5, 0x7F
        li      %r6, 64
        bl      Item_8026AE84
5:
        apply_drift
        li      %r3, 0
        unframe 56

        .balign 4
consts:
        .long   0xBFCCCCCC              # the drift of the translation
        .long   0xBE860A92              # -pi/12
        .float  1.0
        .long   0
        .double 3.141592653589793
        .double 2.0
        .long   0x43300000, 0x80000000  # s32 to double
