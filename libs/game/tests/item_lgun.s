# The light gun's functions at their guest addresses, written from their
# steps: the same loads, stores, compares and guest calls in the same
# order, frames of the sizes given; callees and the unit's own entries
# handed to the item core are linked by address.
        .text
        .set    BASE, 0x8028E738

        .include "item_kind_small_bodies.inc"

        at      0x8028E738, itLGun_Logic16_Spawned
        enter8
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lwz     %r0, 0(%r5)
        stw     %r0, 0xD4C(%r4)
        li      %r0, 0
        stw     %r0, 0xDD4(%r4)
        bl      it_8028E860
        leave8

        at      0x8028E774, it_8028E774
        lwz     %r5, 0x2C(%r3)
        lwz     %r5, 0xC4(%r5)
        lwz     %r5, 4(%r5)
        lfs     %f0, 4(%r5)
        stfs    %f0, 0(%r4)
        lfs     %f0, 8(%r5)
        stfs    %f0, 4(%r4)
        lfs     %f0, 0xC(%r5)
        stfs    %f0, 8(%r4)
        blr

        at      0x8028E79C, it_8028E79C
        enter8
        lwz     %r5, 0x2C(%r3)
        lwz     %r0, 0xD4C(%r5)
        cmpwi   %r0, 0
        ble     1f
        lwz     %r6, 0xD4C(%r5)
        subi    %r0, %r6, 1
        stw     %r0, 0xD4C(%r5)
1:      lwz     %r3, 0x518(%r5)
        frsp    %f1, %f1
        bl      it_80298168
        leave8

        at      0x8028E828, itLgun_UnkMotion0_Anim
        zero
        at      0x8028E830, itLgun_UnkMotion0_Phys
        blr
        at      0x8028E834, itLgun_UnkMotion0_Coll
        step    it_8026D62C, it_8028E860
        at      0x8028E860, it_8028E860
        state_change 1, 2
        at      0x8028E888, itLgun_UnkMotion4_Anim
        zero

        at      0x8028E8C0, itLgun_UnkMotion4_Coll
        air_coll it_8028E7D8

        at      0x8028E904, itLGun_Logic16_PickedUp
        state_change 2, 2
        at      0x8028E92C, itLgun_UnkMotion2_Anim
        zero
        at      0x8028E934, itLgun_UnkMotion2_Phys
        blr

        at      0x8028E938, it_8028E938
        enter8
        lwz     %r4, 0x2C(%r3)
        li      %r0, 40
        stw     %r0, 0xDD4(%r4)
        li      %r4, 3
        li      %r5, 2
        bl      Item_80268E5C
        leave8

        at      0x8028E96C, itLgun_UnkMotion3_Anim
        enter8
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xDD4(%r4)
        subi    %r0, %r5, 1
        stw     %r0, 0xDD4(%r4)
        lwz     %r0, 0xDD4(%r4)
        cmpwi   %r0, 1
        bge     1f
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
1:      li      %r3, 0
        leave8

        at      0x8028E9B4, itLgun_UnkMotion3_Phys
        blr
        at      0x8028E9B8, itLGun_Logic16_Dropped
        state_change 4, 6
        at      0x8028E9E0, itLGun_Logic16_Thrown
        state_change 4, 6
        at      0x8028EA54, itLGun_Logic16_DmgDealt
        bounce
        at      0x8028EA78, itLGun_Logic16_Clanked
        bounce
        at      0x8028EA9C, itLGun_Logic16_HitShield
        bounce
        at      0x8028EAC0, itLGun_Logic16_Reflected
        one_call it_80273030
        at      0x8028EAE0, itLGun_Logic16_ShieldBounced
        one_call itColl_BounceOffShield
        at      0x8028EB00, itLGun_Logic16_EnteredAir
        state_change 5, 2
        at      0x8028EB28, itLgun_UnkMotion5_Anim
        zero
        at      0x8028EB30, itLgun_UnkMotion5_Phys
        blr
        at      0x8028EB34, itLgun_UnkMotion5_Coll
        either_step it_8028E7D8, it_8028E860
        at      0x8028EB68, itLGun_Logic16_EvtUnk
        one_call it_8026B894
