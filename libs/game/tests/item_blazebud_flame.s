# The fire item's held flame written from its steps at its guest
# addresses, for the lockstep test of its ports: the spawn that hands the
# flame to its owner and keeps its joint's rest translation, the size and
# offset set by the fighter, the state entries, the animation steps with
# the translation setter inline, the falls and the collision steps.
        .set    BASE, 0x8029A748

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        # Joint \j's translation from the 12 bytes at \off(\base), with its
        # assertions and dirty marking.
        .macro  write_translation j, base, off
        cmpwi   \j, 0
        bne     41f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5340
        li      %r4, 916
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5348
        bl      __assert
41:     copy12  \j, 0x38, \base, \off
        lwz     %r0, 0x14(\j)
        andis.  %r3, %r0, 0x0200
        bne     42f
        andis.  %r3, %r0, 0x0080
        bne     43f
        andi.   %r3, %r0, 0x40
        bne     42f
43:     mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
42:
        .endm

        # The rest of the animation callbacks: joint 1's scale, joint 2 at
        # rest (\translate), r31 = gobj, r30 = item.
        .macro  joints_at_rest translate
        mr      %r3, %r31
        li      %r4, 1
        bl      it_80272CC0
        lfs     %f1, 0xDE0(%r30)
        bl      it_80272F7C
        .if     \translate
        mr      %r3, %r31
        li      %r4, 2
        bl      it_80272CC0
        mr      %r29, %r3
        write_translation %r29, %r30, 0xDD4
        .endif
        .endm

        .macro  anim_counting
        enter4  32
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        joints_at_rest 1
        mr      %r3, %r31
        bl      it_80273130
        leave4  32
        .endm

        # Item_80268E5C(gobj, \state, \flags), then it_8026B3A8(gobj).
        .macro  enter_ungrabbable state, flags
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        li      %r4, \state
        li      %r5, \flags
        bl      Item_80268E5C
        mr      %r3, %r31
        bl      it_8026B3A8
        lwz     %r31, 20(%r1)
        leave   24
        .endm

        .macro  gravity
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        leave   8
        .endm

        .macro  step_then step, a, b
        enter   8
        lis     %r4, \a@ha
        addi    %r4, %r4, \a@l
        .ifnb   \b
        lis     %r5, \b@ha
        addi    %r5, %r5, \b@l
        .endif
        bl      \step
        li      %r3, 0
        leave   8
        .endm

        .text
        .globl  it_8029A748
it_8029A748:
        enter4  144
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        fill_desc 0x28, 41, %r0
        bl      Item_80268B18
        mr.     %r28, %r3
        beq     9f
        lwz     %r30, 0x2C(%r3)
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lfs     %f1, 0(%r4)
        bl      it_80275158
        mr      %r3, %r28
        mr      %r4, %r31
        mr      %r5, %r29
        bl      Item_8026AB54
        mr      %r3, %r28
        bl      it_8026B3A8
        mr      %r3, %r28
        li      %r4, 2
        bl      it_80272CC0
        cmpwi   %r3, 0
        bne     1f
        mr      %r29, %r3
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5340
        li      %r4, 979
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5348
        bl      __assert
        mr      %r3, %r29
1:      copy12  %r1, 0x1C, %r3, 0x38
        lfs     %f0, 0x1C(%r1)
        stfs    %f0, 0xDD4(%r30)
        lfs     %f0, 0x20(%r1)
        stfs    %f0, 0xDD8(%r30)
        lfs     %f0, 0x24(%r1)
        stfs    %f0, 0xDDC(%r30)
        mr      %r3, %r28
9:      leave4  144

        at      0x8029A89C
        .globl  it_8029A89C
it_8029A89C:
        enter   40
        stfd    %f31, 0x20(%r1)
        stw     %r31, 0x1C(%r1)
        fmr     %f31, %f1
        cmpwi   %r3, 0
        beq     9f
        lwz     %r31, 0x2C(%r3)
        cmpwi   %r31, 0
        beq     9f
        li      %r4, 1
        bl      it_80272CC0
        stfs    %f31, 0xDE0(%r31)
        lfs     %f1, 0xDE0(%r31)
        bl      it_80272F7C
9:      lfd     %f31, 0x20(%r1)
        lwz     %r31, 0x1C(%r1)
        leave   40

        at      0x8029A8F4
        .globl  it_8029A8F4
it_8029A8F4:
        enter4  48
        cmpwi   %r3, 0
        beq     9f
        lwz     %r30, 0x2C(%r3)
        cmpwi   %r30, 0
        beq     9f
        mr      %r31, %r4
        li      %r4, 2
        bl      it_80272CC0
        mr      %r29, %r3
        lfs     %f0, 0xDD4(%r30)
        lfs     %f1, 0(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x14(%r1)
        lfs     %f0, 0xDD8(%r30)
        lfs     %f1, 4(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x18(%r1)
        lfs     %f0, 0xDDC(%r30)
        lfs     %f1, 8(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x1C(%r1)
        write_translation %r29, %r1, 0x14
9:      leave4  48

        at      0x8029A9FC
        .globl  itBlazebudFlame_Logic41_Spawned
itBlazebudFlame_Logic41_Spawned:
        forward it_8026B3A8

        at      0x8029AA1C
        .globl  it_8029AA1C
it_8029AA1C:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x48(%r4)
        stw     %r0, 0x44(%r4)
        stw     %r0, 0x40(%r4)
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r31
        bl      it_8026B3A8
        lwz     %r31, 20(%r1)
        leave   24

        at      0x8029AA6C
        .globl  itBlazebudflame_UnkMotion0_Anim
itBlazebudflame_UnkMotion0_Anim:
        enter4  24
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        joints_at_rest 1
        li      %r3, 0
        leave4  24

        at      0x8029AB60
        .globl  itBlazebudflame_UnkMotion0_Phys
itBlazebudflame_UnkMotion0_Phys:
        blr

        at      0x8029AB64
        .globl  itBlazebudflame_UnkMotion0_Coll
itBlazebudflame_UnkMotion0_Coll:
        step_then it_8026D62C, it_8029AB90

        at      0x8029AB90
        .globl  it_8029AB90
it_8029AB90:
        enter_ungrabbable 1, 2

        at      0x8029ABCC
        .globl  itBlazebudflame_UnkMotion1_Anim
itBlazebudflame_UnkMotion1_Anim:
        anim_counting

        at      0x8029ACCC
        .globl  itBlazebudflame_UnkMotion1_Phys
itBlazebudflame_UnkMotion1_Phys:
        gravity

        at      0x8029ACFC
        .globl  itBlazebudflame_UnkMotion1_Coll
itBlazebudflame_UnkMotion1_Coll:
        forward it_8026DF34

        at      0x8029AD1C
        .globl  itBlazebudFlame_Logic41_PickedUp
itBlazebudFlame_Logic41_PickedUp:
        enter_ungrabbable 2, 2

        at      0x8029AD58
        .globl  itBlazebudflame_UnkMotion2_Anim
itBlazebudflame_UnkMotion2_Anim:
        enter   24
        stw     %r30, 20(%r1)
        lwz     %r30, 0x2C(%r3)
        li      %r4, 1
        bl      it_80272CC0
        lfs     %f1, 0xDE0(%r30)
        bl      it_80272F7C
        li      %r3, 0
        lwz     %r30, 20(%r1)
        leave   24

        at      0x8029AD94
        .globl  itBlazebudFlame_Logic41_Dropped
itBlazebudFlame_Logic41_Dropped:
        enter_ungrabbable 1, 6

        at      0x8029ADD0
        .globl  itBlazebudflame_UnkMotion3_Anim
itBlazebudflame_UnkMotion3_Anim:
        anim_counting

        at      0x8029AED0
        .globl  itBlazebudflame_UnkMotion3_Phys
itBlazebudflame_UnkMotion3_Phys:
        gravity

        at      0x8029AF00
        .globl  itBlazebudflame_UnkMotion3_Coll
itBlazebudflame_UnkMotion3_Coll:
        enter   8
        bl      it_8026DA08
        cmpwi   %r3, 0
        li      %r3, 0
        beq     1f
        li      %r3, 1
1:      leave   8

        at      0x8029AF34
        .globl  itBlazebudFlame_Logic41_EnteredAir
itBlazebudFlame_Logic41_EnteredAir:
        enter_ungrabbable 4, 2

        at      0x8029AF70
        .globl  itBlazebudflame_UnkMotion4_Anim
itBlazebudflame_UnkMotion4_Anim:
        anim_counting

        at      0x8029B070
        .globl  itBlazebudflame_UnkMotion4_Phys
itBlazebudflame_UnkMotion4_Phys:
        blr

        at      0x8029B074
        .globl  itBlazebudflame_UnkMotion4_Coll
itBlazebudflame_UnkMotion4_Coll:
        step_then it_8026E8C4, it_8029AA1C, it_8029AB90

        at      0x8029B0A8
        .globl  itBlazebudFlame_Logic41_EvtUnk
itBlazebudFlame_Logic41_EvtUnk:
        forward it_8026B894
