# The spirewand's star written from its steps at its guest addresses, for
# the lockstep test of its ports: the spawn, the set-up by variant, the
# life count with the spin added to the model inline, the contact test,
# the reflection and shield bounce with their rotation setter inline, and
# the callbacks that only answer.
        .set    BASE, 0x802988E4

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"
        .include "item_joint_guest.inc"

        # One attribute set: lifetime \life, speed factor \scale, damage
        # \damage (r30 = attrs, r29 = item, r31 = gobj).
        .macro  star_set life, scale, damage
        mr      %r3, %r31
        lfs     %f1, \life(%r30)
        bl      it_80275158
        lfs     %f0, 0(%r30)
        lfs     %f1, \scale(%r30)
        fmuls   %f0, %f0, %f1
        lfs     %f1, 0x2C(%r29)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r29)
        lwz     %r4, \damage(%r30)
        .endm

        # The common handler \handler, then the model turned to the new
        # flight.
        .macro  face_new_flight handler
        enter2  40
        stfd    %f31, 24(%r1)
        lwz     %r31, 0x28(%r3)
        lwz     %r30, 0x2C(%r3)
        bl      \handler
        lfs     %f1, 0x44(%r30)
        lfs     %f2, 0x40(%r30)
        bl      atan2f
        fmr     %f31, %f1
        cmpwi   %r31, 0
        bne     1f
        joint_assert 0x5310, 681, 0x804D, 0x5318
1:      lwz     %r0, 0x14(%r31)
        andis.  %r0, %r0, 2
        beq     2f
        joint_assert 0x5310, 682, 0x803F, 0x6540
2:      frsp    %f0, %f31
        stfs    %f0, 0x24(%r31)
        cmpwi   %r31, 0
        beq     12f
        mark_dirty %r31
        li      %r3, 0
        lfd     %f31, 24(%r1)
        leave2  40
        .endm

        .text
        .globl  it_802988E4
it_802988E4:
        enter4  136
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        fill_desc 0x18, 36, %r0
        bl      Item_80268B18
        mr.     %r28, %r3
        beq     9f
        lwz     %r4, 0x2C(%r3)
        stw     %r29, 0xDD4(%r4)
        mr      %r4, %r31
        bl      it_802989C8
        mr      %r3, %r28
        mr      %r4, %r31
        bl      db_80225DD8
9:      leave4  136

        at      0x802989C8
        .globl  it_802989C8
it_802989C8:
        enter4  40
        mr      %r31, %r3
        lwz     %r29, 0x2C(%r3)
        lwz     %r30, 0xC4(%r29)
        lwz     %r30, 4(%r30)
        bl      it_8026B3A8
        mr      %r3, %r31
        bl      it_80274740
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r0, 0xDD4(%r29)
        cmpwi   %r0, 0
        beq     1f
        star_set 0x10, 8, 0x18
        b       2f
1:      star_set 0xC, 4, 0x14
2:      addi    %r3, %r29, 0x5D4
        mr      %r5, %r31
        bl      it_80272460
        lfs     %f0, 0x1C(%r30)
        lfs     %f1, 0x2C(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xDD8(%r29)
        lbz     %r0, 0xDCE(%r29)
        rlwinm  %r0, %r0, 0, 0, 30
        stb     %r0, 0xDCE(%r29)
        leave4  40

        at      0x80298ACC
        .globl  itSpirewandstar_UnkMotion0_Anim
itSpirewandstar_UnkMotion0_Anim:
        enter2  40
        lwz     %r31, 0x28(%r3)
        lwz     %r30, 0x2C(%r3)
        lfs     %f0, 0xD44(%r30)
        ls      %f1, ONE
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xD44(%r30)
        ls      %f1, ZERO
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        li      %r3, 1
        beq     9f
        cmpwi   %r31, 0
        bne     1f
        joint_assert 0x5310, 1053, 0x804D, 0x5318
1:      lfs     %f0, 0x24(%r31)
        lfs     %f1, 0xDD8(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x24(%r31)
        cmpwi   %r31, 0
        beq     12f
        mark_dirty %r31
        li      %r3, 0
9:      leave2  40

        at      0x80298BAC
        .globl  itSpirewandstar_UnkMotion0_Phys
itSpirewandstar_UnkMotion0_Phys:
        blr

        at      0x80298BB0
        .globl  itSpirewandstar_UnkMotion0_Coll
itSpirewandstar_UnkMotion0_Coll:
        enter   8
        bl      it_8026DFB0
        cmpwi   %r3, 0
        li      %r3, 0
        beq     1f
        li      %r3, 1
1:      leave   8

        at      0x80298BE4
        .globl  itSpirewandStar_Logic36_DmgDealt
itSpirewandStar_Logic36_DmgDealt:
        li      %r3, 1
        blr

        at      0x80298BEC
        .globl  itSpirewandStar_Logic36_Clanked
itSpirewandStar_Logic36_Clanked:
        li      %r3, 1
        blr

        at      0x80298BF4
        .globl  itSpirewandStar_Logic36_HitShield
itSpirewandStar_Logic36_HitShield:
        li      %r3, 1
        blr

        at      0x80298BFC
        .globl  itSpirewandStar_Logic36_Absorbed
itSpirewandStar_Logic36_Absorbed:
        li      %r3, 1
        blr

        at      0x80298C04
        .globl  itSpirewandStar_Logic36_Reflected
itSpirewandStar_Logic36_Reflected:
        face_new_flight it_80273030

        at      0x80298CE8
        .globl  itSpirewandStar_Logic36_ShieldBounced
itSpirewandStar_Logic36_ShieldBounced:
        face_new_flight itColl_BounceOffShield

        at      0x80298DCC
        .globl  itSpirewandStar_Logic36_EvtUnk
itSpirewandStar_Logic36_EvtUnk:
        forward it_8026B894
