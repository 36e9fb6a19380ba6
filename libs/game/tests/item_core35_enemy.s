# The enemy unit's walking velocity and attack-attribute value at their
# guest addresses, written from their steps: the speed through the guest's
# inline square root (estimate and three Newton steps), the direction from
# the sign of f1, the turn along the surface normal; and the value
# truncated toward zero as fctiwz does.
        .globl  it_8027C8D0
        .globl  it_8027CBFC
        .text
        .set    BASE, 0x8027C8D0
        .include "sub24d_guest.inc"

        # the constants the test places below r2
        .set    zero, -0x7F00
        .set    one, -0x7EFC
        .set    minus_one, -0x7EF8
        .set    tiny, -0x7EF4
        .set    half, -0x7EF0
        .set    three, -0x7EE8
        .set    two52, -0x7EE0

        .macro  newton
        fmul    %f8, %f0, %f0
        fmul    %f9, %f5, %f0
        fnmsub  %f8, %f6, %f8, %f7
        fmul    %f0, %f9, %f8
        .endm

start:
it_8027C8D0:
        enter   48
        lfs     %f4, 0(%r3)
        lfs     %f3, 4(%r3)
        lfs     %f2, 8(%r3)
        fmuls   %f5, %f4, %f4
        fmuls   %f0, %f3, %f3
        fadds   %f0, %f5, %f0
        fmuls   %f5, %f2, %f2
        fadds   %f6, %f5, %f0
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f6, %f0
        ble     1f
        frsqrte %f0, %f6
        lfd     %f5, half(%r2)
        lfd     %f7, three(%r2)
        newton
        newton
        newton
        fmul    %f6, %f6, %f0
        frsp    %f6, %f6
1:      lwz     %r5, 0(%r4)
        lwz     %r0, 4(%r4)
        stw     %r5, 0x1C(%r1)
        stw     %r0, 0x20(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, 0x24(%r1)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        lfs     %f2, minus_one(%r2)
        b       4f
2:      bge     3f
        lfs     %f2, one(%r2)
        b       4f
3:      stfs    %f0, 8(%r3)
        stfs    %f0, 4(%r3)
        stfs    %f0, 0(%r3)
        b       9f
4:      lfs     %f3, 0x1C(%r1)
        lfs     %f4, 0x20(%r1)
        lfs     %f5, tiny(%r2)
        fmuls   %f7, %f4, %f2
        fmsubs  %f7, %f3, %f5, %f7
        fmuls   %f7, %f6, %f7
        stfs    %f7, 0(%r3)
        fmuls   %f8, %f4, %f5
        fmadds  %f8, %f3, %f2, %f8
        fmuls   %f8, %f6, %f8
        stfs    %f8, 4(%r3)
        lfs     %f0, zero(%r2)
        stfs    %f0, 8(%r3)
9:      leave   48

        pad_to  0x8027CBFC
it_8027CBFC:
        enter   32
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0xCC4(%r4)
        addi    %r0, %r3, -6
        cmplwi  %r0, 1
        bgt     1f
        lis     %r4, 0x804D
        lwz     %r4, 0x6D40(%r4)
        lfs     %f1, 0x0C(%r4)
        b       3f
1:      cmpwi   %r3, 9
        bne     2f
        lis     %r4, 0x804D
        lwz     %r4, 0x6D40(%r4)
        lfs     %f1, 0x10(%r4)
        b       3f
2:      lfs     %f1, zero(%r2)
        b       9f
3:      fctiwz  %f0, %f1
        stfd    %f0, 16(%r1)
        lwz     %r0, 20(%r1)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f1, two52(%r2)
        fsub    %f1, %f0, %f1
        frsp    %f1, %f1
9:      leave   32
        pad_to  0x8027CC88
