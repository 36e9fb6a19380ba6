# The thunder bolt written from its steps at its guest addresses, for the
# lockstep test of its ports: the landing flag, the spawn of the segment
# chain, the fighter's end of the fall, the bottom point, the removal, the
# waiting, falling and landed states with the landed segment's quantized
# shrinking and its inline scale store, and the callbacks that answer or
# forget. 10000.0 is the test's constant at r2+0x7080.
        .set    BASE, 0x802B1DEC

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"
        .include "item_joint_guest.inc"

        .set    TEN_THOUSAND, 0x7080
        .set    D, 0x38                 # the descriptor in the spawn's frame

        # f1 = T(\a, \b): the truncated 1.0 + 10000.0 x a / b over 10000.0,
        # the conversions through the frame slot at r1+0x40.
        .macro  quantize a, b
        ls      %f5, TEN_THOUSAND
        fmuls   %f1, %f5, \a
        fdivs   %f1, %f1, \b
        ls      %f6, ONE
        fadds   %f1, %f6, %f1
        fctiwz  %f1, %f1
        stfd    %f1, 0x40(%r1)
        lwz     %r0, 0x44(%r1)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x4C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x48(%r1)
        lfd     %f1, 0x48(%r1)
        ld      %f7, SIGNED
        fsub    %f1, %f1, %f7
        frsp    %f1, %f1
        fdivs   %f1, %f1, %f5
        .endm

        .text
        at      0x802B1DEC
        .globl  it_802B1DEC
it_802B1DEC:
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0xDD8(%r3)
        blr

        at      0x802B1DF8
        .globl  it_802B1DF8
it_802B1DF8:
        stwu    %r1, -184(%r1)
        mflr    %r0
        stw     %r0, 188(%r1)
        stmw    %r19, 0x84(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        mr      %r27, %r7
        mr      %r26, %r8
        bl      Item_8026AE60
        mr      %r21, %r3
        stw     %r26, D+0x08(%r1)
        copy12  %r1, D+0x20, %r30, 0
        li      %r0, 0
        stw     %r0, D+0x28(%r1)
        copy12  %r1, D+0x14, %r1, D+0x20
        li      %r0, 0
        stw     %r0, D+0x34(%r1)
        stw     %r0, D+0x30(%r1)
        stw     %r0, D+0x2C(%r1)
        ls      %f0, MINUS_ONE
        stfs    %f0, D+0x38(%r1)
        sth     %r0, D+0x3C(%r1)
        stw     %r31, D+0x00(%r1)
        lwz     %r0, D+0x00(%r1)
        stw     %r0, D+0x04(%r1)
        lbz     %r0, D+0x44(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, D+0x44(%r1)
        stw     %r21, D+0x40(%r1)
        li      %r25, 0
        li      %r24, 0
        li      %r23, 0
        li      %r22, 0
1:      cmpw    %r25, %r28
        bge     9f
        addi    %r3, %r1, D
        bl      Item_80268B18
        mr      %r21, %r3
        cmpwi   %r25, 0
        bne     2f
        mr      %r22, %r21
2:      cmplwi  %r21, 0
        beq     8f
        lwz     %r20, 0x2C(%r21)
        lwz     %r19, 0xC4(%r20)
        lwz     %r19, 4(%r19)
        cmplwi  %r23, 0
        beq     3f
        lwz     %r3, 0x2C(%r23)
        stw     %r21, 0xE08(%r3)
3:      mr      %r3, %r21
        bl      it_802756D0
        lwz     %r0, 0xDC8(%r20)
        rlwinm  %r0, %r0, 0, 14, 12
        stw     %r0, 0xDC8(%r20)
        mr      %r3, %r21
        mr      %r4, %r31
        bl      db_80225DD8
        mr      %r3, %r21
        bl      it_802B2080
        lbz     %r0, 0xDCC(%r20)
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0xDCC(%r20)
        lbz     %r0, 0xDCC(%r20)
        rlwinm  %r0, %r0, 0, 24, 27
        ori     %r0, %r0, 14
        stb     %r0, 0xDCC(%r20)
        stw     %r25, 0xDD4(%r20)
        stw     %r31, 0xE0C(%r20)
        stw     %r24, 0xDDC(%r20)
        lfs     %f1, 4(%r19)
        lfs     %f0, 4(%r29)
        fdivs   %f2, %f1, %f0
        ls      %f3, ZERO
        fcmpo   %cr0, %f2, %f3
        bge     4f
        fdivs   %f2, %f1, %f0
        fneg    %f2, %f2
4:      stfs    %f2, 0xDE8(%r20)
        lwz     %r5, 0(%r29)
        lwz     %r6, 4(%r29)
        lwz     %r7, 8(%r29)
        stw     %r5, 0xDF0(%r20)
        stw     %r6, 0xDF4(%r20)
        stw     %r7, 0xDF8(%r20)
        li      %r0, 0
        stw     %r0, 0xE08(%r20)
        stw     %r0, 0xDD8(%r20)
        lfs     %f0, 4(%r19)
        stfs    %f0, 0xDE0(%r20)
        ls      %f0, ONE
        stfs    %f0, 0xDEC(%r20)
8:      add     %r24, %r24, %r27
        mr      %r23, %r21
        addi    %r25, %r25, 1
        b       1b
9:      mr      %r3, %r22
        lmw     %r19, 0x84(%r1)
        lwz     %r0, 188(%r1)
        mtlr    %r0
        addi    %r1, %r1, 184
        blr

        at      0x802B1FC8
        .globl  it_802B1FC8
it_802B1FC8:
        enter   8
        bl      it_802B22B8
        leave   8

        at      0x802B1FE8
        .globl  it_802B1FE8
it_802B1FE8:
        lwz     %r5, 0x2C(%r3)
        lwz     %r6, 0x4C(%r5)
        lwz     %r7, 0x50(%r5)
        lwz     %r8, 0x54(%r5)
        stw     %r6, 0(%r4)
        stw     %r7, 4(%r4)
        stw     %r8, 8(%r4)
        lwz     %r6, 0xC4(%r5)
        lwz     %r6, 4(%r6)
        lfs     %f0, 8(%r6)
        fneg    %f0, %f0
        lfs     %f1, 0xDEC(%r5)
        fmuls   %f0, %f0, %f1
        lfs     %f2, 4(%r4)
        fadds   %f0, %f2, %f0
        stfs    %f0, 4(%r4)
        blr

        at      0x802B202C
        .globl  it_2725_Logic39_Destroyed
it_2725_Logic39_Destroyed:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xDD4(%r31)
        cmpwi   %r0, 0
        bne     1f
        lwz     %r3, 0xE0C(%r31)
        cmplwi  %r3, 0
        beq     1f
        bl      ftZv_SpecialLw_CheckProperty
        cmpwi   %r3, 0
        bne     1f
        lwz     %r3, 0xE0C(%r31)
        bl      ftZv_SpecialLw_SetState_Unk0
1:      lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802B2080
        .globl  it_802B2080
it_802B2080:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r4, 0x2C(%r31)
        lwz     %r4, 0xC4(%r4)
        lwz     %r4, 4(%r4)
        lfs     %f1, 0(%r4)
        mr      %r3, %r31
        bl      it_80275158
        mr      %r3, %r31
        bl      it_8026BB44
        lwz     %r0, 36(%r1)
        mtlr    %r0
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        blr

        at      0x802B20DC
        .globl  itZorvikthunder_UnkMotion0_Anim
itZorvikthunder_UnkMotion0_Anim:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xDDC(%r4)
        cmpwi   %r5, 0
        bgt     1f
        bl      it_802B211C
        b       2f
1:      subi    %r5, %r5, 1
        stw     %r5, 0xDDC(%r4)
2:      li      %r3, 0
        leave   8

        at      0x802B211C
        .globl  it_802B211C
it_802B211C:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lfs     %f1, 0(%r4)
        mr      %r3, %r31
        bl      it_80275158
        lwz     %r5, 0xDF0(%r30)
        lwz     %r6, 0xDF4(%r30)
        lwz     %r7, 0xDF8(%r30)
        stw     %r5, 0x40(%r30)
        stw     %r6, 0x44(%r30)
        stw     %r7, 0x48(%r30)
        lbz     %r0, 0xDCC(%r30)
        ori     %r0, %r0, 0x10
        stb     %r0, 0xDCC(%r30)
        mr      %r3, %r31
        bl      it_8026BB20
        lwz     %r0, 36(%r1)
        mtlr    %r0
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        blr

        at      0x802B21A8
        .globl  itZorvikthunder_UnkMotion1_Anim
itZorvikthunder_UnkMotion1_Anim:
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        ls      %f0, ONE
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0xD44(%r4)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        li      %r3, 0
        bne     1f
        li      %r3, 1
1:      blr

        at      0x802B21E0
        .globl  itZorvikthunder_UnkMotion1_Coll
itZorvikthunder_UnkMotion1_Coll:
        enter   48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        lwz     %r0, 0xDD4(%r30)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r0, 0xDD8(%r30)
        cmpwi   %r0, 0
        beq     9f
        lfs     %f1, 0x50(%r30)
        lfs     %f0, 0xE00(%r30)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        mr      %r3, %r31
        bl      it_802B22B8
        b       9f
1:      bl      it_8026DA70
        cmpwi   %r3, 0
        beq     9f
        ls      %f0, ZERO
        stfs    %f0, 0x14(%r1)
        stfs    %f0, 0x1C(%r1)
        lfs     %f0, 8(%r29)
        fneg    %f0, %f0
        stfs    %f0, 0x18(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 0x14
        bl      it_80272AC4
        mr      %r3, %r31
        bl      it_802B22B8
        lwz     %r3, 0xE0C(%r30)
        cmplwi  %r3, 0
        beq     9f
        bl      ftZv_SpecialLw_CheckProperty
        cmpwi   %r3, 0
        bne     9f
        lwz     %r3, 0xE0C(%r30)
        bl      ftZv_SpecialLw_80127608
9:      li      %r3, 0
        lwz     %r0, 52(%r1)
        mtlr    %r0
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        addi    %r1, %r1, 48
        blr

        at      0x802B22B8
        .globl  it_802B22B8
it_802B22B8:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        li      %r4, 2
        li      %r5, 0x11
        bl      Item_80268E5C
        lfs     %f0, 0xDE8(%r30)
        stfs    %f0, 0xD44(%r30)
        li      %r0, 1
        stw     %r0, 0xDD8(%r30)
        lwz     %r3, 0xE08(%r30)
        cmplwi  %r3, 0
        beq     1f
        lwz     %r3, 0x2C(%r3)
        cmplwi  %r3, 0
        beq     1f
        lwz     %r5, 0x4C(%r30)
        lwz     %r6, 0x50(%r30)
        lwz     %r7, 0x54(%r30)
        stw     %r5, 0xDFC(%r3)
        stw     %r6, 0xE00(%r3)
        stw     %r7, 0xE04(%r3)
        li      %r0, 1
        stw     %r0, 0xDD8(%r3)
1:      lwz     %r0, 44(%r1)
        mtlr    %r0
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 40
        blr

        at      0x802B2340
        .globl  itZorvikthunder_UnkMotion2_Anim
itZorvikthunder_UnkMotion2_Anim:
        enter4  112
        mr      %r31, %r3
        lwz     %r28, 0x28(%r3)
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        lfs     %f1, 0xD44(%r30)
        ls      %f0, ONE
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0xD44(%r30)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        li      %r3, 1
        b       9f
1:      lfs     %f1, 0xDE0(%r30)
        lfs     %f2, 0xDF4(%r30)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0xDE4(%r30)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        ble     4f
        lfs     %f3, 0xDE4(%r30)
        lfs     %f4, 4(%r29)
        quantize %f3, %f4
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        bgt     2f
        ls      %f1, POINT_01
2:      stfs    %f1, 0xDEC(%r30)
        lfs     %f3, 0xDE4(%r30)
        lfs     %f4, 0xDE0(%r30)
        quantize %f3, %f4
        mr      %r3, %r31
        li      %r4, 0
        bl      it_80275594
        lfs     %f0, 0xDE4(%r30)
        stfs    %f0, 0xDE0(%r30)
4:      cmplwi  %r28, 0
        bne     5f
        joint_assert 0x5400, 791, 0x804D, 0x5408
5:      lfs     %f0, 0xDEC(%r30)
        stfs    %f0, 0x30(%r28)
        mark_dirty %r28
        li      %r3, 0
9:      leave4  112

        at      0x802B2508
        .globl  itZorvikThunder_Logic39_DmgDealt
itZorvikThunder_Logic39_DmgDealt:
        li      %r3, 0
        blr
        li      %r3, 0
        blr
        li      %r3, 0
        blr
        li      %r3, 0
        blr

        at      0x802B2528
        .globl  itZorvikThunder_Logic39_EvtUnk
itZorvikThunder_Logic39_EvtUnk:
        enter   8
        lwz     %r5, 0x2C(%r3)
        lwz     %r0, 0xE0C(%r5)
        cmplw   %r0, %r4
        bne     1f
        li      %r0, 0
        stw     %r0, 0xE0C(%r5)
1:      bl      it_8026B894
        leave   8
