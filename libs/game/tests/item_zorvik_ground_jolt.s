# The ground thunder jolt written from its steps at its guest addresses, for
# the lockstep test of its ports: the launch's angle and effect, the flight,
# the first contact with the companion's facing, the ride's contacts and
# turn limit, and the reflection and shield bounce with the angle wrap and
# the joint's rotation.
        .set    BASE, 0x802B3554

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        .macro  attrs
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        .endm

        # The angle at 0xDD4(r31) into [0, two pi]: up first, each step
        # rounded to single, stored and read again.
        .macro  wrap_angle
        ld      %f2, TWO_PI
        ls      %f3, ZERO
91:     lfs     %f1, 0xDD4(%r31)
        fcmpo   %cr0, %f1, %f3
        bge     92f
        fadd    %f1, %f1, %f2
        frsp    %f1, %f1
        stfs    %f1, 0xDD4(%r31)
        b       91b
92:     lfs     %f1, 0xDD4(%r31)
        fcmpo   %cr0, %f1, %f2
        ble     93f
        fsub    %f1, %f1, %f2
        frsp    %f1, %f1
        stfs    %f1, 0xDD4(%r31)
        b       92b
93:
        .endm

        # The root joint (r28) turned to pi/2 times the facing: its checks,
        # the store and the marking.
        .macro  turn_root
        cmpwi   %r28, 0
        bne     94f
        addi    %r3, %r13, -25080
        li      %r4, 660
        addi    %r5, %r13, -25072
        bl      __assert
94:     lwz     %r0, 0x14(%r28)
        andis.  %r0, %r0, 2
        beq     95f
        addi    %r3, %r13, -25080
        li      %r4, 661
        lis     %r5, 0x803F
        addi    %r5, %r5, 0x71B0
        bl      __assert
95:     ld      %f1, PI
        ld      %f2, TWO
        fdiv    %f1, %f1, %f2
        lfs     %f0, 0x2C(%r31)
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0x20(%r28)
        cmpwi   %r28, 0
        beq     97f
        lwz     %r0, 0x14(%r28)
        andis.  %r3, %r0, 0x200
        bne     97f
        andis.  %r3, %r0, 0x80
        bne     96f
        andi.   %r3, %r0, 0x40
        bne     97f
96:     mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
97:
        .endm

        # The launch.
        .globl  it_802B3554
it_802B3554:
        enter4  56
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r28, 0x28(%r3)
        bl      it_8026B3A8
        lwz     %r0, 0xDC8(%r31)
        li      %r5, 0x1000
        andc    %r0, %r0, %r5
        stw     %r0, 0xDC8(%r31)
        mr      %r3, %r30
        bl      it_80272940
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        attrs
        lfs     %f1, 0x2C(%r31)
        ls      %f0, ONE
        fcmpo   %cr0, %f1, %f0
        bne     1f
        lfs     %f0, 4(%r4)
        stfs    %f0, 0xDD4(%r31)
        b       3f
1:      lfs     %f1, 4(%r4)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        bge     2f
        fneg    %f1, %f1
2:      ld      %f0, PI
        fadd    %f1, %f0, %f1
        frsp    %f1, %f1
        stfs    %f1, 0xDD4(%r31)
3:      lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 89
        beq     5f
        cmpwi   %r0, 91
        beq     5f
        cmpwi   %r0, 147
        beq     4f
        cmpwi   %r0, 149
        bne     7f
4:      li      %r3, 1197
        b       6f
5:      li      %r3, 1213
6:      mr      %r4, %r30
        mr      %r5, %r28
        crclr   6
        bl      efSync_Spawn
        li      %r0, 1
        stw     %r0, 0xDE0(%r31)
7:      mr      %r3, %r30
        mr      %r4, %r29
        bl      db_80225DD8
        leave4  56

        # The falling flight.
        at      0x802B3790
        .globl  itZorviktjoltground_UnkMotion0_Phys
itZorviktjoltground_UnkMotion0_Phys:
        enter2  24
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0xDD4(%r31)
        bl      cosf
        attrs
        lfs     %f0, 8(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r31)
        lfs     %f1, 0xDD4(%r31)
        bl      sinf
        attrs
        lfs     %f0, 8(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r31)
        leave2  24

        # The first contact.
        at      0x802B3808
        .globl  itZorviktjoltground_UnkMotion0_Coll
itZorviktjoltground_UnkMotion0_Coll:
        enter4  56
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        copy12  %r31, 0xE00, %r31, 0xDF4
        mr      %r3, %r30
        addi    %r4, %r31, 0xDE8
        addi    %r5, %r31, 0x4C
        addi    %r6, %r31, 0xDF4
        bl      it_8026E9A4
        cmpwi   %r3, 0
        bne     1f
        li      %r3, 0
        b       9f
1:      mr      %r3, %r30
        bl      efLib_DestroyAll
        li      %r0, 0
        stw     %r0, 0xDE0(%r31)
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        lfs     %f1, 0xDF8(%r31)
        lfs     %f2, 0xDF4(%r31)
        bl      atan2f
        stfd    %f1, 0x10(%r1)
        lfs     %f1, 0x44(%r31)
        lfs     %f2, 0x40(%r31)
        bl      atan2f
        lfd     %f0, 0x10(%r1)
        fsubs   %f1, %f1, %f0
        ld      %f2, TWO_PI
        ls      %f3, ZERO
2:      fcmpo   %cr0, %f1, %f3
        bge     3f
        fadd    %f1, %f1, %f2
        frsp    %f1, %f1
        b       2b
3:      fcmpo   %cr0, %f1, %f2
        ble     4f
        fsub    %f1, %f1, %f2
        frsp    %f1, %f1
        b       3b
4:      ld      %f0, PI
        fcmpo   %cr0, %f1, %f0
        bge     5f
        ls      %f1, MINUS_ONE
        b       6f
5:      ls      %f1, ONE
6:      lwz     %r3, 0x518(%r31)
        mr      %r4, %r30
        addi    %r5, %r31, 0x4C
        lwz     %r6, 0x10(%r31)
        addi    %r6, %r6, 1
        bl      it_802B4224
        stw     %r3, 0xDDC(%r31)
        copy12  %r31, 0xE00, %r31, 0xDF4
        lwz     %r3, 0xDDC(%r31)
        cmpwi   %r3, 0
        bne     7f
        li      %r3, 1
        b       9f
7:      addi    %r4, %r31, 0x4C
        addi    %r5, %r31, 0x378
        addi    %r6, %r31, 0xDF4
        bl      it_802B3F88
        li      %r0, 0
        stw     %r0, 0xDE4(%r31)
        mr      %r3, %r30
        bl      it_802725D4
        li      %r3, 0
9:      leave4  56

        # The ride's contacts.
        at      0x802B397C
        .globl  itZorviktjoltground_UnkMotion1_Coll
itZorviktjoltground_UnkMotion1_Coll:
        enter4  40
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xDE4(%r31)
        cmpwi   %r0, 0
        blt     8f
        copy12  %r31, 0xE00, %r31, 0xDF4
        mr      %r3, %r30
        addi    %r4, %r31, 0xDE8
        addi    %r5, %r31, 0x4C
        addi    %r6, %r31, 0xDF4
        bl      it_8026E9A4
        cmpwi   %r3, 0
        beq     8f
        attrs
        lfs     %f1, 0xC(%r4)
        ls      %f0, ZERO
        fcmpu   %cr0, %f1, %f0
        beq     5f
        addi    %r3, %r31, 0xDF4
        addi    %r4, %r31, 0xE00
        bl      lbVector_Angle
        attrs
        lfs     %f0, 0xC(%r4)
        ls      %f2, ZERO
        fcmpo   %cr0, %f0, %f2
        bge     4f
        fneg    %f0, %f0
4:      fcmpo   %cr0, %f1, %f0
        ble     5f
        li      %r3, 1
        b       9f
5:      lwz     %r3, 0xDDC(%r31)
        cmpwi   %r3, 0
        bne     6f
        li      %r3, 1
        b       9f
6:      addi    %r4, %r31, 0x4C
        addi    %r5, %r31, 0x378
        addi    %r6, %r31, 0xDF4
        bl      it_802B3F88
        li      %r0, 0
        stw     %r0, 0xDE4(%r31)
8:      lwz     %r3, 0xDE4(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0xDE4(%r31)
        li      %r3, 0
9:      leave4  40

        # The reflection.
        at      0x802B3AF8
        .globl  it_2725_Logic106_Reflected
it_2725_Logic106_Reflected:
        enter4  40
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r28, 0x28(%r3)
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        turn_root
        lfs     %f1, 0xDD4(%r31)
        ld      %f0, PI
        fadd    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0xDD4(%r31)
        wrap_angle
        li      %r3, 0
        leave4  40

        # The shield bounce.
        at      0x802B3D70
        .globl  it_2725_Logic106_ShieldBounced
it_2725_Logic106_ShieldBounced:
        enter4  40
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r28, 0x28(%r3)
        addi    %r3, %r31, 0x40
        addi    %r4, %r31, 0xC58
        bl      lbVector_Mirror
        lfs     %f1, 0x44(%r31)
        lfs     %f2, 0x40(%r31)
        bl      atan2f
        stfs    %f1, 0xDD4(%r31)
        wrap_angle
        lfs     %f1, 0x40(%r31)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
        ls      %f0, ONE
        b       2f
1:      ls      %f0, MINUS_ONE
2:      stfs    %f0, 0x2C(%r31)
        turn_root
        li      %r3, 0
        leave4  40
