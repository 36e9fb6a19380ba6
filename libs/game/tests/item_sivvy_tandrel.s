# The pausing and the appearing creatures written from their steps at their
# guest addresses, for the lockstep test of their ports: the same loads,
# stores, compares and guest calls in the same order, frames of the sizes
# given. Constants are read through r2 from words the test writes; callees
# are linked by address.
        .text
        .set    BASE, 0x802D3B18
        .set    ZERO, 0x700             # 0.0
        .set    ONE, 0x704              # 1.0
        .set    SPARKLE_SCALE, 0x714    # 2.8

        .include "item_creature_bodies.inc"

        # effect 1131 at the root joint, then state 1; the sound after it
        .macro  sparkle_then_state1
        effect  1131, SPARKLE_SCALE
        enter_state 1
        .endm
        .macro  sound
        mr      %r3, %r30
        li      %r4, 10025
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        .endm

        # the local 1.0, state 1, effect 1138 at the root joint
        .macro  appear
        lwz     %r29, 0x28(%r31)
        lfs     %f0, ONE(%r2)
        stfs    %f0, 0x14(%r1)
        enter_state 1
        li      %r3, 1138
        mr      %r4, %r31
        mr      %r5, %r29
        addi    %r6, %r1, 0x14
        crclr   6
        bl      efSync_Spawn
        .endm

at 0x802D3B18, itSivvy_Logic22_Spawned
        face_nowhere_then_release it_802D3D94

at 0x802D3B6C, it_802D3B6C
        forget

at 0x802D3B8C, it_802D3B8C
        open    24
        bl      it_80273454
        mr      %r3, %r31
        bl      it_802D3BE0
        sound
        close   24

at 0x802D3BE0, it_802D3BE0
        open    32
        sparkle_then_state1
        close   32

at 0x802D3C50, itSivvy_UnkMotion1_Anim
        on_animation_end it_802D3C9C

at 0x802D3C90, itSivvy_UnkMotion1_Phys
        returns_at_once

at 0x802D3C94, itSivvy_UnkMotion1_Coll
        zero

at 0x802D3C9C, it_802D3C9C
        depart_random_side

at 0x802D3D28, itSivvy_UnkMotion2_Anim
        above_blast_zone_top

at 0x802D3D6C, itSivvy_UnkMotion2_Phys
        rise_acceleration

at 0x802D3D8C, itSivvy_UnkMotion2_Coll
        zero

at 0x802D3D94, it_802D3D94
        airborne_state0_posed

at 0x802D3E08, itSivvy_UnkMotion0_Anim
        grow_in

at 0x802D3E2C, itSivvy_UnkMotion0_Phys
        open    40
        mr      %r3, %r31
        bl      it_8027A09C
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      it_80273454
        sparkle_then_state1
        sound
1:      close   40

at 0x802D3ED0, itSivvy_UnkMotion0_Coll
        landing_step it_802D3B8C

# The appearing creature.
at 0x802D3EF8, itTandrel_Logic23_Spawned
        face_nowhere_then_release it_802D4168

at 0x802D3F4C, it_802D3F4C
        forget

at 0x802D3F6C, it_802D3F6C
        enter24
        bl      it_80273454
        mr      %r3, %r31
        bl      it_802D3FA0
        leave24

at 0x802D3FA0, it_802D3FA0
        open    40, 2
        appear
        close   40, 2

at 0x802D4024, itTandrel_UnkMotion1_Anim
        on_animation_end it_802D4070

at 0x802D4064, itTandrel_UnkMotion1_Phys
        returns_at_once

at 0x802D4068, itTandrel_UnkMotion1_Coll
        zero

at 0x802D4070, it_802D4070
        depart_random_side

at 0x802D40FC, itTandrel_UnkMotion2_Anim
        above_blast_zone_top

# velocity y first, then the attributes
at 0x802D4140, itTandrel_UnkMotion2_Phys
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x44(%r4)
        lwz     %r3, 0xC4(%r4)
        lwz     %r3, 4(%r3)
        lfs     %f0, 0x0C(%r3)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x44(%r4)
        blr

at 0x802D4160, itTandrel_UnkMotion2_Coll
        zero

at 0x802D4168, it_802D4168
        airborne_state0_posed

at 0x802D41DC, itTandrel_UnkMotion0_Anim
        grow_in

at 0x802D4200, itTandrel_UnkMotion0_Phys
        open    40, 2
        bl      it_8027A09C
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      it_80273454
        appear
1:      close   40, 2

at 0x802D429C, itTandrel_UnkMotion0_Coll
        landing_step it_802D3F6C

        .org    0x802D42C4 - BASE
