# The lipstick's spores written from their steps at their guest addresses,
# for the lockstep test of their ports: the two spawns with their effects,
# the two set-ups by variant, the deceleration, the resting spore's stop,
# the contact test, the reflection with its rotation setter inline, the
# shield bounce and the callbacks that only answer.
        .set    BASE, 0x8029A114

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"
        .include "item_joint_guest.inc"

        # The spawns: desc at r1+0x20 of a 128-byte frame, the facing
        # local at r1+0x10, then the set-up \setup, the debug mark and the
        # effect \effect.
        .macro  spore_spawn setup, effect
        enter4  128
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        stfs    %f1, 0x10(%r1)
        li      %r0, 37
        stw     %r0, 0x28(%r1)
        copy12  %r1, 0x40, %r30, 0
        li      %r0, 0
        stw     %r0, 0x48(%r1)
        stw     %r0, 0x60(%r1)
        addi    %r4, %r1, 0x34
        bl      it_8026BB68
        lfs     %f0, 0x10(%r1)
        stfs    %f0, 0x58(%r1)
        li      %r0, 0
        sth     %r0, 0x5C(%r1)
        stw     %r0, 0x54(%r1)
        stw     %r0, 0x50(%r1)
        stw     %r0, 0x4C(%r1)
        stw     %r31, 0x20(%r1)
        lwz     %r0, 0x20(%r1)
        stw     %r0, 0x24(%r1)
        lbz     %r0, 0x64(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x64(%r1)
        addi    %r3, %r1, 0x20
        bl      Item_80268B18
        mr.     %r28, %r3
        beq     9f
        lwz     %r5, 0x2C(%r3)
        stw     %r29, 0xDD4(%r5)
        mr      %r4, %r31
        bl      \setup
        mr      %r3, %r28
        mr      %r4, %r31
        bl      db_80225DD8
        li      %r3, \effect
        mr      %r4, %r28
        mr      %r5, %r30
        addi    %r6, %r1, 0x10
        crclr   6
        bl      efSync_Spawn
9:      leave4  128
        .endm

        # One variant of the flying spore: lifetime \life, speed factor
        # \factor (none for the still variant 2), damage \damage.
        .macro  variant life, factor, damage
        lfs     %f1, \life(%r30)
        mr      %r3, %r31
        bl      it_80275158
        .ifb    \factor
        li      %r0, 0
        stw     %r0, 0x40(%r29)
        stw     %r0, 0xDD8(%r29)
        .else
        lfs     %f0, 0(%r30)
        lfs     %f1, \factor(%r30)
        fmuls   %f0, %f0, %f1
        lfs     %f1, 0x2C(%r29)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r29)
        lfs     %f0, 0x40(%r29)
        lfs     %f1, \life(%r30)
        fdivs   %f0, %f0, %f1
        ls      %f2, ZERO
        fcmpo   %cr0, %f0, %f2
        bge     7f
        lfs     %f0, 0x40(%r29)
        fdivs   %f0, %f0, %f1
        fneg    %f0, %f0
7:      stfs    %f0, 0xDD8(%r29)
        .endif
        lwz     %r4, \damage(%r30)
        b       8f
        .endm

        .text
        .globl  it_8029A114
it_8029A114:
        spore_spawn it_8029A31C, 1088

        at      0x8029A218
        .globl  it_8029A218
it_8029A218:
        spore_spawn it_8029A498, 1089

        at      0x8029A31C
        .globl  it_8029A31C
it_8029A31C:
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
        cmpwi   %r0, 1
        beq     1f
        cmpwi   %r0, 0
        beq     0f
        cmpwi   %r0, 2
        bne     9f
        variant 0xC, , 0x14
1:      variant 0xC, 4, 0x14
0:      variant 0x10, 8, 0x18
8:      addi    %r3, %r29, 0x5D4
        mr      %r5, %r31
        bl      it_80272460
9:      lbz     %r0, 0xDCE(%r29)
        rlwinm  %r0, %r0, 0, 0, 30
        stb     %r0, 0xDCE(%r29)
        leave4  40

        at      0x8029A498
        .globl  it_8029A498
it_8029A498:
        enter   40
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        bl      it_8026B3A8
        mr      %r3, %r31
        bl      it_80274740
        mr      %r3, %r31
        ls      %f1, FIVE
        bl      it_80275158
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r3, 0x2C(%r31)
        lbz     %r0, 0xDCE(%r3)
        rlwinm  %r0, %r0, 0, 0, 30
        stb     %r0, 0xDCE(%r3)
        lwz     %r31, 36(%r1)
        leave   40

        at      0x8029A504
        .globl  itLipstickspore_UnkMotion0_Anim
itLipstickspore_UnkMotion0_Anim:
        forward it_80273130

        at      0x8029A524
        .globl  itLipstickspore_UnkMotion0_Phys
itLipstickspore_UnkMotion0_Phys:
        lwz     %r3, 0x2C(%r3)
        lfs     %f1, 0x40(%r3)
        ls      %f0, ZERO
        fcmpu   %cr0, %f1, %f0
        beqlr
        lfs     %f2, 0xDD8(%r3)
        fcmpu   %cr0, %f2, %f0
        beqlr
        fcmpo   %cr0, %f1, %f0
        ble     1f
        fsubs   %f1, %f1, %f2
        b       2f
1:      fadds   %f1, %f1, %f2
2:      stfs    %f1, 0x40(%r3)
        lfs     %f1, 0x40(%r3)
        fabs    %f1, %f1
        lfs     %f2, 0xDD8(%r3)
        fcmpo   %cr0, %f1, %f2
        bgelr
        stfs    %f0, 0x40(%r3)
        blr

        at      0x8029A58C
        .globl  itLipstickspore_UnkMotion0_Coll
itLipstickspore_UnkMotion0_Coll:
        enter   8
        bl      it_8026DFB0
        cmpwi   %r3, 0
        li      %r3, 0
        beq     1f
        li      %r3, 1
1:      leave   8

        at      0x8029A5C0
        .globl  itLipstickspore_UnkMotion1_Anim
itLipstickspore_UnkMotion1_Anim:
        forward it_80273130

        at      0x8029A5E0
        .globl  itLipstickspore_UnkMotion1_Phys
itLipstickspore_UnkMotion1_Phys:
        lwz     %r3, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x48(%r3)
        stw     %r0, 0x44(%r3)
        stw     %r0, 0x40(%r3)
        blr

        at      0x8029A5F8
        .globl  itLipstickspore_UnkMotion1_Coll
itLipstickspore_UnkMotion1_Coll:
        li      %r3, 0
        blr

        at      0x8029A600
        .globl  itLipstickSpore_Logic37_DmgDealt
itLipstickSpore_Logic37_DmgDealt:
        li      %r3, 1
        blr

        at      0x8029A608
        .globl  itLipstickSpore_Logic37_Clanked
itLipstickSpore_Logic37_Clanked:
        li      %r3, 1
        blr

        at      0x8029A610
        .globl  itLipstickSpore_Logic37_HitShield
itLipstickSpore_Logic37_HitShield:
        li      %r3, 1
        blr

        at      0x8029A618
        .globl  itLipstickSpore_Logic37_Absorbed
itLipstickSpore_Logic37_Absorbed:
        li      %r3, 1
        blr

        at      0x8029A620
        .globl  itLipstickSpore_Logic37_Reflected
itLipstickSpore_Logic37_Reflected:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stfd    %f31, 24(%r1)
        lwz     %r31, 0x28(%r3)
        lwz     %r30, 0x2C(%r3)
        bl      it_80273030
        lfs     %f1, 0x44(%r30)
        lfs     %f2, 0x40(%r30)
        bl      atan2f
        fmr     %f31, %f1
        cmpwi   %r31, 0
        bne     1f
        joint_assert 0x5330, 681, 0x804D, 0x5338
1:      lwz     %r0, 0x14(%r31)
        andis.  %r0, %r0, 2
        beq     2f
        joint_assert 0x5330, 682, 0x803F, 0x66A0
2:      frsp    %f0, %f31
        stfs    %f0, 0x24(%r31)
        cmpwi   %r31, 0
        beq     12f
        mark_dirty %r31
        li      %r3, 0
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lfd     %f31, 24(%r1)
        leave   40

        at      0x8029A704
        .globl  itLipstickSpore_Logic37_ShieldBounced
itLipstickSpore_Logic37_ShieldBounced:
        enter   8
        bl      itColl_BounceOffShield
        li      %r3, 0
        leave   8

        at      0x8029A728
        .globl  itLipstickSpore_Logic37_EvtUnk
itLipstickSpore_Logic37_EvtUnk:
        forward it_8026B894
