# The tubbin's Spawned callback and damage reaction at their guest
# addresses, written from their steps. r31 holds the GObj, r30 the item,
# r29 the root joint for the inline rotation sets, which stand once in each
# branch of the spawn's facing choice. The threshold converts the hit
# points to single precision through the double bias and truncates the
# product with fctiwz. Constants lie in guest data at CONSTANTS, written by
# the test.
        .set    BASE, 0x802D8688
        .set    CONSTANTS, 0x80B50000
        .set    FILE, 0x804D5640
        .set    TEXT_JOINT, 0x804D5648
        .set    TEXT_QUAT, 0x803F8440

        .include "item_kind_joint_guest.inc"

        .text
        .globl  it_802D8688, it_802D8EC8

        .macro  at addr, name
        .org    \addr - BASE
\name:
        .endm

        .macro  consts reg
        lis     \reg, CONSTANTS@ha
        addi    \reg, \reg, CONSTANTS@l
        .endm

# CONSTANTS: +0 0.0f, +4 1.0f, +8 -1.0f, +12 2.0f, +16 pi (single),
# +20 0.8f, +24 0.5f, +28 1.5f, +32 the double 0x4330000080000000.

        # The inline rotation set of the root joint to f31.
        .macro  set_rotation line_joint, line_quat
        lwz     %r29, 0x28(%r31)
        assert_joint FILE, \line_joint, TEXT_JOINT
        assert_no_quaternion FILE, \line_quat, TEXT_QUAT
        stfs    %f31, 0x20(%r29)
        mark_dirty
        .endm

at 0x802D8688, it_802D8688
        enter   40
        call_gobj it_8027B730
        li      %r0, 0
        stw     %r0, 0xD5C(%r30)
        lbz     %r0, 0xDCC(%r30)
        li      %r3, 0
        rlwimi  %r0, %r3, 4, 27, 27
        stb     %r0, 0xDCC(%r30)
        li      %r3, 0
        addi    %r4, %r30, 0x4C
        bl      it_8028FAF4
        stw     %r3, 0xE28(%r30)
        cmplwi  %r3, 0
        beq     1f
        lwz     %r3, 0xE28(%r30)
        bl      it_8028F968
        consts  %r5
        lfs     %f1, 4(%r5)
        lwz     %r3, 0xE28(%r30)
        addi    %r4, %r30, 0x4C
        bl      it_8028F9D8
        lwz     %r3, 0xE28(%r30)
        bl      itFoods_Logic18_PickedUp
1:      li      %r0, 0
        stw     %r0, 0xE00(%r30)
        stb     %r0, 0xDF6(%r30)
        consts  %r5
        lfs     %f0, 12(%r5)
        stfs    %f0, 0x54(%r30)
        mr      %r3, %r30
        bl      it_802762BC
        consts  %r5
        lfs     %f1, 0x4C(%r30)
        lfs     %f0, 0(%r5)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        lfs     %f0, 4(%r5)
        stfs    %f0, 0x2C(%r30)
        lfs     %f31, 0(%r5)
        set_rotation 660, 661
        b       3f
2:      lfs     %f0, 8(%r5)
        stfs    %f0, 0x2C(%r30)
        lfs     %f31, 16(%r5)
        set_rotation 660, 661
3:      consts  %r5
        lfs     %f0, 4(%r5)
        stfs    %f0, 0x30(%r30)
        call_gobj it_802D8894
        leave   40

at 0x802D8EC8, it_802D8EC8
        enter   80
        lwz     %r0, 0xE28(%r30)
        cmplwi  %r0, 0
        beq     1f
        mr      %r3, %r0
        bl      it_8028F8E4
        lwz     %r3, 0xE28(%r30)
        bl      it_8028FC5C
        li      %r0, 0
        stw     %r0, 0xE28(%r30)
1:      lbz     %r0, 0xDCC(%r30)
        li      %r3, 1
        rlwimi  %r0, %r3, 4, 27, 27
        stb     %r0, 0xDCC(%r30)
        lwz     %r3, 0xC4(%r30)
        lwz     %r3, 4(%r3)
        lwz     %r3, 0(%r3)
        lwz     %r3, 0(%r3)
        consts  %r5
        xoris   %r3, %r3, 0x8000
        lis     %r0, 0x4330
        stw     %r0, 0x20(%r1)
        stw     %r3, 0x24(%r1)
        lfd     %f1, 0x20(%r1)
        lfd     %f2, 32(%r5)
        fsub    %f1, %f1, %f2
        frsp    %f1, %f1
        lfs     %f0, 20(%r5)
        fmuls   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 0x28(%r1)
        lwz     %r4, 0x2C(%r1)
        lwz     %r0, 0xC9C(%r30)
        cmpw    %r0, %r4
        ble     4f
        call_gobj it_8027CE44
        bl      TUL_Randf
        consts  %r5
        lfs     %f2, 24(%r5)
        fsubs   %f1, %f1, %f2
        lfs     %f0, 12(%r5)
        fmuls   %f1, %f0, %f1
        lwz     %r3, 0xC4(%r30)
        lwz     %r3, 4(%r3)
        lfs     %f2, 0x14(%r3)
        lfs     %f3, 0x40(%r30)
        fmadds  %f1, %f2, %f1, %f3
        stfs    %f1, 0x40(%r30)
        lfs     %f0, 12(%r5)
        stfs    %f0, 0x44(%r30)
        lfs     %f0, 28(%r5)
        stfs    %f0, 0x48(%r30)
        lfs     %f1, 0x2C(%r30)
        lfs     %f0, 8(%r5)
        fcmpu   %cr0, %f1, %f0
        bne     2f
        lfs     %f31, 16(%r5)
        b       3f
2:      lfs     %f31, 0(%r5)
3:      set_rotation 660, 661
        li      %r0, 2
        stw     %r0, 0x18(%r1)
        b       6f
4:      mr      %r3, %r31
        addi    %r4, %r30, 0x40
        bl      it_8027B798
        cmpwi   %r3, 0
        beq     5f
        mr      %r3, %r30
        bl      it_802762BC
5:      li      %r0, 12
        stw     %r0, 0xDF8(%r30)
        li      %r0, 3
        stw     %r0, 0x18(%r1)
6:      call_gobj it_802D98AC
        mr      %r3, %r31
        lwz     %r4, 0x18(%r1)
        li      %r5, 2
        bl      Item_80268E5C
        li      %r3, 0
        leave   80
