# The screw ball's, metal box's and cloaking item's functions at their guest
# addresses, written from their steps: the same loads, stores, compares and
# guest calls in the same order, frames of the sizes given. The constant 0.0
# is read through r2 from a word the test writes; callees and the units'
# own entries handed to the item core are linked by address.
        .text
        .set    BASE, 0x80294AB0
        .set    ZERO, 0x700             # 0.0

        .include "item_kind_small_bodies.inc"

# The screw ball.
        at      0x80294AB0, itScball_Logic30_Spawned
        one_call it_80294B58
        at      0x80294B20, itScball_UnkMotion0_Anim
        zero
        at      0x80294B28, itScball_UnkMotion0_Phys
        blr
        at      0x80294B2C, itScball_UnkMotion0_Coll
        step    it_8026D62C, it_80294B58
        at      0x80294B58, it_80294B58
        state_change 1, 2
        at      0x80294B80, itScball_UnkMotion1_Anim
        zero
        at      0x80294BB8, itScball_UnkMotion1_Coll
        step    it_8026E15C, it_80294AD0
        at      0x80294BE4, itScball_Logic30_PickedUp
        state_change 2, 2
        at      0x80294C0C, itScball_UnkMotion2_Anim
        zero
        at      0x80294C3C, itScball_Logic30_Thrown
        state_change 3, 6
        at      0x80294C64, itScball_UnkMotion3_Anim
        zero
        at      0x80294CB8, itScball_UnkMotion3_Coll
        step    it_8026E15C, it_80294AD0
        at      0x80294CE4, itScball_Logic30_EnteredAir
        state_change 4, 2
        at      0x80294D0C, itScball_UnkMotion4_Anim
        zero
        at      0x80294D14, itScball_UnkMotion4_Phys
        blr
        at      0x80294D18, itScball_UnkMotion4_Coll
        either_step it_80294AD0, it_80294B58
        at      0x80294D4C, itScball_Logic30_DmgDealt
        li      %r3, 1
        blr
        at      0x80294D54, itScball_Logic30_Clanked
        li      %r3, 1
        blr
        at      0x80294D5C, itScball_Logic30_Reflected
        one_call it_80273030
        at      0x80294D7C, itScball_Logic30_HitShield
        bounce

# The metal box.
        at      0x802953C8, itMetalB_Logic32_Spawned
        enter8
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0xDCE(%r4)
        rlwinm  %r0, %r0, 0, 0, 30
        stb     %r0, 0xDCE(%r4)
        bl      it_80295498
        leave8
        at      0x802953FC, it_802953FC
        land
        at      0x8029544C, itMetalb_UnkMotion0_Anim
        zero
        at      0x80295454, itMetalb_UnkMotion0_Phys
        blr
        at      0x80295458, itMetalb_UnkMotion0_Coll
        grounded_on_slope it_80295498
        at      0x80295498, it_80295498
        state_change 1, 2
        at      0x802954C0, itMetalb_UnkMotion3_Anim
        zero
        at      0x802954C8, itMetalb_UnkMotion1_Phys
        gravity
        at      0x802954F8, itMetalb_UnkMotion1_Coll
        step    it_8026E15C, it_802953FC
        at      0x80295524, itMetalB_Logic32_PickedUp
        state_change 2, 2
        at      0x8029554C, itMetalb_UnkMotion2_Anim
        zero
        at      0x8029557C, itMetalb_UnkMotion3_Phys
        gravity
        at      0x802955AC, itMetalb_UnkMotion3_Coll
        on_floor
        at      0x802955E0, itMetalB_Logic32_DmgReceived
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r31, %r3
        bl      it_8027236C
        mr.     %r30, %r3
        beq     2f
        lhz     %r0, 0(%r30)
        cmplwi  %r0, 4
        bne     1f
        lwz     %r4, 0x2C(%r31)
        lbz     %r0, 0xDCF(%r4)
        rlwinm. %r0, %r0, 0, 30, 30
        beq     1f
        mr      %r3, %r30
        mr      %r4, %r31
        bl      ftLib_ApplyMetalBox
        mr      %r3, %r30
        bl      ftLib_IsSubFighter
        mr      %r29, %r3
        mr      %r3, %r30
        bl      ftLib_GetPlayerIndex
        clrlwi  %r3, %r3, 24
        mr      %r4, %r29
        mr      %r5, %r31
        bl      pl_8003E17C
        b       2f
1:      lwz     %r4, 0x2C(%r31)
        li      %r0, 0
        stw     %r0, 0xCEC(%r4)
2:      li      %r3, 1
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
        at      0x80295684, itMetalB_Logic32_EnteredAir
        state_change 4, 2
        at      0x802956AC, itMetalb_UnkMotion4_Anim
        zero
        at      0x802956B4, itMetalb_UnkMotion4_Phys
        blr
        at      0x802956B8, itMetalb_UnkMotion4_Coll
        either_step it_802953FC, it_80295498
        at      0x802956EC, itMetalB_Logic32_EvtUnk
        one_call it_8026B894

# The cloaking item.
        at      0x80295C48, itSpyCloak_Logic33_Spawned
        one_call it_80295D04
        at      0x80295CB8, itSpycloak_UnkMotion0_Anim
        zero
        at      0x80295CC0, itSpycloak_UnkMotion0_Phys
        blr
        at      0x80295CC4, itSpycloak_UnkMotion0_Coll
        grounded_on_slope it_80295D04
        at      0x80295D04, it_80295D04
        state_change 1, 2
        at      0x80295D2C, itSpycloak_UnkMotion3_Anim
        zero
        at      0x80295D34, itSpycloak_UnkMotion1_Phys
        gravity
        at      0x80295D64, itSpycloak_UnkMotion1_Coll
        step    it_8026E15C, it_80295C68
        at      0x80295D90, itSpyCloak_Logic33_PickedUp
        state_change 2, 2
        at      0x80295DB8, itSpycloak_UnkMotion2_Anim
        zero
        at      0x80295DE8, itSpycloak_UnkMotion3_Phys
        gravity
        at      0x80295E18, itSpycloak_UnkMotion3_Coll
        on_floor
        at      0x80295E4C, itSpyCloak_Logic33_EnteredAir
        state_change 4, 2
        at      0x80295E74, itSpycloak_UnkMotion4_Anim
        zero
        at      0x80295E7C, itSpycloak_UnkMotion4_Phys
        blr
        at      0x80295E80, itSpycloak_UnkMotion4_Coll
        either_step it_80295C68, it_80295D04
        at      0x80295EB4, itSpyCloak_Logic33_EvtUnk
        one_call it_8026B894
