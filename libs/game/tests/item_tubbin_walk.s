# The tubbin's walk physics, blast-zone watch and root-motion step at their
# guest addresses, written from their steps. The walk keeps the GObj in r31,
# the item in r30 and the root joint in r29, the rotation to set in f31; the
# rotation set stands once, after the choice of its value. The watch calls
# the right and left edges first in the branch of a tubbin already inside.
# Constants lie in guest data at CONSTANTS, written by the test.
        .set    BASE, 0x802D8A54
        .set    CONSTANTS, 0x80B50000
        .set    FILE, 0x804D5640
        .set    TEXT_JOINT, 0x804D5648
        .set    TEXT_QUAT, 0x803F8440
        .set    TEXT_VEC, 0x803F8400

        .include "item_kind_joint_guest.inc"

        .text
        .globl  it_802D8A54, it_802D9714, it_802D98C4

        .macro  at addr, name
        .org    \addr - BASE
\name:
        .endm

        .macro  consts reg
        lis     \reg, CONSTANTS@ha
        addi    \reg, \reg, CONSTANTS@l
        .endm

# CONSTANTS: +0 0.0f, +4 -0.04f, +8 pi/20 (single), +12 -1.0f, +16 pi
# (single), +20 20.0f.

at 0x802D8A54, it_802D8A54
        enter   40
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lbz     %r0, 0xDF5(%r30)
        extsb   %r0, %r0
        slwi    %r0, %r0, 2
        add     %r4, %r4, %r0
        lfs     %f1, 4(%r4)
        lfs     %f0, 0x2C(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lwz     %r0, 0xE00(%r30)
        cmpwi   %r0, 960
        ble     1f
        consts  %r5
        lfs     %f1, 0x40(%r30)
        lfs     %f2, 0(%r5)
        fcmpo   %cr0, %f1, %f2
        bge     2f
        fneg    %f1, %f1
2:      lfs     %f3, 4(%r5)
        lfs     %f4, 0x44(%r30)
        fnmsubs %f4, %f3, %f1, %f4
        stfs    %f4, 0x44(%r30)
1:      call_gobj it_802D9714
        lwz     %r29, 0x28(%r31)
        lwz     %r0, 0xDF8(%r30)
        cmpwi   %r0, 0
        beq     3f
        assert_joint FILE, 1041, TEXT_JOINT
        consts  %r5
        lfs     %f0, 0x20(%r29)
        lfs     %f1, 8(%r5)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x20(%r29)
        mark_dirty
        lwz     %r3, 0xDF8(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xDF8(%r30)
        b       9f
3:      consts  %r5
        lfs     %f1, 0x2C(%r30)
        lfs     %f0, 12(%r5)
        fcmpu   %cr0, %f1, %f0
        bne     4f
        lfs     %f31, 16(%r5)
        b       5f
4:      lfs     %f31, 0(%r5)
5:      assert_joint FILE, 660, TEXT_JOINT
        assert_no_quaternion FILE, 661, TEXT_QUAT
        stfs    %f31, 0x20(%r29)
        mark_dirty
9:      leave   40

# The watch: x and y read where compared, each edge called where needed.
at 0x802D9714, it_802D9714
        enter   40
        consts  %r29
        lbz     %r0, 0xDF6(%r30)
        cmplwi  %r0, 0
        beq     5f
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, 20(%r29)
        fadds   %f0, %f0, %f1
        lfs     %f2, 0x4C(%r30)
        fcmpo   %cr0, %f0, %f2
        blt     8f
        bl      Stage_GetBlastZoneLeftOffset
        lfs     %f0, 20(%r29)
        fsubs   %f0, %f1, %f0
        lfs     %f2, 0x4C(%r30)
        fcmpo   %cr0, %f0, %f2
        bgt     8f
        bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 20(%r29)
        fadds   %f0, %f0, %f1
        lfs     %f2, 0x50(%r30)
        fcmpo   %cr0, %f0, %f2
        blt     8f
        bl      Stage_GetBlastZoneBottomOffset
        lfs     %f0, 20(%r29)
        fsubs   %f0, %f1, %f0
        lfs     %f2, 0x50(%r30)
        fcmpo   %cr0, %f0, %f2
        bgt     8f
        b       9f
8:      lbz     %r0, 0xDCC(%r30)
        li      %r3, 1
        rlwimi  %r0, %r3, 4, 27, 27
        stb     %r0, 0xDCC(%r30)
        lwz     %r3, 0xE28(%r30)
        cmplwi  %r3, 0
        beq     9f
        bl      it_8028F9B8
        li      %r0, 0
        stw     %r0, 0xE28(%r30)
        b       9f
5:      bl      Stage_GetBlastZoneLeftOffset
        lfs     %f0, 20(%r29)
        fadds   %f0, %f0, %f1
        lfs     %f2, 0x4C(%r30)
        fcmpo   %cr0, %f0, %f2
        bge     9f
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, 20(%r29)
        fsubs   %f0, %f1, %f0
        lfs     %f2, 0x4C(%r30)
        fcmpo   %cr0, %f0, %f2
        ble     9f
        li      %r0, 1
        stb     %r0, 0xDF6(%r30)
9:      leave   40

# The root-motion step: r3 the joint, r4 the item; T at r1+0x08, Z at
# r1+0x14.
at 0x802D98C4, it_802D98C4
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr.     %r29, %r3
        mr      %r30, %r4
        beq     9f
        li      %r0, 0
        stw     %r0, 0x1C(%r1)
        stw     %r0, 0x18(%r1)
        stw     %r0, 0x14(%r1)
        addi    %r31, %r1, 0x08
        cmplwi  %r31, 0
        bne     1f
        assert_call FILE, 980, TEXT_VEC
1:      lwz     %r3, 0x38(%r29)
        lwz     %r0, 0x3C(%r29)
        stw     %r3, 0(%r31)
        stw     %r0, 4(%r31)
        lwz     %r0, 0x40(%r29)
        stw     %r0, 8(%r31)
        lfs     %f1, 0x10(%r1)
        lfs     %f0, 0xE18(%r30)
        fsubs   %f0, %f1, %f0
        lfs     %f1, 0x2C(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 0x0C(%r1)
        lfs     %f0, 0xE14(%r30)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x44(%r30)
        lfs     %f1, 0x08(%r1)
        lfs     %f0, 0xE10(%r30)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x48(%r30)
        lwz     %r3, 0x08(%r1)
        lwz     %r0, 0x0C(%r1)
        stw     %r3, 0xE10(%r30)
        stw     %r0, 0xE14(%r30)
        lwz     %r0, 0x10(%r1)
        stw     %r0, 0xE18(%r30)
        addi    %r31, %r1, 0x14
        cmplwi  %r31, 0
        bne     2f
        assert_call FILE, 917, TEXT_VEC
2:      lwz     %r3, 0(%r31)
        lwz     %r0, 4(%r31)
        stw     %r3, 0x38(%r29)
        stw     %r0, 0x3C(%r29)
        lwz     %r0, 8(%r31)
        stw     %r0, 0x40(%r29)
        mark_dirty
9:      lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr
