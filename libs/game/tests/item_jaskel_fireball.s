# The fireball written from its steps at its guest addresses, for the
# lockstep test of its ports: the launch along the facing, the lifetime
# and the bounce by the speed with the effect of each kind.
        .set    BASE, 0x802C027C

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"
        .include "item_bounce_speed_guest.inc"

        .text
        .globl  it_802C027C
it_802C027C:
        stwu    %r1, -0x18(%r1)
        mflr    %r0
        stw     %r0, 0x1C(%r1)
        stw     %r31, 0x14(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lfs     %f0, 0(%r5)
        lfs     %f1, 0x2C(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r4)
        li      %r0, 0
        stw     %r0, 0x48(%r4)
        stw     %r0, 0x44(%r4)
        lfs     %f1, 4(%r5)
        bl      it_80275158
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r0, 0x1C(%r1)
        mtlr    %r0
        lwz     %r31, 0x14(%r1)
        addi    %r1, %r1, 0x18
        blr

        at      0x802C02E4
        .globl  itJaskelfireball_UnkMotion0_Anim
itJaskelfireball_UnkMotion0_Anim:
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        ls      %f0, ONE
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r4)
        lfs     %f1, 0xD44(%r4)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        li      %r3, 1
        beqlr
        li      %r3, 0
        blr

        at      0x802C0368
        .globl  itJaskelfireball_UnkMotion0_Coll
itJaskelfireball_UnkMotion0_Coll:
        enter4  0x30
        mr      %r31, %r3
        bl      it_8026D9A0
        mr      %r3, %r31
        bl      it_8027781C
        cmpwi   %r3, 0
        li      %r3, 0
        beq     9f
        lwz     %r30, 0x2C(%r31)
        lwz     %r28, 0x28(%r31)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        bounce_speed
        lfs     %f0, 0xC(%r29)
        fcmpo   %cr0, %f0, %f1
        li      %r3, 1
        bgt     9f
        lwz     %r0, 0x10(%r30)
        li      %r6, 1202
        cmpwi   %r0, 105
        bne     1f
        li      %r6, 1288
1:      mr      %r3, %r31
        lwz     %r4, 0x2C(%r31)
        addi    %r4, %r4, 0xBC0
        li      %r5, 1
        mr      %r7, %r28
        crclr   6
        bl      efAsync_Spawn
        li      %r3, 0
9:      leave4  0x30
