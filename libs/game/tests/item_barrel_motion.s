# The barrel's roll update (it_802874F0) and pose update (it_80287690) at
# their guest addresses, written from their steps with the same
# single-precision operations in the same operand order. Their constants are
# read from a table at 0x80910000 that the test writes:
#   +0x00 90 degrees, +0x04 91 degrees, +0x08 89 degrees, +0x0C 1 degree,
#   +0x10 0.0, +0x14 0.1, +0x18 6 degrees, +0x1C 7 degrees, +0x20 -1.0
        .include "item_joint_guest.inc"

        .text
        .globl  it_802874F0, it_80287690
        .set    BASE, 0x802874F0

# r3 = item GObj; no frame.
it_802874F0:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lis     %r6, 0x8091
        lwz     %r0, 0xC0(%r4)
        cmpwi   %r0, 1
        bne     ground
        lfs     %f1, 0x2C(%r4)
        fneg    %f1, %f1
        lfs     %f2, 0x18(%r6)
        lfs     %f3, 0xDE0(%r4)
        fmadds  %f3, %f2, %f1, %f3
        stfs    %f3, 0xDE0(%r4)
        blr
ground:
        lfs     %f1, 0xDE8(%r4)
        fabs    %f2, %f1
        lfs     %f0, 0x14(%r6)
        fcmpo   %cr0, %f2, %f0
        ble     flat
        lfs     %f3, 0xDE4(%r4)
        fabs    %f4, %f3
        lfs     %f5, 0x2C(%r5)
        fcmpo   %cr0, %f4, %f5
        bge     facing
        lfs     %f6, 0x24(%r5)
        fmadds  %f3, %f1, %f6, %f3
        stfs    %f3, 0xDE4(%r4)
        b       facing
flat:
        lfs     %f3, 0xDE4(%r4)
        fabs    %f4, %f3
        lfs     %f5, 0x28(%r5)
        fcmpo   %cr0, %f4, %f5
        bge     1f
        lfs     %f3, 0x10(%r6)
        b       2f
1:      lfs     %f0, 0x10(%r6)
        fcmpo   %cr0, %f3, %f0
        ble     3f
        fsubs   %f3, %f3, %f5
        b       2f
3:      fadds   %f3, %f3, %f5
2:      stfs    %f3, 0xDE4(%r4)
facing:
        lfs     %f3, 0xDE4(%r4)
        lfs     %f1, 0x2C(%r4)
        lfs     %f0, 0x10(%r6)
        fcmpo   %cr0, %f3, %f0
        ble     1f
        fcmpo   %cr0, %f1, %f0
        blt     flip
1:      fcmpo   %cr0, %f3, %f0
        bge     noflip
        fcmpo   %cr0, %f1, %f0
        ble     noflip
flip:
        lfs     %f2, 0x20(%r6)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0x2C(%r4)
noflip:
        lfs     %f1, 0x2C(%r4)
        lfs     %f3, 0xDE4(%r4)
        fabs    %f4, %f3
        lfs     %f5, 0x20(%r5)
        fcmpo   %cr0, %f4, %f5
        ble     1f
        fmuls   %f3, %f5, %f1
        stfs    %f3, 0xDE4(%r4)
1:      lfs     %f3, 0xDE4(%r4)
        lfs     %f2, 0xDEC(%r4)
        fmuls   %f2, %f3, %f2
        stfs    %f2, 0x40(%r4)
        lfs     %f3, 0xDE4(%r4)
        fabs    %f3, %f3
        lfs     %f2, 0x1C(%r6)
        fmuls   %f2, %f2, %f3
        lfs     %f1, 0x2C(%r4)
        fneg    %f1, %f1
        lfs     %f4, 0xDE0(%r4)
        fmadds  %f4, %f2, %f1, %f4
        stfs    %f4, 0xDE0(%r4)
        blr

        # the inline rotation setter: joint in \j, value in \v, field \off,
        # assertion lines \l1 and \l2
        .macro  setrot j, v, off, l1, l2
        cmplwi  \j, 0
        bne     10f
        joint_assert 0x5240, \l1, 0x804D, 0x5248
10:     lwz     %r0, 0x14(\j)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     11f
        joint_assert 0x5240, \l2, 0x803F, 0x5960
11:     stfs    \v, \off(\j)
        cmplwi  \j, 0
        beq     12f
        mark_dirty \j
        .endm

        .macro  assert_inner line
        cmplwi  %r29, 0
        bne     14f
        joint_assert 0x5240, \line, 0x804D, 0x5248
14:
        .endm

        .org    0x80287690 - BASE
# r3 = item GObj; 64-byte frame. r31 item, r30 root, r29 inner, f31 the step.
it_80287690:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stfd    %f30, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        stw     %r28, 32(%r1)
        lis     %r28, 0x8091
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x28(%r3)
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        lfs     %f0, 0(%r28)
        lfs     %f1, 0x18(%r4)
        fdivs   %f31, %f0, %f1
        li      %r29, 0
        cmplwi  %r30, 0
        beq     1f
        lwz     %r29, 0x10(%r30)
1:      lwz     %r0, 0xDB0(%r31)
        cmpwi   %r0, 0
        beq     upright
        assert_inner 745
        lfs     %f1, 0x24(%r29)
        lfs     %f2, 4(%r28)
        fadds   %f2, %f2, %f31
        fcmpo   %cr0, %f1, %f2
        ble     2f
        fsubs   %f30, %f1, %f31
        b       zset
2:      lfs     %f2, 8(%r28)
        fsubs   %f2, %f2, %f31
        fcmpo   %cr0, %f1, %f2
        bge     3f
        fadds   %f30, %f1, %f31
        b       zset
3:      li      %r0, 0
        stw     %r0, 0xDB0(%r31)
        lfs     %f30, 0(%r28)
zset:   setrot  %r29, %f30, 0x24, 681, 682
        assert_inner 715
        lfs     %f1, 0x1C(%r29)
        lfs     %f2, 0xDDC(%r31)
        lfs     %f3, 0xC(%r28)
        fadds   %f4, %f3, %f2
        fadds   %f4, %f4, %f31
        fcmpo   %cr0, %f1, %f4
        ble     4f
        fsubs   %f30, %f1, %f31
        b       xset
4:      fsubs   %f4, %f2, %f3
        fsubs   %f4, %f4, %f31
        fcmpo   %cr0, %f1, %f4
        bge     5f
        fadds   %f30, %f1, %f31
        b       xset
5:      fmr     %f30, %f2
        b       xset
upright:
        lfs     %f30, 0(%r28)
        setrot  %r29, %f30, 0x24, 681, 682
        lfs     %f30, 0xDDC(%r31)
xset:   setrot  %r29, %f30, 0x1C, 639, 640
        lfs     %f30, 0x10(%r28)
        setrot  %r30, %f30, 0x24, 681, 682
        lfs     %f30, 0xDE0(%r31)
        setrot  %r30, %f30, 0x24, 681, 682
        lwz     %r28, 32(%r1)
        lwz     %r29, 36(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r31, 44(%r1)
        lfd     %f30, 48(%r1)
        lfd     %f31, 56(%r1)
        lwz     %r0, 68(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr
