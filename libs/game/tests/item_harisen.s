# The harisen written from its steps at its guest addresses, for the
# lockstep test of its ports: the scale from the kind attribute and back,
# the rest, the fall steps, the swing states, the drop, the dropped fall's
# collision and the hit reactions. Singles in the operand order of the
# steps.
        .set    BASE, 0x802927E8

        .include "item_kind_guest.inc"

        .macro  small_open
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        .endm

        .macro  small_close
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr
        .endm

        .macro  swing state
        small_open
        lwz     %r4, 0x2C(%r3)
        stfs    %f1, 0x5D0(%r4)
        li      %r4, \state
        li      %r5, 2
        bl      Item_80268E5C
        small_close
        .endm

        .macro  hit_in_flight
        small_open
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x24(%r4)
        cmpwi   %r0, 7
        beq     1f
        cmpwi   %r0, 8
        bne     2f
1:      bl      itColl_BounceOffVictim
2:      li      %r3, 0
        small_close
        .endm

        .text
        .globl  it_802927E8
it_802927E8:
        small_open
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lfs     %f1, 0(%r5)
        lwz     %r6, 0xCC(%r4)
        lfs     %f0, 0x60(%r6)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x38(%r4)
        lwz     %r3, 0x28(%r3)
        bl      it_80272F7C
        small_close

        at      0x8029282C
        .globl  it_8029282C
it_8029282C:
        small_open
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xCC(%r4)
        lfs     %f0, 0x60(%r5)
        stfs    %f0, 0x38(%r4)
        bl      Item_8026849C
        small_close

        at      0x8029287C
        .globl  it_8029287C
it_8029287C:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      it_8026B390
        li      %r0, 0
        stw     %r0, 0x48(%r31)
        stw     %r0, 0x44(%r31)
        stw     %r0, 0x40(%r31)
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x8029293C
        .globl  itHarisen_UnkMotion1_Phys
itHarisen_UnkMotion1_Phys:
        small_open
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        small_close

        at      0x80292998
        .globl  it_80292998
it_80292998:
        swing   3

        at      0x802929C8
        .globl  it_802929C8
it_802929C8:
        swing   4

        at      0x802929F8
        .globl  it_802929F8
it_802929F8:
        swing   5

        at      0x80292A28
        .globl  it_80292A28
it_80292A28:
        small_open
        lwz     %r4, 0x2C(%r3)
        lis     %r0, 0x3F80
        stw     %r0, 0x5D0(%r4)
        li      %r4, 6
        li      %r5, 2
        bl      Item_80268E5C
        small_close

        at      0x80292A90
        .globl  itHarisen_Logic24_Dropped
itHarisen_Logic24_Dropped:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lis     %r0, 0x3F80
        stw     %r0, 0x5D0(%r4)
        lwz     %r5, 0xCC(%r4)
        lfs     %f0, 0x60(%r5)
        stfs    %f0, 0x38(%r4)
        bl      Item_8026849C
        mr      %r3, %r31
        li      %r4, 8
        li      %r5, 6
        bl      Item_80268E5C
        lwz     %r0, 36(%r1)
        mtlr    %r0
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        blr

        at      0x80292AE8
        .globl  itHarisen_UnkMotion8_Coll
itHarisen_UnkMotion8_Coll:
        small_open
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xD4C(%r4)
        cmpwi   %r0, 0
        beq     1f
        lis     %r4, it_8029287C@ha
        addi    %r4, %r4, it_8029287C@l
        bl      it_8026E15C
        li      %r3, 0
        b       2f
1:      bl      it_8026DF34
2:      small_close

        at      0x80292B54
        .globl  itHarisen_UnkMotion8_Phys
itHarisen_UnkMotion8_Phys:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        lwz     %r4, -0x4978(%r13)
        lfs     %f1, 0x68(%r4)
        mr      %r3, %r31
        bl      it_80274658
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x80292BCC
        .globl  itHarisen_Logic24_DmgDealt
itHarisen_Logic24_DmgDealt:
        hit_in_flight

        at      0x80292C70
        .globl  itHarisen_Logic24_Clanked
itHarisen_Logic24_Clanked:
        hit_in_flight

        at      0x80292CCC
        .globl  itHarisen_Logic24_HitShield
itHarisen_Logic24_HitShield:
        hit_in_flight
