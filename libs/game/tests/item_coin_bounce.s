# The scattered coin's collision step written from its steps at its guest
# address, for the lockstep test of its dead zone, rest test, the two inline
# square roots (four and three Newton steps), the fused dot product, the
# reflection with its short-direction fallback, the scaling, the friction and
# the bounce count. Its constants sit in a table after the code.
        .set    BASE, 0x802E5AC4

        .include "item_kind_guest.inc"

# One inline square root of f0 (q) into the single slot at \slot(r1), left
# in f0: \steps Newton steps in double; q <= 0 or a NaN stays as it is.
        .macro  sqrt_slot steps, slot
        lfs     %f9, K_ZERO(%r12)
        fcmpo   %cr0, %f0, %f9
        ble     99f
        frsqrte %f1, %f0
        lfd     %f2, K_HALF(%r12)
        lfd     %f3, K_THREE(%r12)
        .rept   \steps
        fmul    %f4, %f1, %f1
        fmul    %f5, %f2, %f1
        fnmsub  %f4, %f0, %f4, %f3
        fmul    %f1, %f5, %f4
        .endr
        fmul    %f0, %f0, %f1
        frsp    %f0, %f0
        stfs    %f0, \slot(%r1)
        lfs     %f0, \slot(%r1)
99:
        .endm

        .text
        .globl  it_802E5AC4
it_802E5AC4:
        stwu    %r1, -120(%r1)
        mflr    %r0
        stw     %r0, 124(%r1)
        stmw    %r26, 96(%r1)
        stfd    %f31, 88(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r28, 0xCC(%r31)
        lwz     %r26, 0xC4(%r31)
        lwz     %r26, 4(%r26)
        bl      it_80276214
        lfs     %f1, 0x380(%r31)
        lfs     %f0, 0xC20(%r31)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x380(%r31)
        addi    %r3, %r31, 0x378
        bl      mpColl_80048844
        mr      %r27, %r3
        lfs     %f1, 0x380(%r31)
        lfs     %f0, 0xC20(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x380(%r31)
        lwz     %r0, 0x37C(%r31)
        stw     %r0, 0x4C(%r31)
        lwz     %r0, 0x380(%r31)
        stw     %r0, 0x50(%r31)
        lwz     %r0, 0x384(%r31)
        stw     %r0, 0x54(%r31)
        cmpwi   %r27, 0
        beq     90f
        cmpwi   %r29, 0
        beq     90f
        lis     %r12, TABLE@ha
        addi    %r12, %r12, TABLE@l
        # The dead zone of each component.
        lfs     %f2, K_DEAD(%r12)
        lfs     %f9, K_ZERO(%r12)
        .irp    off, 0x40, 0x44
        lfs     %f1, \off(%r31)
        fcmpo   %cr0, %f1, %f9
        bnl     1f
        fneg    %f3, %f1
        fcmpo   %cr0, %f3, %f2
        cror    2, 0, 2
        bne     2f
        stfs    %f9, \off(%r31)
        b       2f
1:      fcmpo   %cr0, %f1, %f2
        cror    2, 0, 2
        bne     2f
        stfs    %f9, \off(%r31)
2:
        .endr
        # Slow enough on both axes: stop.
        lfs     %f6, 0x5C(%r28)
        lfs     %f1, 0x40(%r31)
        fmr     %f3, %f1
        fcmpo   %cr0, %f1, %f9
        bnl     3f
        fneg    %f3, %f1
3:      fcmpo   %cr0, %f3, %f6
        cror    2, 0, 2
        bne     4f
        lfs     %f1, 0x44(%r31)
        fmr     %f3, %f1
        fcmpo   %cr0, %f1, %f9
        bnl     5f
        fneg    %f3, %f1
5:      fcmpo   %cr0, %f3, %f6
        cror    2, 0, 2
        beq     80f
4:      lbz     %r0, 0xDCD(%r31)
        rlwinm. %r0, %r0, 0, 28, 28
        bne     80f
        lfs     %f1, 0x58(%r28)
        fcmpu   %cr0, %f1, %f9
        beq     80f
        # The sums start from the two vectors of the data.
        lis     %r3, 0x803C
        addi    %r3, %r3, -0x78E8
        lwz     %r0, 0(%r3)
        stw     %r0, 52(%r1)
        lwz     %r0, 4(%r3)
        stw     %r0, 56(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, 60(%r1)
        lwz     %r0, 12(%r3)
        stw     %r0, 40(%r1)
        lwz     %r0, 16(%r3)
        stw     %r0, 44(%r1)
        lwz     %r0, 20(%r3)
        stw     %r0, 48(%r1)
        lfs     %f1, 0x40(%r31)
        lfs     %f2, 0x44(%r31)
        fmuls   %f1, %f1, %f1
        fmuls   %f2, %f2, %f2
        fadds   %f0, %f1, %f2
        sqrt_slot 4, 36
        fmr     %f31, %f0
        li      %r27, 0
        lfs     %f1, 0x40(%r31)
        lfs     %f2, 0x4CC(%r31)
        lfs     %f3, 0x44(%r31)
        lfs     %f4, 0x4D0(%r31)
        fmuls   %f3, %f3, %f4
        fmadds  %f0, %f1, %f2, %f3
        fcmpo   %cr0, %f0, %f9
        bnl     20f
        lwz     %r0, 0x40(%r31)
        stw     %r0, 64(%r1)
        lwz     %r0, 0x44(%r31)
        stw     %r0, 68(%r1)
        lwz     %r0, 0x48(%r31)
        stw     %r0, 72(%r1)
        addi    %r3, %r1, 64
        addi    %r4, %r31, 0x4CC
        bl      lbVector_Mirror
        addi    %r3, %r1, 40
        addi    %r4, %r1, 64
        bl      lbVector_Add_xy
        addi    %r3, %r31, 0x378
        addi    %r4, %r1, 64
        bl      mpCollGetSpeedFloor
        cmpwi   %r3, 0
        beq     10f
        addi    %r3, %r1, 52
        addi    %r4, %r1, 64
        bl      lbVector_Add_xy
10:     addi    %r3, %r1, 40
        bl      lbVector_NormalizeXY
        lis     %r12, TABLE@ha
        addi    %r12, %r12, TABLE@l
        lfs     %f1, 48(%r1)
        lfs     %f2, 40(%r1)
        lfs     %f3, 44(%r1)
        fmuls   %f1, %f1, %f1
        fmuls   %f2, %f2, %f2
        fmuls   %f3, %f3, %f3
        fadds   %f2, %f2, %f3
        fadds   %f0, %f1, %f2
        sqrt_slot 3, 32
        lfs     %f1, K_SHORT(%r12)
        fcmpo   %cr0, %f0, %f1
        bnl     11f
        lfs     %f1, 0x40(%r31)
        stfs    %f1, 40(%r1)
        lfs     %f1, K_MINUS_ONE(%r12)
        lfs     %f2, 0x44(%r31)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 44(%r1)
11:     lfs     %f1, 0x58(%r28)
        fmuls   %f1, %f31, %f1
        lfs     %f2, 40(%r1)
        fmuls   %f2, %f2, %f1
        stfs    %f2, 40(%r1)
        lfs     %f2, 44(%r1)
        fmuls   %f2, %f2, %f1
        stfs    %f2, 44(%r1)
        .irp    o, 0, 4, 8
        lwz     %r0, 52+\o(%r1)
        stw     %r0, 0x64+\o(%r31)
        .endr
        .irp    o, 0, 4, 8
        lwz     %r0, 40+\o(%r1)
        stw     %r0, 0x40+\o(%r31)
        .endr
20:     mr      %r3, %r30
        li      %r4, 1
        bl      it_80276D9C
        cmpwi   %r3, 0
        beq     21f
        mr      %r3, %r30
        bl      it_8027321C
        mr      %r3, %r30
        li      %r4, 0
        bl      it_80277C40
        mr      %r3, %r30
        lfs     %f1, 0x58(%r28)
        bl      it_80275640
21:     lwz     %r0, 0xD50(%r31)
        cmpwi   %r0, 1
        bne     22f
        lwz     %r0, 0x4C(%r26)
        stw     %r0, 0xD84(%r31)
22:     lfs     %f1, 0x40(%r31)
        lfs     %f2, 0x14(%r26)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0x40(%r31)
        lwz     %r3, 0xD50(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0xD50(%r31)
        cmplwi  %r3, 3
        blt     90f
        lbz     %r0, 0xDCF(%r31)
        rlwinm. %r4, %r0, 0, 24, 24
        bne     90f
        ori     %r0, %r0, 0x80
        stb     %r0, 0xDCF(%r31)
        b       90f
        # Stop.
80:     lis     %r12, TABLE@ha
        addi    %r12, %r12, TABLE@l
        lfs     %f0, K_ZERO(%r12)
        stfs    %f0, 0x48(%r31)
        stfs    %f0, 0x44(%r31)
        stfs    %f0, 0x40(%r31)
        li      %r0, 0
        stw     %r0, 0xD50(%r31)
90:     mr      %r3, %r27
        lfd     %f31, 88(%r1)
        lmw     %r26, 96(%r1)
        lwz     %r0, 124(%r1)
        mtlr    %r0
        addi    %r1, %r1, 120
        blr

        .balign 4
TABLE:
        .set    K_HALF, 0
        .set    K_THREE, 8
        .set    K_ZERO, 16
        .set    K_DEAD, 20
        .set    K_SHORT, 24
        .set    K_MINUS_ONE, 28
        .double 0.5
        .double 3.0
        .float  0.0
        .float  0.00001
        .float  0.01
        .float  -1.0
