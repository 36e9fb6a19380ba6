# The beam sword's blade scale (it_80284E30) and the three tween steps
# (it_80285084, it_80285140, it_802851FC) at their guest addresses, written
# from their steps with the same single-precision operations in the same
# operand order. Constants from a table at 0x80910000 that the test writes:
#   +0x00 0.0, +0x04 0.3, +0x08 1.5, +0x0C 1.0
        .text
        .globl  it_80284E30, it_80285084, it_80285140, it_802851FC
        .set    BASE, 0x80284E30

        .include "item_joint_guest.inc"

# r3 = item GObj; 48-byte frame: r31 item, r30 joint, f31 the blade scale.
it_80284E30:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        lis     %r6, 0x8091
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0xE20(%r31)
        lfs     %f2, 0xDE4(%r31)
        fmuls   %f1, %f1, %f2
        lfs     %f2, 0xDFC(%r31)
        fmuls   %f1, %f2, %f1
        lfs     %f2, 4(%r6)
        fmuls   %f31, %f2, %f1
        lwz     %r4, 0xBBC(%r31)
        lwz     %r30, 24(%r4)
        cmplwi  %r30, 0
        bne     1f
        joint_assert 0x5220, 791, 0x804D, 0x5228
1:      stfs    %f31, 0x30(%r30)
        mark_dirty %r30
        lis     %r6, 0x8091
        lwz     %r0, 0x24(%r31)
        cmpwi   %r0, 2
        bne     2f
        lfs     %f1, 8(%r6)
        lfs     %f2, 0xE14(%r31)
        fmadds  %f3, %f1, %f2, %f31
        stfs    %f3, 16(%r1)
        fadds   %f4, %f31, %f2
        stfs    %f4, 20(%r1)
        stfs    %f3, 24(%r1)
        b       3f
2:      lfs     %f1, 12(%r6)
        stfs    %f1, 16(%r1)
        stfs    %f31, 20(%r1)
        stfs    %f1, 24(%r1)
3:      lwz     %r4, 0xBBC(%r31)
        lwz     %r30, 12(%r4)
        cmplwi  %r30, 0
        bne     4f
        joint_assert 0x5220, 760, 0x804D, 0x5228
4:      addi    %r6, %r1, 16
        cmplwi  %r6, 0
        bne     5f
        joint_assert 0x5220, 761, 0x803F, 0x5800
5:      lwz     %r0, 16(%r1)
        stw     %r0, 0x2C(%r30)
        lwz     %r0, 20(%r1)
        stw     %r0, 0x30(%r30)
        lwz     %r0, 24(%r1)
        stw     %r0, 0x34(%r30)
        mark_dirty %r30
        lwz     %r30, 32(%r1)
        lwz     %r31, 36(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        # the tween step of the tween at item + \off; no frame
        .macro  step off
        lwz     %r4, 0x2C(%r3)
        addi    %r4, %r4, \off
        lwz     %r5, 0(%r4)
        lwz     %r6, 8(%r4)
        add     %r5, %r5, %r6
        stw     %r5, 0(%r4)
        lwz     %r7, 4(%r4)
        cmpwi   %r6, 0
        ble     1f
        cmpw    %r5, %r7
        ble     3f
        b       2f
1:      bge     3f
        cmpw    %r5, %r7
        bge     3f
2:      stw     %r7, 0(%r4)
        li      %r0, 0
        stw     %r0, 8(%r4)
3:      lis     %r6, 0x8091
        lfs     %f0, 0(%r6)
        lfs     %f1, 0xC(%r4)
        lfs     %f2, 0x14(%r4)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0xC(%r4)
        lfs     %f3, 0x10(%r4)
        fcmpo   %cr0, %f2, %f0
        ble     4f
        fcmpo   %cr0, %f1, %f3
        ble     6f
        b       5f
4:      fcmpo   %cr0, %f2, %f0
        bge     6f
        fcmpo   %cr0, %f1, %f3
        bge     6f
5:      stfs    %f3, 0xC(%r4)
        stfs    %f0, 0x14(%r4)
6:      blr
        .endm

        .org    0x80285084 - BASE
it_80285084:
        step    0xDD8
        .org    0x80285140 - BASE
it_80285140:
        step    0xDF0
        .org    0x802851FC - BASE
it_802851FC:
        step    0xE08
