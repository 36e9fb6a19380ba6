# The fired missile's flight written from its steps at its guest addresses,
# for the lockstep test of its ports: the lifetime tick, the homing steer,
# the start of the homing variant, the two-missile limit, the homing
# physics with its saved registers and the straight speed-up.
        .set    BASE, 0x802B63F8

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        # r4 := the attribute block of the item at r31.
        # The shield bounce's singles, which the test writes beside the
        # shared ones.
        .set    PI_SINGLE, 0x7100
        .set    TWO_SINGLE, 0x7104
        .set    K270, 0x7108
        .set    DEGREE, 0x710C

        .macro  attrs
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        .endm

        # The lifetime tick.
        .globl  it_802B63F8
it_802B63F8:
        enter2  32
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        attrs
        lfs     %f1, 0x04(%r4)
        lfs     %f0, 0x08(%r4)
        fsubs   %f0, %f1, %f0
        lfs     %f1, 0xD44(%r31)
        li      %r0, 0
        fcmpo   %cr0, %f1, %f0
        ble     1f
        li      %r0, 1
1:      stw     %r0, 0xDAC(%r31)
        lfs     %f1, 0xD44(%r31)
        fcmpu   %cr0, %f1, %f0
        bne     2f
        lwz     %r0, 0xDD4(%r31)
        cmpwi   %r0, 0
        bne     2f
        mr      %r3, %r30
        bl      efLib_DestroyAll
2:      attrs
        lfs     %f1, 0x24(%r4)
        lfs     %f0, 0x28(%r4)
        fsubs   %f0, %f1, %f0
        lfs     %f1, 0xD44(%r31)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     3f
        li      %r0, 1
        stw     %r0, 0xDB0(%r31)
3:      lfs     %f1, 0xD44(%r31)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     5f
        lwz     %r0, 0xDD4(%r31)
        cmpwi   %r0, 0
        mr      %r3, %r30
        beq     4f
        bl      it_802B70A0
        b       6f
4:      bl      it_802B701C
        b       6f
5:      lfs     %f1, 0xD44(%r31)
        ls      %f0, ONE
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r31)
6:      leave2  32

        # The homing steer: A at 0x10, B at 0x1C, C at 0x28, D at 0x34.
        at      0x802B64FC
        .globl  it_802B64FC
it_802B64FC:
        enter2  72
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        ls      %f0, ZERO
        stfs    %f0, 0x3C(%r1)
        stfs    %f0, 0x38(%r1)
        stfs    %f0, 0x34(%r1)
        addi    %r3, %r31, 0x4C
        addi    %r4, %r1, 0x34
        lwz     %r5, 0x518(%r31)
        lfs     %f1, 0x2C(%r31)
        bl      it_8026B634
        cmpwi   %r3, 0
        bne     1f
        addi    %r3, %r31, 0x4C
        lfs     %f1, 0x2C(%r31)
        bl      it_8026C258
        cmpwi   %r3, 0
        beq     9f
        addi    %r4, %r1, 0x34
        bl      it_8026BB88
1:      ls      %f0, ZERO
        lfs     %f1, 0x34(%r1)
        fcmpu   %cr0, %f1, %f0
        bne     2f
        lfs     %f1, 0x38(%r1)
        fcmpu   %cr0, %f1, %f0
        beq     9f
2:      lfs     %f1, 0x40(%r31)
        stfs    %f1, 0x28(%r1)
        lfs     %f1, 0x44(%r31)
        stfs    %f1, 0x2C(%r1)
        stfs    %f0, 0x30(%r1)
        addi    %r3, %r1, 0x28
        bl      lbVector_NormalizeXY
        lfs     %f1, 0x34(%r1)
        lfs     %f0, 0x4C(%r31)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x1C(%r1)
        lfs     %f1, 0x38(%r1)
        lfs     %f0, 0x50(%r31)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x20(%r1)
        ls      %f0, ZERO
        stfs    %f0, 0x24(%r1)
        addi    %r3, %r1, 0x1C
        bl      lbVector_NormalizeXY
        addi    %r3, %r1, 0x28
        addi    %r4, %r1, 0x1C
        bl      lbVector_AngleXY
        attrs
        lfs     %f0, 0x20(%r4)
        fcmpo   %cr0, %f1, %f0
        blt     9f
        lwz     %r0, 0x1C(%r1)
        stw     %r0, 0x10(%r1)
        lwz     %r0, 0x20(%r1)
        stw     %r0, 0x14(%r1)
        lwz     %r0, 0x24(%r1)
        stw     %r0, 0x18(%r1)
        addi    %r3, %r1, 0x10
        addi    %r4, %r1, 0x28
        bl      lbVector_Sub
        attrs
        lfs     %f1, 0x14(%r1)
        ls      %f0, POINT_001
        fcmpo   %cr0, %f1, %f0
        ble     3f
        lfs     %f1, 0xDDC(%r31)
        lfs     %f0, 0x18(%r4)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xDDC(%r31)
        b       4f
3:      lfs     %f1, 0x14(%r1)
        fcmpo   %cr0, %f1, %f0
        bge     4f
        lfs     %f1, 0xDDC(%r31)
        lfs     %f0, 0x18(%r4)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xDDC(%r31)
4:      lfs     %f1, 0xDDC(%r31)
        ls      %f2, ZERO
        fcmpo   %cr0, %f1, %f2
        bge     5f
        fneg    %f1, %f1
5:      lfs     %f0, 0x1C(%r4)
        fcmpo   %cr0, %f1, %f0
        ble     9f
        lfs     %f1, 0xDDC(%r31)
        fcmpo   %cr0, %f1, %f2
        ble     6f
        stfs    %f0, 0xDDC(%r31)
        b       9f
6:      fneg    %f0, %f0
        stfs    %f0, 0xDDC(%r31)
9:      leave2  72

        # The start of the homing variant.
        at      0x802B66A8
        .globl  it_802B66A8
it_802B66A8:
        enter2  48
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        attrs
        lfs     %f1, 0x0C(%r4)
        lfs     %f0, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r31)
        ls      %f1, ZERO
        stfs    %f1, 0x44(%r31)
        bl      __cvt_fp2unsigned
        stw     %r3, 0xDB8(%r31)
        stw     %r3, 0xDB4(%r31)
        stw     %r3, 0xDAC(%r31)
        attrs
        lfs     %f1, 0x04(%r4)
        mr      %r3, %r30
        bl      it_80275158
        ls      %f0, ZERO
        stfs    %f0, 0xDDC(%r31)
        mr      %r3, %r30
        bl      it_8026B3A8
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r5, 0x28(%r30)
        cmpwi   %r5, 0
        beq     1f
        lwz     %r5, 0x10(%r5)
        cmpwi   %r5, 0
        beq     1f
        lwz     %r5, 0x10(%r5)
1:      li      %r3, 1157
        mr      %r4, %r30
        crclr   6
        bl      efSync_Spawn
        leave2  48

        # The animation of the flight states: the tick, then the limit.
        at      0x802B6774
        .globl  itKerrathmissile_UnkMotion0_Anim
itKerrathmissile_UnkMotion0_Anim:
        enter2  24
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      it_802B63F8
        lwz     %r0, 0xDB8(%r31)
        cmpwi   %r0, 0
        bne     1f
        lwz     %r3, 0xDE0(%r31)
        cmpwi   %r3, 0
        beq     1f
        bl      ftKh_SpecialS_8012A068
        lwz     %r0, 0xDD8(%r31)
        subf    %r0, %r0, %r3
        cmplwi  %r0, 2
        blt     1f
        mr      %r3, %r30
        bl      it_2725_Logic52_DmgDealt
1:      li      %r3, 0
        leave2  24

        # The homing physics: LR, f31, r31 and r30 saved; r30 the object.
        at      0x802B67E4
        .globl  itKerrathmissile_UnkMotion0_Phys
itKerrathmissile_UnkMotion0_Phys:
        stwu    %r1, -96(%r1)
        mflr    %r0
        stw     %r0, 100(%r1)
        stfd    %f31, 0x58(%r1)
        stw     %r31, 0x54(%r1)
        stw     %r30, 0x50(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xDAC(%r31)
        attrs
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r30
        bl      it_802B64FC
        attrs
        lfs     %f1, 0x0C(%r4)
        lfs     %f0, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r1)
        lfs     %f0, -0x2978(%r2)
        stfs    %f0, 0x44(%r1)
        stfs    %f0, 0x48(%r1)
        lfs     %f1, 0xDDC(%r31)
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        fmuls   %f1, %f1, %f0
        addi    %r3, %r1, 0x40
        li      %r4, 4
        bl      lbVector_Rotate
        lfs     %f0, 0x40(%r1)
        stfs    %f0, 0x40(%r31)
        lfs     %f0, 0x44(%r1)
        stfs    %f0, 0x44(%r31)
        b       2f
1:      lfs     %f2, 0x40(%r31)
        lfs     %f3, 0x44(%r31)
        fmuls   %f0, %f2, %f2
        fmuls   %f1, %f3, %f3
        fadds   %f0, %f0, %f1
        lfs     %f1, 0x14(%r4)
        fmuls   %f1, %f1, %f1
        fcmpu   %cr0, %f0, %f1
        ble     2f
        lfs     %f1, 0x10(%r4)
        fmuls   %f0, %f2, %f1
        stfs    %f0, 0x40(%r31)
        lfs     %f0, 0x44(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r31)
2:      lwz     %r3, 0x28(%r30)
        cmpwi   %r3, 0
        beq     3f
        lwz     %r3, 0x10(%r3)
3:      lfs     %f31, 0xDDC(%r31)
        mr      %r31, %r3
        cmpwi   %r31, 0
        bne     4f
        addi    %r3, %r13, -25016
        li      %r4, 639
        addi    %r5, %r13, -25008
        bl      __assert
4:      lwz     %r0, 0x14(%r31)
        andis.  %r0, %r0, 2
        beq     5f
        addi    %r3, %r13, -25016
        li      %r4, 640
        lis     %r5, 0x803F
        addi    %r5, %r5, 0x7380
        bl      __assert
5:      stfs    %f31, 0x1C(%r31)
        cmpwi   %r31, 0
        beq     7f
        lwz     %r0, 0x14(%r31)
        andis.  %r3, %r0, 0x200
        bne     7f
        andis.  %r3, %r0, 0x80
        bne     6f
        andi.   %r3, %r0, 0x40
        bne     7f
6:      mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
7:      lwz     %r0, 100(%r1)
        mtlr    %r0
        lfd     %f31, 0x58(%r1)
        lwz     %r31, 0x54(%r1)
        lwz     %r30, 0x50(%r1)
        addi    %r1, %r1, 96
        blr

        # The straight physics: no frame.
        at      0x802B6B8C
        .globl  itKerrathmissile_UnkMotion1_Phys
itKerrathmissile_UnkMotion1_Phys:
        lwz     %r5, 0x2C(%r3)
        lwz     %r0, 0xDB0(%r5)
        cmpwi   %r0, 0
        beqlr
        lwz     %r4, 0xC4(%r5)
        lwz     %r4, 4(%r4)
        lfs     %f1, 0x30(%r4)
        lfs     %f0, 0x2C(%r5)
        lfs     %f2, 0x40(%r5)
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 0x40(%r5)
        lfs     %f1, 0x40(%r5)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      lfs     %f0, 0x34(%r4)
        fcmpo   %cr0, %f1, %f0
        blelr
        lfs     %f1, 0x2C(%r5)
        ls      %f2, ONE
        fcmpu   %cr0, %f1, %f2
        bne     2f
        stfs    %f0, 0x40(%r5)
        blr
2:      fneg    %f0, %f0
        stfs    %f0, 0x40(%r5)
        blr


        # The shield bounce: the straight missile's model tilted by the new
        # velocity.
        at      0x802B6D24
        .globl  it_2725_Logic52_ShieldBounced
it_2725_Logic52_ShieldBounced:
        enter4  40
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r28, 0x28(%r3)
        lwz     %r0, 0xDD4(%r31)
        cmpwi   %r0, 0
        bne     1f
        li      %r3, 0
        b       9f
1:      mr      %r3, %r30
        bl      itColl_BounceOffShield
        lfs     %f1, 0x40(%r31)
        lfs     %f2, 0x44(%r31)
        bl      atan2f
        lfs     %f2, 0x2C(%r31)
        ls      %f0, ONE
        fcmpu   %cr0, %f2, %f0
        bne     2f
        ls      %f2, PI_SINGLE
        ls      %f3, TWO_SINGLE
        fdivs   %f2, %f2, %f3
        fsubs   %f1, %f1, %f2
        b       3f
2:      ls      %f2, K270
        ls      %f3, DEGREE
        fmuls   %f2, %f2, %f3
        fsubs   %f1, %f2, %f1
3:      stfs    %f1, 8(%r1)
        li      %r29, 0
        cmpwi   %r28, 0
        beq     4f
        lwz     %r29, 0x10(%r28)
4:      cmpwi   %r29, 0
        bne     5f
        addi    %r3, %r13, -25016
        li      %r4, 639
        addi    %r5, %r13, -25008
        bl      __assert
5:      lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 2
        beq     6f
        addi    %r3, %r13, -25016
        li      %r4, 640
        lis     %r5, 0x803F
        addi    %r5, %r5, 0x7380
        bl      __assert
6:      lfs     %f0, 8(%r1)
        stfs    %f0, 0x1C(%r29)
        lwz     %r0, 0x14(%r29)
        andis.  %r3, %r0, 0x200
        bne     8f
        andis.  %r3, %r0, 0x80
        bne     7f
        andi.   %r3, %r0, 0x40
        bne     8f
7:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
8:      li      %r3, 0
9:      leave4  40

        # The reflection.
        at      0x802B6E4C
        .globl  it_2725_Logic52_Reflected
it_2725_Logic52_Reflected:
        enter4  80
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r28, 0x28(%r3)
        li      %r0, 1
        stw     %r0, 0xDB8(%r31)
        bl      it_80273030
        lwz     %r0, 0xDD4(%r31)
        cmpwi   %r0, 0
        beq     1f
        attrs
        lfs     %f1, 0x2C(%r4)
        lfs     %f0, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r31)
1:      lfs     %f1, 0x44(%r31)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        bge     2f
        fneg    %f1, %f1
        lfs     %f0, 0xC70(%r31)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x44(%r31)
2:      ld      %f1, PI
        ld      %f2, TWO
        fdiv    %f1, %f1, %f2
        stfd    %f1, 0x10(%r1)
        cmpwi   %r28, 0
        bne     3f
        addi    %r3, %r13, -25016
        li      %r4, 660
        addi    %r5, %r13, -25008
        bl      __assert
3:      lwz     %r0, 0x14(%r28)
        andis.  %r0, %r0, 2
        beq     4f
        addi    %r3, %r13, -25016
        li      %r4, 661
        lis     %r5, 0x803F
        addi    %r5, %r5, 0x7380
        bl      __assert
4:      lfd     %f1, 0x10(%r1)
        frsp    %f1, %f1
        lfs     %f0, 0x2C(%r31)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x20(%r28)
        lwz     %r0, 0x14(%r28)
        andis.  %r3, %r0, 0x200
        bne     6f
        andis.  %r3, %r0, 0x80
        bne     5f
        andi.   %r3, %r0, 0x40
        bne     6f
5:      mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
6:      mr      %r3, %r30
        bl      efLib_DestroyAll
        lwz     %r5, 0x28(%r30)
        cmpwi   %r5, 0
        beq     7f
        lwz     %r5, 0x10(%r5)
        cmpwi   %r5, 0
        beq     7f
        lwz     %r5, 0x10(%r5)
7:      lwz     %r0, 0xDD4(%r31)
        li      %r3, 1157
        cmpwi   %r0, 0
        beq     8f
        li      %r3, 1156
8:      mr      %r4, %r30
        crclr   6
        bl      efSync_Spawn
        li      %r3, 0
        leave4  80
