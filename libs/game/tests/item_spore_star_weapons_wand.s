# The star wand's spawn, use, rest, flights and hit reaction at their guest
# addresses, written from their steps; callees are linked by address.
        .include "item_spore_star_weapons.inc"

        .set    BASE, 0x80292360
        .globl  itSpirewand_Logic22_Spawned, it_802923BC, it_802923F8, itSpirewand_UnkMotion4_Coll
        .globl  itSpirewand_UnkMotion3_Coll, itSpirewand_Logic22_DmgDealt

itSpirewand_Logic22_Spawned:
        frame8
        load_uses
        bl      it_80292488
        leave8

        .org    0x802923BC - BASE
it_802923BC:
        use     it_802988E4

        .org    0x802923F8 - BASE
it_802923F8:
        rest

        .org    0x80292570 - BASE
itSpirewand_UnkMotion4_Coll:
        flight  0x802923F8

        .org    0x80292628 - BASE
itSpirewand_UnkMotion3_Coll:
        flight  0x802923F8

        .org    0x8029266C - BASE
itSpirewand_Logic22_DmgDealt:
        bounce_in_flight
