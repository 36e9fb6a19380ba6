# The hammer's loose head written from its steps at its guest addresses,
# for the lockstep test of its ports: the spawn and its launch, the entries
# of its states, the lifetime and flicker of states 2 and 3, the gravity
# and spin, the collision steps with their callbacks, the reflection and
# the callbacks that only answer.
        .set    BASE, 0x80299C48

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        # The state entries of the launched and thrown head: airborne
        # unless already, grabbable, state \state with flags \flags.
        .macro  take_off state, flags
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0xC0(%r3)
        cmpwi   %r0, 1
        beq     1f
        bl      it_802762BC
1:      mr      %r3, %r31
        bl      it_8026B390
        mr      %r3, %r31
        li      %r4, \state
        li      %r5, \flags
        bl      Item_80268E5C
        lwz     %r31, 20(%r1)
        leave   24
        .endm

        # The lifetime of states 2 and 3, with the flicker of its end.
        .macro  count_down
        enter   24
        lwz     %r4, 0x2C(%r3)
        lfs     %f0, 0xD44(%r4)
        ls      %f1, ONE
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xD44(%r4)
        ls      %f1, ZERO
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        beq     3f
        lwz     %r5, -0x4978(%r13)
        lwz     %r5, 0x34(%r5)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        stw     %r5, 12(%r1)
        lfd     %f1, 8(%r1)
        ld      %f2, UNSIGNED
        fsub    %f1, %f1, %f2
        frsp    %f1, %f1
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
        bl      it_802728C8
1:      li      %r3, 0
        b       2f
3:      li      %r3, 1
2:      leave   24
        .endm

        .text
        .globl  it_80299C48
it_80299C48:
        enter4  136
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        fill_desc 0x1C, 40, %r0
        bl      Item_80268B18
        mr.     %r28, %r3
        beq     9f
        bl      it_80299D7C
        lwz     %r3, 0x2C(%r28)
        lwz     %r4, 0xC4(%r3)
        lwz     %r4, 4(%r4)
        lfs     %f0, 0x1C+0x38(%r1)
        stfs    %f0, 0x2C(%r3)
        lfs     %f0, 0x2C(%r3)
        lfs     %f1, 0(%r29)
        lfs     %f2, 0(%r4)
        fmuls   %f1, %f1, %f2
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r3)
        lfs     %f1, 4(%r29)
        ls      %f0, HALF
        fmadds  %f0, %f1, %f2, %f0
        stfs    %f0, 0x44(%r3)
        mr      %r3, %r28
        mr      %r4, %r31
        bl      db_80225DD8
9:      leave4  136

        at      0x80299D4C
        .globl  itHammerHead_Logic40_Spawned
itHammerHead_Logic40_Spawned:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xC4(%r4)
        lwz     %r4, 4(%r4)
        lfs     %f1, 4(%r4)
        bl      it_80275158
        leave   8

        at      0x80299D7C
        .globl  it_80299D7C
it_80299D7C:
        take_off 0, 5

        at      0x80299DD0
        .globl  itHammerHead_Logic40_PickedUp
itHammerHead_Logic40_PickedUp:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xC4(%r4)
        lwz     %r4, 4(%r4)
        lfs     %f1, 4(%r4)
        bl      it_80275158
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r31, 28(%r1)
        leave   32

        at      0x80299E1C
        .globl  itHammerhead_UnkMotion1_Anim
itHammerhead_UnkMotion1_Anim:
        li      %r3, 0
        blr

        at      0x80299E24
        .globl  itHammerhead_UnkMotion1_Phys
itHammerhead_UnkMotion1_Phys:
        blr

        at      0x80299E28
        .globl  itHammerHead_Logic40_Dropped
itHammerHead_Logic40_Dropped:
        forward itHammerHead_Logic40_Thrown

        at      0x80299E48
        .globl  itHammerHead_Logic40_Thrown
itHammerHead_Logic40_Thrown:
        take_off 2, 6

        at      0x80299E9C
        .globl  itHammerhead_UnkMotion2_Anim
itHammerhead_UnkMotion2_Anim:
        count_down

        at      0x80299F1C
        .globl  itHammerhead_UnkMotion2_Phys
itHammerhead_UnkMotion2_Phys:
        enter   32
        stw     %r31, 28(%r1)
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
        lwz     %r31, 28(%r1)
        leave   32

        at      0x80299F68
        .globl  itHammerhead_UnkMotion2_Coll
itHammerhead_UnkMotion2_Coll:
        enter   8
        lis     %r4, it_80299F94@ha
        addi    %r4, %r4, it_80299F94@l
        bl      it_8026E15C
        li      %r3, 0
        leave   8

        at      0x80299F94
        .globl  it_80299F94
it_80299F94:
        forward it_80299FB4

        at      0x80299FB4
        .globl  it_80299FB4
it_80299FB4:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x44(%r4)
        stw     %r0, 0x40(%r4)
        bl      it_8026B390
        mr      %r3, %r31
        li      %r4, 3
        li      %r5, 1
        bl      Item_80268E5C
        lwz     %r31, 28(%r1)
        leave   32

        at      0x8029A000
        .globl  itHammerhead_UnkMotion3_Anim
itHammerhead_UnkMotion3_Anim:
        count_down

        at      0x8029A080
        .globl  itHammerhead_UnkMotion3_Phys
itHammerhead_UnkMotion3_Phys:
        blr

        at      0x8029A084
        .globl  itHammerhead_UnkMotion3_Coll
itHammerhead_UnkMotion3_Coll:
        enter   8
        lis     %r4, itHammerHead_Logic40_Thrown@ha
        addi    %r4, %r4, itHammerHead_Logic40_Thrown@l
        bl      it_8026D62C
        li      %r3, 0
        leave   8

        at      0x8029A0B0
        .globl  itHammerHead_Logic40_DmgDealt
itHammerHead_Logic40_DmgDealt:
        li      %r3, 0
        blr

        at      0x8029A0B8
        .globl  itHammerHead_Logic40_Clanked
itHammerHead_Logic40_Clanked:
        li      %r3, 0
        blr

        at      0x8029A0C0
        .globl  itHammerHead_Logic40_HitShield
itHammerHead_Logic40_HitShield:
        li      %r3, 0
        blr

        at      0x8029A0C8
        .globl  itHammerHead_Logic40_Reflected
itHammerHead_Logic40_Reflected:
        enter   8
        bl      it_80273030
        li      %r3, 0
        leave   8

        at      0x8029A0EC
        .globl  itHammerHead_Logic40_DmgReceived
itHammerHead_Logic40_DmgReceived:
        li      %r3, 0
        blr

        at      0x8029A0F4
        .globl  itHammerHead_Logic40_EvtUnk
itHammerHead_Logic40_EvtUnk:
        forward it_8026B894

