# The lipstick's spawn, use, rest, held animation, flights and hit reaction
# at their guest addresses, written from their steps; callees are linked by
# address.
        .include "item_spore_star_weapons.inc"

        .set    BASE, 0x8029570C
        .globl  itLipstick_Logic23_Spawned, it_80295770, it_802957AC, itLipstick_UnkMotion2_Anim
        .globl  itLipstick_UnkMotion4_Coll, itLipstick_UnkMotion3_Coll, itLipstick_Logic23_DmgDealt

itLipstick_Logic23_Spawned:
        frame8
        load_uses
        li      %r0, 0
        stw     %r0, 0xDAC(%r4)
        bl      it_8029583C
        leave8

        .org    0x80295770 - BASE
it_80295770:
        use     it_8029A114

        .org    0x802957AC - BASE
it_802957AC:
        rest

        .org    0x802958F0 - BASE
itLipstick_UnkMotion2_Anim:
        lwz     %r4, 0x2C(%r3)
        li      %r0, 1
        stw     %r0, 0xDAC(%r4)
        li      %r3, 0
        blr

        .org    0x80295930 - BASE
itLipstick_UnkMotion4_Coll:
        flight  0x802957AC

        .org    0x802959E8 - BASE
itLipstick_UnkMotion3_Coll:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xD4C(%r31)
        cmpwi   %r0, 0
        bne     1f
        bl      it_8026DF34
        b       9f
1:      bl      it_8026DAA8
        mr      %r29, %r3
        rlwinm. %r0, %r29, 0, 28, 31
        beq     8f
        lwz     %r0, 0xDAC(%r31)
        cmpwi   %r0, 0
        beq     2f
        lwz     %r3, 0x518(%r31)
        addi    %r4, %r31, 0x4C
        lfs     %f1, 0x2C(%r31)
        li      %r5, 0
        bl      it_8029A218
        li      %r0, 0
        stw     %r0, 0xDAC(%r31)
2:      mr      %r3, %r30
        mr      %r4, %r29
        bl      it_80276FC4
        rlwinm. %r0, %r29, 0, 31, 31
        beq     8f
        mr      %r3, %r30
        bl      it_8026DBC8
        cmpwi   %r3, 0
        beq     8f
        mr      %r3, %r30
        bl      it_8026B390
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r31)
        stfs    %f0, 0x44(%r31)
        stfs    %f0, 0x40(%r31)
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
8:      li      %r3, 0
9:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        .org    0x80295ACC - BASE
itLipstick_Logic23_DmgDealt:
        bounce_in_flight
