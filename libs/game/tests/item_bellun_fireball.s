# The bouncing fireball written from its steps at its guest addresses, for
# the lockstep test of its ports: the spawn, the launch at the kind's speed
# and angle, the lifetime, the fall and spin, and the collision with its
# bounce, the speed's inline square root from the processor's estimate,
# the sound and effect by kind, and the forwarding and answering
# callbacks.
        .set    BASE, 0x8029B6F8

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        .text
        .globl  it_8029B6F8
it_8029B6F8:
        enter4  120
        mr      %r31, %r3
        mr      %r30, %r4
        fill_desc 0x18, 0, %r0, %r5
        bl      Item_80268B18
        mr.     %r28, %r3
        beq     9f
        bl      it_8029B7C0
        mr      %r3, %r28
        mr      %r4, %r31
        bl      db_80225DD8
        mr      %r3, %r28
        bl      it_802750F8
9:      leave4  120

        at      0x8029B7C0
        .globl  it_8029B7C0
it_8029B7C0:
        enter4  48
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
        leave4  48

        at      0x8029B868
        .globl  itBellunfireball_UnkMotion0_Anim
itBellunfireball_UnkMotion0_Anim:
        lwz     %r4, 0x2C(%r3)
        lfs     %f0, 0xD44(%r4)
        ls      %f1, ONE
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xD44(%r4)
        lfs     %f0, 0xD44(%r4)
        ls      %f1, ZERO
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        li      %r3, 1
        beqlr
        li      %r3, 0
        blr

        at      0x8029B8A0
        .globl  itBellunfireball_UnkMotion0_Phys
itBellunfireball_UnkMotion0_Phys:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        mr      %r3, %r31
        lwz     %r4, -0x4978(%r13)
        lfs     %f1, 0x68(%r4)
        bl      it_80274658
        lwz     %r31, 20(%r1)
        leave   24

        at      0x8029B8EC
        .globl  itBellunfireball_UnkMotion0_Coll
itBellunfireball_UnkMotion0_Coll:
        enter4  48
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      it_8026D9A0
        mr      %r3, %r31
        bl      it_8027781C
        cmpwi   %r3, 0
        beq     8f
        lwz     %r29, 0x28(%r31)
        lwz     %r28, 0xC4(%r30)
        lwz     %r28, 4(%r28)
        lfs     %f0, 0x40(%r30)
        lfs     %f1, 0x44(%r30)
        fmuls   %f0, %f0, %f0
        fmuls   %f1, %f1, %f1
        fadds   %f1, %f0, %f1
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        ble     2f
        frsqrte %f2, %f1
        ld      %f3, HALF_D
        ld      %f4, THREE_D
        .rept   4
        fmul    %f5, %f3, %f2
        fmul    %f6, %f2, %f2
        fnmsub  %f6, %f1, %f6, %f4
        fmul    %f2, %f5, %f6
        .endr
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
2:      lfs     %f0, 0x10(%r28)
        fcmpo   %cr0, %f0, %f1
        li      %r3, 1
        bgt     9f
        lwz     %r0, 0x10(%r30)
        cmpwi   %r0, 48
        li      %r6, 1184
        bne     3f
        mr      %r3, %r30
        lis     %r4, 180025@ha
        addi    %r4, %r4, 180025@l
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        li      %r6, 1147
3:      mr      %r3, %r31
        addi    %r4, %r30, 0xBC0
        li      %r5, 1
        mr      %r7, %r29
        crclr   6
        bl      efAsync_Spawn
8:      li      %r3, 0
9:      leave4  48

        at      0x8029BA38
        .globl  itBellunFireball_Logic87_DmgDealt
itBellunFireball_Logic87_DmgDealt:
        li      %r3, 1
        blr

        at      0x8029BA40
        .globl  itBellunFireball_Logic87_Reflected
itBellunFireball_Logic87_Reflected:
        forward it_80273030

        at      0x8029BA60
        .globl  itBellunFireball_Logic87_Clanked
itBellunFireball_Logic87_Clanked:
        li      %r3, 1
        blr

        at      0x8029BA68
        .globl  itBellunFireball_Logic87_HitShield
itBellunFireball_Logic87_HitShield:
        li      %r3, 1
        blr

        at      0x8029BA70
        .globl  itBellunFireball_Logic87_Absorbed
itBellunFireball_Logic87_Absorbed:
        li      %r3, 1
        blr

        at      0x8029BA78
        .globl  itBellunFireball_Logic87_ShieldBounced
itBellunFireball_Logic87_ShieldBounced:
        forward itColl_BounceOffShield

        at      0x8029BA98
        .globl  itBellunFireball_Logic87_EvtUnk
itBellunFireball_Logic87_EvtUnk:
        forward it_8026B894
