# The event match's egg written from its steps at its guest addresses, for
# the lockstep test of its ports: the spawn and the state entries, the
# collision steps with their callbacks, the fall and spin, the pop up, the
# break test with its effects, sound and hidden model, the break countdown
# and its report, and the callbacks that answer or do nothing.
        .set    BASE, 0x8029B0C8

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        # Item_80268E5C(gobj, \state, \flags) in an 8-byte frame.
        .macro  enter_state state, flags
        enter   8
        li      %r4, \state
        li      %r5, \flags
        bl      Item_80268E5C
        leave   8
        .endm

        # \step(gobj, \a[, \b]) in an 8-byte frame; r3 = 0.
        .macro  step_then step, a, b
        enter   8
        lis     %r4, \a@ha
        addi    %r4, %r4, \a@l
        .ifnb   \b
        lis     %r5, \b@ha
        addi    %r5, %r5, \b@l
        .endif
        bl      \step
        li      %r3, 0
        leave   8
        .endm

        # The fall with the common attributes.
        .macro  fall
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        .endm

        .macro  pop_up
        enter   8
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x40(%r4)
        ls      %f0, ONE_AND_HALF
        stfs    %f0, 0x44(%r4)
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        li      %r3, 0
        leave   8
        .endm

        .text
        .globl  itEvUmvariEgg_Spawn
itEvUmvariEgg_Spawn:
        enter2  104
        mr      %r31, %r3
        li      %r0, 42
        stw     %r0, 0x14(%r1)
        copy12  %r1, 0x2C, %r31, 0
        copy12  %r1, 0x20, %r31, 0
        ls      %f0, ONE
        stfs    %f0, 0x44(%r1)
        li      %r0, 0
        sth     %r0, 0x48(%r1)
        stw     %r0, 0x40(%r1)
        stw     %r0, 0x3C(%r1)
        stw     %r0, 0x38(%r1)
        stw     %r0, 0x0C(%r1)
        lwz     %r0, 0x0C(%r1)
        stw     %r0, 0x10(%r1)
        lbz     %r0, 0x50(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x50(%r1)
        li      %r0, 0
        stw     %r0, 0x4C(%r1)
        addi    %r3, %r1, 0x0C
        bl      Item_80268B18
        mr.     %r30, %r3
        beq     9f
        bl      it_8029B268
        lwz     %r3, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 0xDD4(%r3)
9:      leave2  104

        at      0x8029B188
        .globl  itEvUmvariEgg_Logic42_Destroyed
itEvUmvariEgg_Logic42_Destroyed:
        enter   8
        li      %r3, 1
        bl      gm_801BEB68
        leave   8

        at      0x8029B1AC
        .globl  itEvUmvariEgg_Logic42_Spawned
itEvUmvariEgg_Logic42_Spawned:
        enter   8
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0xDD4(%r4)
        bl      it_8029B268
        leave   8

        at      0x8029B1D8
        .globl  it_8029B1D8
it_8029B1D8:
        enter2  32
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      it_8026B390
        li      %r0, 0
        stw     %r0, 0x48(%r30)
        stw     %r0, 0x44(%r30)
        stw     %r0, 0x40(%r30)
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        leave2  32

        at      0x8029B230
        .globl  itEvumvariegg_UnkMotion0_Anim
itEvumvariegg_UnkMotion0_Anim:
        li      %r3, 0
        blr

        at      0x8029B238
        .globl  itEvumvariegg_UnkMotion0_Phys
itEvumvariegg_UnkMotion0_Phys:
        blr

        at      0x8029B23C
        .globl  itEvumvariegg_UnkMotion0_Coll
itEvumvariegg_UnkMotion0_Coll:
        step_then it_8026D62C, it_8029B268

        at      0x8029B268
        .globl  it_8029B268
it_8029B268:
        enter_state 1, 2

        at      0x8029B290
        .globl  itEvumvariegg_UnkMotion3_Anim
itEvumvariegg_UnkMotion3_Anim:
        li      %r3, 0
        blr

        at      0x8029B298
        .globl  itEvumvariegg_UnkMotion1_Phys
itEvumvariegg_UnkMotion1_Phys:
        enter   8
        fall
        leave   8

        at      0x8029B2C8
        .globl  itEvumvariegg_UnkMotion1_Coll
itEvumvariegg_UnkMotion1_Coll:
        step_then it_8026E32C, it_8029B1D8

        at      0x8029B2F4
        .globl  itEvUmvariEgg_Logic42_PickedUp
itEvUmvariEgg_Logic42_PickedUp:
        enter_state 2, 2

        at      0x8029B31C
        .globl  itEvumvariegg_UnkMotion2_Anim
itEvumvariegg_UnkMotion2_Anim:
        li      %r3, 0
        blr

        at      0x8029B324
        .globl  itEvumvariegg_UnkMotion2_Phys
itEvumvariegg_UnkMotion2_Phys:
        blr

        at      0x8029B328
        .globl  itEvUmvariEgg_Logic42_Dropped
itEvUmvariEgg_Logic42_Dropped:
        forward itEvUmvariEgg_Logic42_Thrown

        at      0x8029B348
        .globl  itEvUmvariEgg_Logic42_Thrown
itEvUmvariEgg_Logic42_Thrown:
        enter_state 3, 6

        at      0x8029B370
        .globl  itEvumvariegg_UnkMotion3_Phys
itEvumvariegg_UnkMotion3_Phys:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        fall
        mr      %r3, %r31
        lwz     %r4, -0x4978(%r13)
        lfs     %f1, 0x68(%r4)
        bl      it_80274658
        lwz     %r31, 20(%r1)
        leave   24

        at      0x8029B3BC
        .globl  itEvumvariegg_UnkMotion3_Coll
itEvumvariegg_UnkMotion3_Coll:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      it_8026DA08
        cmpwi   %r3, 0
        li      %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      it_3F14_Logic42_DmgDealt
1:      lwz     %r31, 20(%r1)
        leave   24

        at      0x8029B400
        .globl  itEvumvariegg_UnkMotion5_Anim
itEvumvariegg_UnkMotion5_Anim:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xDD8(%r31)
        cmpwi   %r0, 40
        bne     1f
        li      %r3, 1
        bl      gm_801BEB68
1:      lwz     %r3, 0xDD8(%r31)
        addi    %r0, %r3, -1
        stw     %r0, 0xDD8(%r31)
        cmpwi   %r0, 1
        li      %r3, 0
        bge     2f
        li      %r3, 1
2:      lwz     %r31, 20(%r1)
        leave   24

        at      0x8029B460
        .globl  itEvumvariegg_UnkMotion5_Phys
itEvumvariegg_UnkMotion5_Phys:
        blr

        at      0x8029B464
        .globl  itEvumvariegg_UnkMotion5_Coll
itEvumvariegg_UnkMotion5_Coll:
        li      %r3, 0
        blr

        at      0x8029B46C
        .globl  it_3F14_Logic42_DmgDealt
it_3F14_Logic42_DmgDealt:
        pop_up

        at      0x8029B4AC
        .globl  it_3F14_Logic42_Clanked
it_3F14_Logic42_Clanked:
        pop_up

        at      0x8029B4EC
        .globl  it_3F14_Logic42_HitShield
it_3F14_Logic42_HitShield:
        pop_up

        at      0x8029B52C
        .globl  it_3F14_Logic42_Reflected
it_3F14_Logic42_Reflected:
        pop_up

        at      0x8029B56C
        .globl  itEvUmvariEgg_Logic42_DmgReceived
itEvUmvariEgg_Logic42_DmgReceived:
        enter2  40
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0xDD4(%r30)
        cmpwi   %r0, 0
        bne     9f
        lwz     %r0, 0xC9C(%r30)
        lwz     %r3, 0xC4(%r30)
        lwz     %r3, 4(%r3)
        lwz     %r3, 0(%r3)
        cmpw    %r0, %r3
        blt     9f
        ls      %f0, ONE_AND_HALF
        stfs    %f0, 16(%r1)
        li      %r3, 1231
        mr      %r4, %r31
        addi    %r5, %r30, 0x4C
        addi    %r6, %r1, 16
        crclr   6
        bl      efSync_Spawn
        li      %r3, 1231
        mr      %r4, %r31
        addi    %r5, %r30, 0x4C
        addi    %r6, %r1, 16
        crclr   6
        bl      efSync_Spawn
        mr      %r3, %r30
        li      %r4, 244
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        lwz     %r3, 0x28(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        mr      %r3, %r31
        bl      it_802756D0
        li      %r0, 0
        stw     %r0, 0x40(%r30)
        stw     %r0, 0x44(%r30)
        li      %r0, 1
        stw     %r0, 0xDD4(%r30)
        li      %r0, 60
        stw     %r0, 0xDD8(%r30)
        mr      %r3, %r31
        bl      it_8026B3A8
        mr      %r3, %r31
        li      %r4, 5
        li      %r5, 2
        bl      Item_80268E5C
9:      li      %r3, 0
        leave2  40

        at      0x8029B670
        .globl  itEvUmvariEgg_Logic42_EnteredAir
itEvUmvariEgg_Logic42_EnteredAir:
        enter_state 4, 2

        at      0x8029B698
        .globl  itEvumvariegg_UnkMotion4_Anim
itEvumvariegg_UnkMotion4_Anim:
        li      %r3, 0
        blr

        at      0x8029B6A0
        .globl  itEvumvariegg_UnkMotion4_Phys
itEvumvariegg_UnkMotion4_Phys:
        blr

        at      0x8029B6A4
        .globl  itEvumvariegg_UnkMotion4_Coll
itEvumvariegg_UnkMotion4_Coll:
        step_then it_8026E8C4, it_8029B1D8, it_8029B268

        at      0x8029B6D8
        .globl  itEvUmvariEgg_Logic42_EvtUnk
itEvUmvariEgg_Logic42_EvtUnk:
        forward it_8026B894
