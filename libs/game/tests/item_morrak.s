# The hopping creature written from its steps at its guest addresses, for
# the lockstep test of its ports: the same loads, stores, compares and guest
# calls in the same order, frames of the sizes given. Constants are read
# through r2 from words the test writes; callees are linked by address.
        .text
        .set    BASE, 0x802CC6E4
        .set    ZERO, 0x700             # 0.0
        .set    ONE, 0x704              # 1.0
        .set    BURST_SCALE, 0x710      # 1.1

        .include "item_creature_bodies.inc"

        # effect 1123, velocity y = attribute +0x08, state 2
        .macro  flight
        effect  1123, BURST_SCALE
        lwz     %r3, 0xC4(%r30)
        lwz     %r3, 4(%r3)
        lfs     %f0, 8(%r3)
        stfs    %f0, 0x44(%r30)
        enter_state 2
        .endm

at 0x802CC6E4, itMorrak_Logic6_Spawned
        open    24
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 0xDAC(%r30)
        bl      it_802CC944
        lwz     %r3, 0xC4(%r30)
        lwz     %r3, 4(%r3)
        lfs     %f1, 0(%r3)
        mr      %r3, %r31
        bl      it_80279CDC
        close   24

at 0x802CC740, it_802CC740
        returns_at_once

at 0x802CC744, itMorrak_Logic6_EvtUnk
        forget

at 0x802CC764, itMorrak_UnkMotion1_Anim
        on_animation_end it_802CC7D8

at 0x802CC7A4, itMorrak_UnkMotion1_Phys
        returns_at_once

at 0x802CC7A8, itMorrak_UnkMotion1_Coll
        step    it_8026E7E0, it_802CC7D4

at 0x802CC7D4, it_802CC7D4
        returns_at_once

at 0x802CC7D8, it_802CC7D8
        open    40
        flight
        close   40

at 0x802CC860, itMorrak_UnkMotion2_Anim
        open    40
        mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        flight
1:      bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 0x50(%r30)
        li      %r3, 0
        fcmpo   %cr0, %f1, %f0
        bge     2f
        li      %r3, 1
2:      close   40

at 0x802CC91C, itMorrak_UnkMotion2_Phys
        rise_acceleration

at 0x802CC93C, itMorrak_UnkMotion2_Coll
        zero

at 0x802CC944, it_802CC944
        airborne_state0_posed

at 0x802CC9B8, itMorrak_UnkMotion0_Anim
        grow_in

at 0x802CC9DC, itMorrak_UnkMotion0_Phys
        open    40
        mr      %r3, %r31
        bl      it_8027A09C
        cmpwi   %r3, 0
        beq     1f
        effect  1124, BURST_SCALE
        mr      %r3, %r31
        bl      it_80273454
        lwz     %r3, 0xC4(%r30)
        lwz     %r3, 4(%r3)
        lfs     %f0, 4(%r3)
        stfs    %f0, 0x44(%r30)
        enter_state 1
        set_bit 0xDD1, 6
1:      close   40

at 0x802CCA8C, itMorrak_UnkMotion0_Coll
        landing_step it_802CC740

        .org    0x802CCAB4 - BASE
