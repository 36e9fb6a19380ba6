# The grapple's hand-follow step at its guest address, written from its
# steps; callees are host stand-ins.
        .globl  it_802BA760
        .text
        .set    BASE, 0x802BA760
        .include "sub24d_guest.inc"

        # \seg.xyz = fmadds(the direction at r1+0x1C, spacing, r31.xyz)
        .macro  place seg
        .irp    k, 0, 4, 8
        lfs     %f1, 0x1C + \k(%r1)
        lfs     %f2, 0x38(%r28)
        lfs     %f3, 0x14 + \k(%r31)
        fmadds  %f0, %f1, %f2, %f3
        stfs    %f0, 0x14 + \k(\seg)
        .endr
        .endm

        # r31 = prev, r30 = v, r29 = P, r28 = A, r27 = the fighter
start:
it_802BA760:
        enter   80
        stmw    %r27, 60(%r1)
        mr      %r31, %r3
        mr      %r29, %r4
        mr      %r28, %r5
        mr      %r27, %r6
        lwz     %r3, 0x10C(%r27)
        lwz     %r4, 4(%r3)
        lwz     %r0, 0x10(%r27)
        cmpwi   %r0, 212
        bne     1f
        lwz     %r3, 0xA0(%r4)
        b       4f
1:      cmpwi   %r0, 214
        bne     2f
        lwz     %r3, 0xB0(%r4)
        b       4f
2:      cmpwi   %r0, 357
        bne     5f
        lwz     %r3, 0xC0(%r4)
4:      xoris   %r3, %r3, 0x8000
        stw     %r3, 44(%r1)
        lis     %r0, 0x4330
        stw     %r0, 40(%r1)
        lis     %r4, k_bias@ha
        lfd     %f0, 40(%r1)
        lfd     %f1, k_bias@l(%r4)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0x2340(%r27)
        fcmpo   %cr0, %f1, %f0
        bge     5f
        li      %r3, 1
        b       99f
5:      lwz     %r30, 4(%r31)
        b       8f
6:      lbz     %r0, 0x2C(%r30)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     7f
        addi    %r3, %r30, 0x14
        addi    %r4, %r31, 0x14
        addi    %r5, %r1, 0x1C
        bl      it_802A3C98
        lfs     %f0, 0x38(%r28)
        fcmpo   %cr0, %f1, %f0
        ble     62f
        place   %r30
62:     mr      %r3, %r30
        bl      it_802A43EC
        b       69f
7:      mr      %r3, %r29
        addi    %r4, %r31, 0x14
        addi    %r5, %r1, 0x1C
        bl      it_802A3C98
        lfs     %f0, 0x38(%r28)
        fcmpo   %cr0, %f1, %f0
        bgt     71f
        li      %r3, 0
        b       99f
71:     place   %r30
        lbz     %r0, 0x2C(%r30)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2C(%r30)
        mr      %r3, %r30
        bl      it_802A43B8
69:     mr      %r31, %r30
        lwz     %r30, 4(%r30)
8:      cmplwi  %r30, 0
        bne     6b
        mr      %r3, %r31
        mr      %r4, %r29
        mr      %r5, %r28
        lfs     %f1, 0x38(%r28)
        bl      it_802B900C
        li      %r3, 0
99:     lmw     %r27, 60(%r1)
        leave   80

        .balign 8
k_bias: .long   0x43300000, 0x80000000
