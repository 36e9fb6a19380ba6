# Whether a fighter can take one given item now, at its guest address,
# written from its steps: the refusals, then the grab point and ranges and
# the reach of the box chosen by weight and situation.
        .globl  ftpickupitem_80094150
        .text
        .set    BASE, 0x80094150
        .include "sub24d_guest.inc"

start:
ftpickupitem_80094150:
        enter   72
        stfd    %f31, 64(%r1)
        stfd    %f30, 56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        stw     %r28, 40(%r1)
        mr      %r31, %r4
        lwz     %r30, 0x2C(%r3)
        mr      %r3, %r31
        bl      Item_IsGrabbable
        cmpwi   %r3, 0
        beq     no
        lbz     %r0, 0x2222(%r30)
        rlwinm. %r0, %r0, 0, 28, 28
        beq     1f
        mr      %r3, %r31
        bl      it_8026B47C
        cmpwi   %r3, 0
        bne     no
1:      lwz     %r0, 0x1974(%r30)
        cmplwi  %r0, 0
        beq     2f
        mr      %r3, %r31
        bl      it_8026B4F0
        cmpwi   %r3, 0
        beq     no
2:      lwz     %r29, 0xE0(%r30)
        mr      %r3, %r31
        bl      itIsHeavy
        mr      %r28, %r3
        mr      %r3, %r31
        addi    %r4, %r1, 20
        bl      it_8026B344
        mr      %r3, %r31
        bl      itGetGrabRangeX
        fmr     %f31, %f1
        mr      %r3, %r31
        bl      itGetGrabRangeY
        fmr     %f30, %f1
        cmpwi   %r28, 0
        beq     3f
        addi    %r5, %r30, 0x2A4
        b       5f
3:      cmpwi   %r29, 0
        beq     4f
        addi    %r5, %r30, 0x2B4
        b       5f
4:      addi    %r5, %r30, 0x294
5:      lfs     %f2, 0x2C(%r30)
        lfs     %f0, 0(%r5)
        lfs     %f3, 0xB0(%r30)
        fmadds  %f4, %f2, %f0, %f3
        lfs     %f2, 0xB4(%r30)
        lfs     %f0, 4(%r5)
        fadds   %f5, %f2, %f0
        lfs     %f6, 20(%r1)
        lfs     %f0, 8(%r5)
        fsubs   %f2, %f4, %f0
        fsubs   %f2, %f2, %f31
        fcmpo   %cr0, %f2, %f6
        bge     no
        fadds   %f2, %f4, %f0
        fadds   %f2, %f31, %f2
        fcmpo   %cr0, %f2, %f6
        ble     no
        lfs     %f6, 24(%r1)
        lfs     %f0, 12(%r5)
        fsubs   %f2, %f5, %f0
        fsubs   %f2, %f2, %f30
        fcmpo   %cr0, %f2, %f6
        bge     no
        fadds   %f2, %f5, %f0
        fadds   %f2, %f30, %f2
        fcmpo   %cr0, %f2, %f6
        ble     no
        li      %r3, 1
        b       out
no:     li      %r3, 0
out:    lfd     %f31, 64(%r1)
        lfd     %f30, 56(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        lwz     %r28, 40(%r1)
        leave   72
