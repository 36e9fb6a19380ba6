# The breathed flame written from its steps at its guest addresses, for the
# lockstep test of its ports: the sum of the touched normals, the spawn with
# its ratios, draws and mirrored angle, the animation's size, count and
# effect, and the collision's contact mask handed to the steering.
        .set    BASE, 0x802AC8A8

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        .macro  attrs
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        .endm

        # The angle at 0xDF8(\ip) into [-pi, pi]: the lower bound first,
        # each step rounded to single, stored and read again.
        .macro  wrap ip
        ld      %f3, PI
        fneg    %f2, %f3
        ld      %f4, TWO_PI
91:     lfs     %f0, 0xDF8(\ip)
        fcmpo   %cr0, %f0, %f2
        bge     92f
        fadd    %f0, %f0, %f4
        frsp    %f0, %f0
        stfs    %f0, 0xDF8(\ip)
        b       91b
92:     lfs     %f0, 0xDF8(\ip)
        fcmpo   %cr0, %f0, %f3
        ble     93f
        fsub    %f0, %f0, %f4
        frsp    %f0, %f0
        stfs    %f0, 0xDF8(\ip)
        b       92b
93:
        .endm

        # d.x += normal.x (f6), then d.y += normal.y (f7), for mask bit \bit
        # (the mask in r30).
        .macro  add_normal bit, off
        andi.   %r0, %r30, \bit
        beq     94f
        lfs     %f0, \off(%r31)
        fadds   %f6, %f6, %f0
        lfs     %f0, \off+4(%r31)
        fadds   %f7, %f7, %f0
94:
        .endm

        # The single of the signed word in r3, in f1, through the double at
        # 0x20(r1) whose high word the caller has set to 0x43300000.
        .macro  to_single
        xoris   %r3, %r3, 0x8000
        stw     %r3, 0x24(%r1)
        lfd     %f1, 0x20(%r1)
        ld      %f2, SIGNED
        fsubs   %f1, %f1, %f2
        .endm

        # \field(r29) := the word at \slot(r1) / r3, both as singles.
        .macro  ratio slot, field
        to_single
        fmr     %f5, %f1
        lwz     %r3, \slot(%r1)
        to_single
        fdivs   %f0, %f1, %f5
        stfs    %f0, \field(%r29)
        .endm

        # The sum of the touched normals.
        .globl  itDrazenFlame_Update_Direction
itDrazenFlame_Update_Direction:
        enter2  40
        lwz     %r31, 0x2C(%r3)
        mr      %r30, %r4
        copy12  %r1, 0x14, %r31, 0xDE0
        wrap    %r31
        lfs     %f6, 0x14(%r1)
        lfs     %f7, 0x18(%r1)
        add_normal 1, 0x4CC
        add_normal 2, 0x508
        add_normal 4, 0x4E0
        add_normal 8, 0x4F4
        stfs    %f6, 0x14(%r1)
        stfs    %f7, 0x18(%r1)
        addi    %r3, %r1, 0x14
        bl      lbVector_Normalize
        copy12  %r31, 0xDE0, %r1, 0x14
        leave2  40

        # The spawn.
        at      0x802ACBA0
        .globl  itDrazenFlame_Spawn
itDrazenFlame_Spawn:
        enter4  208
        mr      %r31, %r3
        mr      %r30, %r4
        stw     %r6, 0x18(%r1)
        stw     %r7, 0x10(%r1)
        stw     %r8, 0x14(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x20(%r1)
        fill_desc 0x30, 0, %r5, %r9
        bl      Item_80268B18
        cmpwi   %r3, 0
        beq     9f
        mr      %r28, %r3
        lwz     %r29, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0xDB8(%r29)
        stw     %r0, 0xDB4(%r29)
        stw     %r0, 0xDB0(%r29)
        stw     %r0, 0xDAC(%r29)
        lwz     %r4, 0xC4(%r29)
        lwz     %r4, 4(%r4)
        lfs     %f1, 0(%r4)
        stfs    %f1, 0xE00(%r29)
        mr      %r3, %r28
        bl      it_80275158
        copy12  %r29, 0xDD4, %r30, 0
        ls      %f0, ZERO
        stfs    %f0, 0xE08(%r29)
        lwz     %r0, 0x10(%r29)
        cmpwi   %r0, 154
        beq     2f
        cmpwi   %r0, 100
        bne     4f
        lwz     %r3, 0x518(%r29)
        bl      ftDz_SpecialLw_80134DE0
        ratio   0x10, 0xE0C
        lwz     %r3, 0x518(%r29)
        bl      ftDz_SpecialLw_80134E1C
        ratio   0x14, 0xE10
        b       4f
2:      lwz     %r3, 0x518(%r29)
        bl      ftPv_SpecialNDz_800FA83C
        ratio   0x10, 0xE0C
        lwz     %r3, 0x518(%r29)
        bl      ftPv_SpecialNDz_800FA878
        ratio   0x14, 0xE10
4:      bl      TUL_Randf
        lwz     %r4, 0xC4(%r29)
        lwz     %r4, 4(%r4)
        lfs     %f2, 0xC(%r4)
        lfs     %f3, 8(%r4)
        fsubs   %f2, %f2, %f3
        fmadds  %f2, %f2, %f1, %f3
        lfs     %f0, 0xE0C(%r29)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0xDFC(%r29)
        bl      TUL_Randf
        lwz     %r4, 0xC4(%r29)
        lwz     %r4, 4(%r4)
        lfs     %f2, 0x14(%r4)
        lfs     %f3, 0x10(%r4)
        fsubs   %f2, %f2, %f3
        fmadds  %f2, %f2, %f1, %f3
        stfs    %f2, 0xDF8(%r29)
        lfs     %f1, 0x2C(%r29)
        ls      %f0, ONE
        fcmpu   %cr0, %f1, %f0
        lfs     %f2, 0xDF8(%r29)
        beq     5f
        fneg    %f2, %f2
5:      stfs    %f2, 0xDF8(%r29)
        wrap    %r29
        li      %r0, 0
        stw     %r0, 0xE14(%r29)
        stw     %r0, 0xE04(%r29)
        stw     %r0, 0xE18(%r29)
        lwz     %r0, 0x18(%r1)
        stw     %r0, 0xE1C(%r29)
        lfs     %f0, 0x2C(%r29)
        stfs    %f0, 0xDE0(%r29)
        ls      %f0, ZERO
        stfs    %f0, 0xDE8(%r29)
        stfs    %f0, 0xDE4(%r29)
        lbz     %r0, 0xDCC(%r29)
        andi.   %r0, %r0, 0xEF
        stb     %r0, 0xDCC(%r29)
        mr      %r3, %r28
        mr      %r4, %r31
        lwz     %r5, 0x18(%r1)
        bl      itDrazenFlame_Setup
        mr      %r3, %r28
9:      leave4  208

        # The animation.
        at      0x802ACF9C
        .globl  itDrazenFlame_UnkMotion0_Anim
itDrazenFlame_UnkMotion0_Anim:
        enter4  56
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r28, 0x28(%r3)
        lwz     %r0, 0x5D4(%r31)
        cmpwi   %r0, 0
        beq     2f
        lfs     %f1, 0xE08(%r31)
        ls      %f0, ZERO
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lwz     %r0, 0x5F0(%r31)
        stw     %r0, 0xE08(%r31)
1:      lfs     %f1, 0xE08(%r31)
        lfs     %f0, 0xE10(%r31)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x5F0(%r31)
2:      lfs     %f0, 0xE10(%r31)
        stfs    %f0, 0x18(%r1)
        stfs    %f0, 0x14(%r1)
        stfs    %f0, 0x10(%r1)
        cmpwi   %r28, 0
        bne     3f
        addi    %r3, %r13, -25240
        li      %r4, 760
        addi    %r5, %r13, -25232
        bl      __assert
3:      lwz     %r0, 0x10(%r1)
        stw     %r0, 0x2C(%r28)
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0x30(%r28)
        lwz     %r0, 0x18(%r1)
        stw     %r0, 0x34(%r28)
        cmpwi   %r28, 0
        beq     4f
        lwz     %r0, 0x14(%r28)
        andis.  %r3, %r0, 0x200
        bne     4f
        andis.  %r3, %r0, 0x80
        bne     35f
        andi.   %r3, %r0, 0x40
        bne     4f
35:     mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
4:      lwz     %r3, 0xE14(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0xE14(%r31)
        lis     %r0, 0x4330
        stw     %r0, 0x20(%r1)
        to_single
        attrs
        lfs     %f0, 4(%r4)
        fcmpo   %cr0, %f1, %f0
        ble     5f
        mr      %r3, %r30
        bl      it_802725D4
5:      lwz     %r0, 0xE18(%r31)
        cmpwi   %r0, 0
        bne     7f
        li      %r0, 1
        stw     %r0, 0xE18(%r31)
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 154
        bne     6f
        lwz     %r3, 0xE1C(%r31)
        addi    %r3, %r3, 1189
        b       65f
6:      cmpwi   %r0, 100
        bne     7f
        lwz     %r3, 0xE1C(%r31)
        addi    %r3, %r3, 1243
65:     mr      %r4, %r30
        mr      %r5, %r28
        crclr   6
        bl      efSync_Spawn
7:      mr      %r3, %r30
        bl      it_80273130
        leave4  56

        # The collision: the contact mask handed to the steering.
        at      0x802AD1E4
        .globl  itDrazenFlame_UnkMotion0_Coll
itDrazenFlame_UnkMotion0_Coll:
        enter2  512
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        wrap    %r31
        ls      %f0, THREE
        stfs    %f0, 0x480(%r31)
        stfs    %f0, 0x484(%r31)
        stfs    %f0, 0x488(%r31)
        stfs    %f0, 0x48C(%r31)
        mr      %r3, %r30
        bl      it_8026D9A0
        lwz     %r0, 0x4AC(%r31)
        li      %r4, 0
        lis     %r5, 1
        ori     %r5, %r5, 0x8000
        and.    %r5, %r0, %r5
        beq     1f
        li      %r4, 1
1:      andi.   %r5, %r0, 0x6000
        beq     2f
        addi    %r4, %r4, 2
2:      andi.   %r5, %r0, 0x3F
        beq     3f
        ori     %r4, %r4, 4
3:      andi.   %r5, %r0, 0xFC0
        beq     4f
        ori     %r4, %r4, 8
4:      cmpwi   %r4, 0
        beq     5f
        stw     %r4, 8(%r1)
        mr      %r3, %r30
        bl      itDrazenFlame_Update_Direction
        mr      %r3, %r30
        lwz     %r4, 8(%r1)
        bl      itDrazenFlame_Update_Angle
5:      li      %r3, 0
        leave2  512
