# The thunder jolt's corner piece written from its steps at its guest
# addresses, for the lockstep test of its ports: the partner word, the
# follow point, the seeding with its copies, joint setters and the kinds'
# sounds, the spawn, the partner's release, the set-up, the animation with
# its count and partner test, the five hit events and the reflection with
# the angle brought into range in a register.
        .set    BASE, 0x802B3EFC

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"
        .include "item_joint_guest.inc"

        .macro  dirty j
        mark_dirty \j
        .endm

        .macro  null_joint j, line
        cmplwi  \j, 0
        bne     31f
        joint_assert 0x54B8, \line, 0x804D, 0x54C0
31:
        .endm

        .macro  not_quaternion j, line
        lwz     %r0, 0x14(\j)
        andis.  %r0, %r0, 0x0002
        beq     32f
        joint_assert 0x54B8, \line, 0x803F, 0x71F4
32:
        .endm

        .macro  set_rotation_x j
        null_joint \j, 639
        not_quaternion \j, 640
        stfs    %f1, 0x1C(\j)
        dirty   \j
        .endm

        .macro  set_rotation_y j
        null_joint \j, 660
        not_quaternion \j, 661
        stfs    %f1, 0x20(\j)
        dirty   \j
        .endm

        # The translation of \j from the Vec3 at \v.
        .macro  set_translation j, v
        null_joint \j, 916
        cmplwi  \v, 0
        bne     33f
        joint_assert 0x54B8, 917, 0x803F, 0x71E8
33:     lwz     %r5, 0(\v)
        lwz     %r6, 4(\v)
        lwz     %r7, 8(\v)
        stw     %r5, 0x38(\j)
        stw     %r6, 0x3C(\j)
        stw     %r7, 0x40(\j)
        dirty   \j
        .endm

        # f1 = atan2f(ip+0xDE8, ip+0xDEC), negated unless the facing is 1.0.
        .macro  travel_angle
        lfs     %f1, 0xDE8(%r30)
        lfs     %f2, 0xDEC(%r30)
        bl      atan2f
        lfs     %f0, 0x2C(%r30)
        ls      %f2, ONE
        fcmpu   %cr0, %f0, %f2
        beq     34f
        fneg    %f1, %f1
34:
        .endm

        # f1 = single(pi / 2.0 x facing).
        .macro  half_turn
        ld      %f1, PI
        ld      %f2, TWO
        fdiv    %f1, %f1, %f2
        lfs     %f0, 0x2C(%r30)
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        .endm

        .text
        at      0x802B3EFC
        .globl  it_802B3EFC
it_802B3EFC:
        cmplwi  %r3, 0
        beq     1f
        lwz     %r3, 0x2C(%r3)
        cmplwi  %r3, 0
        beq     1f
        lwz     %r3, 0xDD8(%r3)
        blr
1:      li      %r3, 0
        blr

        at      0x802B3F20
        .globl  it_802B3F20
it_802B3F20:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r4
        lwz     %r5, 0x2C(%r3)
        lwz     %r0, 0xDD8(%r5)
        cmplwi  %r0, 0
        beq     1f
        lwz     %r3, 0xBBC(%r5)
        lwz     %r3, 0x18(%r3)
        li      %r4, 0
        mr      %r5, %r31
        bl      lb_8000B1CC
        li      %r0, 0
        stw     %r0, 8(%r31)
        b       2f
1:      li      %r0, 0
        stw     %r0, 8(%r31)
        stw     %r0, 4(%r31)
        stw     %r0, 0(%r31)
2:      lwz     %r0, 36(%r1)
        mtlr    %r0
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        blr

        at      0x802B3F88
        .globl  it_802B3F88
it_802B3F88:
        enter   64
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        stw     %r28, 48(%r1)
        stw     %r27, 44(%r1)
        mr      %r31, %r3
        lwz     %r29, 0x28(%r3)
        cmplwi  %r3, 0
        beq     9f
        lwz     %r30, 0x2C(%r3)
        cmplwi  %r30, 0
        beq     9f
        mr      %r28, %r5
        mr      %r27, %r6
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x4C(%r30)
        stw     %r6, 0x50(%r30)
        stw     %r7, 0x54(%r30)
        addi    %r3, %r28, -4
        addi    %r4, %r30, 0x378 - 4
        li      %r0, 103
        mtctr   %r0
1:      lwzu    %r5, 4(%r3)
        stwu    %r5, 4(%r4)
        bdnz    1b
        lwz     %r5, 0(%r27)
        lwz     %r6, 4(%r27)
        lwz     %r7, 8(%r27)
        stw     %r5, 0xDE8(%r30)
        stw     %r6, 0xDEC(%r30)
        stw     %r7, 0xDF0(%r30)
        li      %r0, 0
        stw     %r0, 0xDF4(%r30)
        addi    %r28, %r30, 0x4C
        set_translation %r29, %r28
        travel_angle
        set_rotation_x %r29
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 0x12
        bl      Item_80268E5C
        mr      %r3, %r31
        bl      Item_802694CC
        lwz     %r0, 0x10(%r30)
        cmpwi   %r0, 90
        beq     2f
        cmpwi   %r0, 148
        beq     2f
        cmpwi   %r0, 92
        beq     3f
        cmpwi   %r0, 150
        beq     3f
        b       9f
2:      mr      %r3, %r30
        lis     %r4, 3
        ori     %r4, %r4, 0xA9CF
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AF0C
        b       9f
3:      mr      %r3, %r30
        lis     %r4, 3
        ori     %r4, %r4, 0x82B6
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AF0C
9:      lwz     %r0, 68(%r1)
        mtlr    %r0
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        lwz     %r28, 48(%r1)
        lwz     %r27, 44(%r1)
        addi    %r1, %r1, 64
        blr

        at      0x802B4224
        .globl  it_802B4224
it_802B4224:
        enter   152
        stw     %r31, 148(%r1)
        stw     %r30, 144(%r1)
        stw     %r29, 140(%r1)
        stw     %r28, 136(%r1)
        stw     %r27, 132(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        stw     %r31, 0x28(%r1)
        lwz     %r0, 0x28(%r1)
        stw     %r0, 0x2C(%r1)
        stw     %r6, 0x30(%r1)
        copy12  %r1, 0x48, %r29, 0
        li      %r0, 0
        stw     %r0, 0x50(%r1)
        copy12  %r1, 0x3C, %r1, 0x48
        li      %r0, 0
        stw     %r0, 0x54(%r1)
        stw     %r0, 0x58(%r1)
        stw     %r0, 0x5C(%r1)
        stfs    %f1, 0x60(%r1)
        sth     %r0, 0x64(%r1)
        stw     %r0, 0x68(%r1)
        lbz     %r0, 0x6C(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x6C(%r1)
        addi    %r3, %r1, 0x28
        bl      Item_80268B18
        mr.     %r28, %r3
        beq     9f
        lwz     %r27, 0x28(%r28)
        lwz     %r29, 0x2C(%r28)
        li      %r0, 0
        stw     %r0, 0xDB8(%r29)
        stw     %r0, 0xDB4(%r29)
        stw     %r0, 0xDB0(%r29)
        stw     %r0, 0xDAC(%r29)
        stw     %r30, 0xDD8(%r29)
        stw     %r0, 0xDF4(%r29)
        mr      %r30, %r29
        half_turn
        set_rotation_y %r27
        mr      %r3, %r28
        mr      %r4, %r31
        bl      it_802B43D0
        stw     %r31, 0xDD4(%r30)
        mr      %r3, %r28
9:      lwz     %r0, 156(%r1)
        mtlr    %r0
        lwz     %r31, 148(%r1)
        lwz     %r30, 144(%r1)
        lwz     %r29, 140(%r1)
        lwz     %r28, 136(%r1)
        lwz     %r27, 132(%r1)
        addi    %r1, %r1, 152
        blr

        at      0x802B43B0
        .globl  it_802B43B0
it_802B43B0:
        cmplwi  %r3, 0
        beqlr
        lwz     %r3, 0x2C(%r3)
        cmplwi  %r3, 0
        beqlr
        li      %r0, 0
        stw     %r0, 0xDD8(%r3)
        blr

        at      0x802B43D0
        .globl  it_802B43D0
it_802B43D0:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        bl      it_8026B3A8
        lwz     %r5, 0x2C(%r31)
        lwz     %r0, 0xDC8(%r5)
        rlwinm  %r0, %r0, 0, 20, 18
        stw     %r0, 0xDC8(%r5)
        mr      %r3, %r31
        bl      it_80272940
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r31
        bl      Item_802694CC
        mr      %r3, %r31
        mr      %r4, %r30
        bl      db_80225DD8
        lwz     %r0, 44(%r1)
        mtlr    %r0
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 40
        blr

        at      0x802B4450
        .globl  itZorviktjoltair_UnkMotion0_Anim
itZorviktjoltair_UnkMotion0_Anim:
        enter   64
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        travel_angle
        set_rotation_x %r29
        lwz     %r3, 0xDF4(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xDF4(%r30)
        cmpwi   %r3, 24
        bgt     1f
        lwz     %r3, 0xDD8(%r30)
        cmplwi  %r3, 0
        beq     1f
        bl      it_802B3368
        cmplw   %r3, %r31
        bne     1f
        li      %r3, 0
        b       9f
1:      mr      %r3, %r31
        bl      it_802725D4
        lwz     %r3, 0xDD8(%r30)
        cmplwi  %r3, 0
        beq     2f
        bl      it_802B3544
        li      %r0, 0
        stw     %r0, 0xDD8(%r30)
2:      li      %r3, 1
9:      lwz     %r0, 68(%r1)
        mtlr    %r0
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        addi    %r1, %r1, 64
        blr

        # One of the five hit events: the capsules off, the pair broken
        # (the partner word cleared before the partner's own, which the
        # stand-in does not read), and 1.
        .macro  hit_event
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      it_802725D4
        lwz     %r3, 0xDD8(%r31)
        li      %r0, 0
        stw     %r0, 0xDD8(%r31)
        cmplwi  %r3, 0
        beq     35f
        bl      it_802B3544
35:     li      %r3, 1
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr
        .endm

        at      0x802B45F0
        hit_event
        at      0x802B4638
        hit_event
        at      0x802B4680
        hit_event

        at      0x802B46C8
        .globl  it_2725_Logic107_Reflected
it_2725_Logic107_Reflected:
        enter   96
        stfd    %f31, 88(%r1)
        stw     %r31, 84(%r1)
        stw     %r30, 80(%r1)
        stw     %r29, 76(%r1)
        stw     %r28, 72(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r3, 0xBBC(%r30)
        lwz     %r3, 0x18(%r3)
        li      %r4, 0
        addi    %r5, %r30, 0x4C
        bl      lb_8000B1CC
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        null_joint %r29, 715
        lfs     %f1, 0x1C(%r29)
        lfs     %f0, 0x2C(%r30)
        ls      %f2, ONE
        fcmpu   %cr0, %f0, %f2
        beq     1f
        fneg    %f1, %f1
1:      lwz     %r3, 0xBBC(%r30)
        lwz     %r28, 0x10(%r3)
        null_joint %r28, 715
        lfs     %f3, 0x1C(%r28)
        ld      %f4, PI
        fsub    %f3, %f4, %f3
        fadd    %f1, %f1, %f3
        frsp    %f1, %f1
2:      ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        bge     3f
        ld      %f2, TWO_PI
        fadd    %f1, %f1, %f2
        frsp    %f1, %f1
        b       2b
3:      ld      %f2, TWO_PI
        fcmpo   %cr0, %f1, %f2
        ble     4f
        fsub    %f1, %f1, %f2
        frsp    %f1, %f1
        b       3b
4:      fmr     %f31, %f1
        set_rotation_x %r29
        half_turn
        set_rotation_y %r29
        addi    %r28, %r30, 0x4C
        set_translation %r29, %r28
        lfs     %f0, 0x2C(%r30)
        ls      %f2, ONE
        fcmpu   %cr0, %f0, %f2
        fmr     %f1, %f31
        beq     5f
        fneg    %f1, %f31
5:      fmr     %f31, %f1
        bl      sinf
        stfs    %f1, 0xDE8(%r30)
        fmr     %f1, %f31
        bl      cosf
        stfs    %f1, 0xDEC(%r30)
        ls      %f0, ZERO
        stfs    %f0, 0xDF0(%r30)
        li      %r0, 0
        stw     %r0, 0xDF4(%r30)
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        li      %r3, 0
        lwz     %r0, 100(%r1)
        mtlr    %r0
        lfd     %f31, 88(%r1)
        lwz     %r31, 84(%r1)
        lwz     %r30, 80(%r1)
        lwz     %r29, 76(%r1)
        lwz     %r28, 72(%r1)
        addi    %r1, %r1, 96
        blr

        at      0x802B4A18
        hit_event
        at      0x802B4A60
        hit_event
