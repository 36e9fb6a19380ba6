# The dobble's walk animation and walk collision at their guest addresses,
# written from their steps. r31 holds the GObj, r30 the item, r29 the model
# (animation) or the contact bits (collision), f31 the yaw step. The turn's
# yaw step multiplies and divides in double precision and rounds once.
# Constants lie in guest data at CONSTANTS, written by the test.
        .set    BASE, 0x802D6AD4
        .set    CONSTANTS, 0x80B50000

        .include "item_kind_joint_guest.inc"

        .text
        .globl  itDobble_UnkMotion1_Anim, itDobble_UnkMotion1_Coll

        .macro  at addr, name
        .org    \addr - BASE
\name:
        .endm

        .macro  consts reg
        lis     \reg, CONSTANTS@ha
        addi    \reg, \reg, CONSTANTS@l
        .endm

# CONSTANTS: +0 0.0f, +4 1.0f, +16 the double pi.

at 0x802D6AD4, itDobble_UnkMotion1_Anim
        enter   48
        lwz     %r3, 0xBBC(%r30)
        lwz     %r3, 4(%r3)
        mr      %r4, %r30
        bl      it_8027A160
        lbz     %r0, 0xE34(%r30)
        rlwinm. %r0, %r0, 25, 31, 31
        beq     1f
        lfs     %f31, 0xE40(%r30)
        lwz     %r29, 0x28(%r31)
        assert_joint 0x804D5630, 1041, 0x804D5638
        lfs     %f0, 0x20(%r29)
        fadds   %f0, %f0, %f31
        stfs    %f0, 0x20(%r29)
        mark_dirty
        consts  %r5
        lfs     %f1, 4(%r5)
        lfs     %f0, 0xE44(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xE44(%r30)
        lfs     %f0, 0xE44(%r30)
        lfs     %f1, 0(%r5)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     1f
        lbz     %r0, 0xE34(%r30)
        li      %r3, 0
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 0xE34(%r30)
        lwz     %r0, 0xDC8(%r30)
        li      %r3, 1
        rlwimi  %r0, %r3, 6, 25, 25
        stw     %r0, 0xDC8(%r30)
1:      consts  %r5
        lfs     %f1, 4(%r5)
        lfs     %f0, 0xD44(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xD44(%r30)
        lfs     %f0, 0xD44(%r30)
        lfs     %f1, 0(%r5)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        li      %r3, 0
        bne     2f
        li      %r3, 1
2:      leave   48

at 0x802D6C60, itDobble_UnkMotion1_Coll
        enter   56
        call_gobj it_8026DB40
        mr      %r29, %r3
        call_gobj it_80272C6C
        cmpwi   %r3, 0
        bne     5f
        rlwinm. %r0, %r29, 0, 31, 31
        beq     4f
        call_gobj it_80273454
        mr      %r3, %r30
        bl      it_802762BC
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lfs     %f1, 0xC(%r4)
        lfs     %f0, 0x2C(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0xE38(%r30)
        call_gobj it_8026BD9C
        call_gobj it_802756E0
        call_gobj it_802754D4
        call_gobj it_802754BC
        li      %r0, 0
        stw     %r0, 0xDAC(%r30)
        lis     %r3, 0x8005
        ori     %r0, %r3, 0xBA40
        stw     %r0, 0xD28(%r30)
        ori     %r0, %r3, 0xBAC4
        stw     %r0, 0xD2C(%r30)
        lis     %r0, 0x4100
        stw     %r0, 0xE3C(%r30)
        b       9f
4:      call_gobj it_802D6DDC
        b       9f
5:      andi.   %r0, %r29, 0xC
        beq     9f
        lbz     %r0, 0xE34(%r30)
        rlwinm. %r0, %r0, 25, 31, 31
        bne     9f
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lfs     %f1, 8(%r4)
        stfs    %f1, 0xE44(%r30)
        consts  %r5
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        lfd     %f2, 16(%r5)
        fmul    %f0, %f2, %f0
        fdiv    %f0, %f0, %f1
        frsp    %f0, %f0
        stfs    %f0, 0xE40(%r30)
        lbz     %r0, 0xE34(%r30)
        li      %r3, 1
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 0xE34(%r30)
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        lwz     %r0, 0xDC8(%r30)
        li      %r3, 0
        rlwimi  %r0, %r3, 6, 25, 25
        stw     %r0, 0xDC8(%r30)
        lfs     %f0, 0xE38(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0xE38(%r30)
9:      li      %r3, 0
        leave   56
