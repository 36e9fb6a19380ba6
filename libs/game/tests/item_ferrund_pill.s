# The thrown pill written from its steps at its guest addresses, for the
# lockstep test of its ports: the spawn with its variant frame, the appeal
# pill's follow callback, the launch at the kind's angle, the lifetime and
# the bounce by the speed.
        .set    BASE, 0x802C0510

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"
        .include "item_bounce_speed_guest.inc"

        # The matrix-dirty rule on the joint in r29.
        .macro  dirty
        cmplwi  %r29, 0
        beq     .Ld\@
        lwz     %r5, 0x14(%r29)
        andis.  %r0, %r5, 0x0200
        bne     .Ld\@
        andis.  %r0, %r5, 0x0080
        bne     .Lm\@
        andi.   %r0, %r5, 0x40
        bne     .Ld\@
.Lm\@:  mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
.Ld\@:
        .endm

        # __assert(the joint file name, \line, \msg) when r29 is 0.
        .macro  need_joint line
        cmplwi  %r29, 0
        bne     .Ln\@
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5530
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5538
        bl      __assert
.Ln\@:
        .endm

        # __assert(the joint file name, \line, quaternion message) when the
        # joint in r29 keeps a quaternion.
        .macro  no_quaternion line
        lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0002
        beq     .Lq\@
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5530
        li      %r4, \line
        lis     %r5, 0x803F
        addi    %r5, %r5, 0x7640
        bl      __assert
.Lq\@:
        .endm

        .text
        .globl  itFerrundPill_Spawn
itFerrundPill_Spawn:
        enter4  0x88
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        li      %r28, 0
        fill_desc 0x1C, 0, %r28, %r6
        bl      Item_80268B18
        mr.     %r28, %r3
        beq     9f
        bl      itFerrundPill_802C0B5C
        mr      %r3, %r28
        li      %r4, 0
        xoris   %r0, %r29, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f1, 8(%r1)
        ld      %f0, SIGNED
        fsubs   %f1, %f1, %f0
        bl      it_80273670
        mr      %r3, %r28
        mr      %r4, %r31
        bl      db_80225DD8
        mr      %r3, %r28
        bl      it_802750F8
        mr      %r3, %r28
        bl      it_8026B3A8
9:      leave4  0x88

        at      0x802C061C
        .globl  itFerrundPill_802C061C
itFerrundPill_802C061C:
        enter4  0x38
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r0, 0xDD8(%r30)
        cmplwi  %r0, 0
        beq     9f
        lwz     %r3, 0xDD8(%r30)
        addi    %r4, %r1, 0x10
        bl      ftLib_GetPos
        lwz     %r0, 0x10(%r1)
        stw     %r0, 0x4C(%r30)
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0x50(%r30)
        lwz     %r0, 0x18(%r1)
        stw     %r0, 0x54(%r30)
        need_joint 916
        addic.  %r0, %r1, 0x10
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5530
        li      %r4, 917
        lis     %r5, 0x803F
        addi    %r5, %r5, 0x75D0
        bl      __assert
1:      lwz     %r0, 0x10(%r1)
        stw     %r0, 0x38(%r29)
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0x3C(%r29)
        lwz     %r0, 0x18(%r1)
        stw     %r0, 0x40(%r29)
        dirty
        need_joint 660
        no_quaternion 661
        ld      %f1, PI
        ld      %f2, TWO
        fdiv    %f1, %f1, %f2
        lfs     %f0, 0xDD4(%r30)
        fmul    %f0, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, 0x20(%r29)
        dirty
        need_joint 681
        no_quaternion 682
        ls      %f0, ZERO
        stfs    %f0, 0x24(%r29)
        dirty
9:      mr      %r3, %r31
        bl      it_8026B3A8
        leave4  0x38

        at      0x802C0B5C
        .globl  itFerrundPill_802C0B5C
itFerrundPill_802C0B5C:
        enter4  0x28
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        lfs     %f1, 4(%r29)
        bl      cosf
        lfs     %f0, 0(%r29)
        fmuls   %f0, %f0, %f1
        lfs     %f2, 0x2C(%r30)
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 4(%r29)
        bl      sinf
        lfs     %f0, 0(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
        li      %r0, 0
        stw     %r0, 0x48(%r30)
        mr      %r3, %r31
        lfs     %f1, 8(%r29)
        bl      it_80275158
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r31
        bl      it_8026B3A8
        leave4  0x28

        at      0x802C0C0C
        .globl  itFerrundPill_UnkMotion0_Anim
itFerrundPill_UnkMotion0_Anim:
        stwu    %r1, -0x18(%r1)
        mflr    %r0
        stw     %r0, 0x1C(%r1)
        stw     %r31, 0x14(%r1)
        mr      %r31, %r3
        bl      it_8026B3A8
        lwz     %r4, 0x2C(%r31)
        lfs     %f1, 0xD44(%r4)
        ls      %f0, ONE
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r4)
        lfs     %f1, 0xD44(%r4)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        li      %r3, 1
        beq     9f
        li      %r3, 0
9:      lwz     %r0, 0x1C(%r1)
        mtlr    %r0
        lwz     %r31, 0x14(%r1)
        addi    %r1, %r1, 0x18
        blr

        at      0x802C0C68
        at      0x802C0CC4
        .globl  itFerrundpill_UnkMotion0_Coll
itFerrundpill_UnkMotion0_Coll:
        enter4  0x30
        mr      %r31, %r3
        bl      it_8026D9A0
        mr      %r3, %r31
        bl      it_8026B3A8
        mr      %r3, %r31
        bl      it_8027781C
        cmpwi   %r3, 0
        li      %r3, 0
        beq     9f
        lwz     %r30, 0x2C(%r31)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        bounce_speed
        lfs     %f0, 0x10(%r29)
        fcmpo   %cr0, %f0, %f1
        li      %r3, 1
        bgt     9f
        mr      %r3, %r30
        lis     %r4, 90030@ha
        addi    %r4, %r4, 90030@l
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        li      %r3, 0
9:      leave4  0x30
