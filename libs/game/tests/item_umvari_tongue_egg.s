# The tongue item, its copied twin and the laid egg written from their steps
# at their guest addresses, for the lockstep test of their ports: the attach
# to a bone and the release from it, each with its own state table and bone
# index; the egg's spawn, state entries, countdown with its sound and
# effect, collision steps, fall, break countdown and damage.
        .set    BASE, 0x802F2BFC

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        .set    FORTY, 0x7100           # a single the test writes

        .macro  addr reg, value
        lis     \reg, \value@ha
        addi    \reg, \reg, \value@l
        .endm

        # Attach: the item in r3 bound to bone \bone of the fighter in r4.
        .macro  attach table, bone
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        stw     %r4, 0xD04(%r31)
        stw     %r4, 0xD00(%r31)
        bl      it_8026C220
        lbz     %r0, 0xDD0(%r31)
        rlwinm  %r0, %r0, 0, 26, 24
        stb     %r0, 0xDD0(%r31)
        addr    %r3, \table
        stw     %r3, 0xBC(%r31)
        mr      %r3, %r29
        bl      \bone
        mr      %r6, %r3
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 0x10(%r4)
        lwz     %r4, 8(%r4)
        mr      %r3, %r30
        mr      %r5, %r29
        bl      it_80274F48
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 0
        bl      Item_80268E5C
        mr      %r3, %r31
        bl      it_802762BC
        mr      %r3, %r30
        bl      it_802756D0
        mr      %r3, %r30
        li      %r4, 1
        bl      it_80274ECC
        mr      %r3, %r30
        bl      it_80274C88
        mr      %r3, %r30
        bl      it_8026BD54
        mr      %r3, %r30
        bl      it_80273408
        lwz     %r0, 44(%r1)
        mtlr    %r0
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        blr
        .endm

        # Release: the item in r3 placed at the bone and removed; r4 the flag.
        .macro  release bone
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 0x10(%r4)
        lwz     %r4, 8(%r4)
        bl      it_80275070
        lwz     %r3, 0xD00(%r31)
        bl      \bone
        mr      %r4, %r3
        lwz     %r3, 0xD00(%r31)
        bl      ftLib_GetPartJObj
        li      %r4, 0
        addi    %r5, %r31, 0x4C
        bl      lb_8000B1CC
        lwz     %r3, 0xD00(%r31)
        mr      %r4, %r30
        bl      it_8027B4A4
        lwz     %r3, 0xD00(%r31)
        mr      %r4, %r30
        ls      %f1, ZERO
        bl      it_8027B378
        cmpwi   %r29, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0xD60(%r31)
1:      li      %r0, 0
        stw     %r0, 0xD04(%r31)
        stw     %r0, 0xD00(%r31)
        mr      %r3, %r30
        bl      it_8027CE44
        mr      %r3, %r30
        bl      Item_8026A8EC
        lwz     %r0, 44(%r1)
        mtlr    %r0
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        blr
        .endm

        # The egg's countdown: a break with its sound and effect at 0.
        .macro  countdown
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lfs     %f1, 0xD44(%r30)
        ls      %f0, ONE
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r30)
        lfs     %f1, 0xD44(%r30)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        ls      %f0, ONE
        stfs    %f0, 28(%r1)
        mr      %r3, %r30
        lis     %r4, 4
        addi    %r4, %r4, 0x4618
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        mr      %r3, %r31
        addi    %r4, %r30, 0xBC0
        li      %r5, 4
        li      %r6, 1231
        lwz     %r7, 0x28(%r31)
        addi    %r8, %r1, 28
        crclr   6
        bl      efAsync_Spawn
        mr      %r3, %r31
        bl      it_802F3290
9:      li      %r3, 0
        lwz     %r0, 44(%r1)
        mtlr    %r0
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 40
        blr
        .endm

        # \step(gobj, \a) in an 8-byte frame; r3 = 0.
        .macro  step_then step, a
        enter   8
        addr    %r4, \a
        bl      \step
        li      %r3, 0
        leave   8
        .endm

        # Life lowered by 1.0; r3 = 1 once it is 0.0 or below.
        .macro  lifetime
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        ls      %f0, ONE
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r4)
        lfs     %f0, 0xD44(%r4)
        ls      %f1, ZERO
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        mfcr    %r0
        rlwinm  %r3, %r0, 3, 31, 31
        blr
        .endm

        .text
        .globl  it_802F2BFC
it_802F2BFC:
        attach  0x803F9480, ftUv_SpecialN_GetBoneIndex

        at      0x802F2CCC
        .globl  it_2F2B_UnkMotion0_Anim
it_2F2B_UnkMotion0_Anim:
        li      %r3, 0
        blr

        at      0x802F2CD4
        .globl  it_2F2B_UnkMotion0_Phys
it_2F2B_UnkMotion0_Phys:
        blr

        at      0x802F2CD8
        .globl  it_2F2B_UnkMotion0_Coll
it_2F2B_UnkMotion0_Coll:
        li      %r3, 0
        blr

        at      0x802F2CE0
        .globl  it_802F2CE0
it_802F2CE0:
        release ftUv_SpecialN_GetBoneIndex

        at      0x802F2D98
        .globl  it_802F2D98
it_802F2D98:
        attach  0x803F9490, ftPv_SpecialNUv_80109238

        at      0x802F2E68
        .globl  itPuvelumvarispecialn_UnkMotion0_Anim
itPuvelumvarispecialn_UnkMotion0_Anim:
        li      %r3, 0
        blr

        at      0x802F2E70
        .globl  itPuvelumvarispecialn_UnkMotion0_Phys
itPuvelumvarispecialn_UnkMotion0_Phys:
        blr

        at      0x802F2E74
        .globl  itPuvelumvarispecialn_UnkMotion0_Coll
itPuvelumvarispecialn_UnkMotion0_Coll:
        li      %r3, 0
        blr

        at      0x802F2E7C
        .globl  it_802F2E7C
it_802F2E7C:
        release ftPv_SpecialNUv_80109238

        at      0x802F2F34
        .globl  it_802F2F34
it_802F2F34:
        stwu    %r1, -104(%r1)
        mflr    %r0
        stw     %r0, 108(%r1)
        stw     %r31, 100(%r1)
        stw     %r30, 96(%r1)
        mr      %r31, %r4
        lwz     %r0, 40(%r31)
        stw     %r0, 28(%r1)
        copy12  %r1, 52, %r31, 0
        ls      %f0, ZERO
        stfs    %f0, 60(%r1)
        copy12  %r1, 40, %r1, 52
        lfs     %f0, 28(%r31)
        stfs    %f0, 76(%r1)
        li      %r0, 0
        sth     %r0, 80(%r1)
        copy12  %r1, 64, %r31, 12
        li      %r0, 0
        stw     %r0, 20(%r1)
        stw     %r0, 24(%r1)
        lbz     %r0, 88(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 88(%r1)
        li      %r0, 0
        stw     %r0, 84(%r1)
        addi    %r3, %r1, 20
        bl      Item_80268B18
        mr.     %r30, %r3
        beq     9f
        lwz     %r3, 0x2C(%r30)
        lfs     %f0, 32(%r31)
        stfs    %f0, 0xDD4(%r3)
        lfs     %f0, 36(%r31)
        stfs    %f0, 0xC98(%r3)
        mr      %r3, %r30
        lfs     %f1, 24(%r31)
        bl      it_80275158
        mr      %r3, %r30
        bl      it_802F3020
9:      lwz     %r0, 108(%r1)
        mtlr    %r0
        lwz     %r31, 100(%r1)
        lwz     %r30, 96(%r1)
        addi    %r1, %r1, 104
        blr

        at      0x802F3020
        .globl  it_802F3020
it_802F3020:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      it_8026B3A8
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        lbz     %r0, 0xDCE(%r30)
        rlwinm  %r0, %r0, 0, 24, 30
        stb     %r0, 0xDCE(%r30)
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802F3078
        .globl  it_27CF_UnkMotion1_Anim
it_27CF_UnkMotion1_Anim:
        countdown

        at      0x802F3120
        .globl  it_27CF_UnkMotion1_Phys
it_27CF_UnkMotion1_Phys:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        leave   8

        at      0x802F3150
        .globl  it_27CF_UnkMotion1_Coll
it_27CF_UnkMotion1_Coll:
        step_then it_8026E15C, 0x802F317C

        at      0x802F317C
        .globl  it_802F317C
it_802F317C:
        enter   8
        lwz     %r4, 0x2C(%r3)
        ls      %f0, ZERO
        stfs    %f0, 0x48(%r4)
        stfs    %f0, 0x44(%r4)
        stfs    %f0, 0x40(%r4)
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        leave   8

        at      0x802F31B8
        .globl  it_27CF_UnkMotion0_Anim
it_27CF_UnkMotion0_Anim:
        countdown

        at      0x802F3260
        .globl  it_27CF_UnkMotion0_Phys
it_27CF_UnkMotion0_Phys:
        blr

        at      0x802F3264
        .globl  it_27CF_UnkMotion0_Coll
it_27CF_UnkMotion0_Coll:
        step_then it_8026D62C, 0x802F3020

        at      0x802F3290
        .globl  it_802F3290
it_802F3290:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x28(%r3)
        ls      %f0, ZERO
        stfs    %f0, 0x48(%r4)
        stfs    %f0, 0x44(%r4)
        stfs    %f0, 0x40(%r4)
        ls      %f0, FORTY
        stfs    %f0, 0xD44(%r4)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        mr      %r3, %r31
        bl      it_802756D0
        mr      %r3, %r31
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r0, 36(%r1)
        mtlr    %r0
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        blr

        at      0x802F32F8
        .globl  it_27CF_UnkMotion2_Anim
it_27CF_UnkMotion2_Anim:
        lifetime

        at      0x802F3330
        .globl  it_27CF_Logic114_DmgReceived
it_27CF_Logic114_DmgReceived:
        stwu    %r1, -24(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xCA0(%r4)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f1, 16(%r1)
        ld      %f0, SIGNED
        fsubs   %f1, %f1, %f0
        lfs     %f2, 0xDD4(%r4)
        lfs     %f3, 0xD44(%r4)
        fnmsubs %f0, %f1, %f2, %f3
        stfs    %f0, 0xD44(%r4)
        li      %r3, 0
        addi    %r1, %r1, 24
        blr

        at      0x802F3374
        .globl  it_27CF_Logic114_EvtUnk
it_27CF_Logic114_EvtUnk:
        enter   8
        bl      it_8026B894
        leave   8
