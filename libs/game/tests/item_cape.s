# The cape written from its steps at its guest addresses, for the lockstep
# test of its ports: the spawn into the hand with its descriptor, the
# Destroyed callback, the removal, the hitlag forwarders, the pick-up and
# the state 1 animation with its two effect requests.
        .set    BASE, 0x802B2560

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        .set    D, 0x1C

        .macro  copy_words to, to_off, from, from_off
        lwz     %r5, \from_off(\from)
        lwz     %r6, \from_off+4(\from)
        lwz     %r7, \from_off+8(\from)
        stw     %r5, \to_off(\to)
        stw     %r6, \to_off+4(\to)
        stw     %r7, \to_off+8(\to)
        .endm

        # The effect \id at the bone at \bone of the joint table, when the
        # request word at \request is set (cleared first).
        .macro  effect request, id, bone
        lwz     %r0, \request(%r30)
        cmpwi   %r0, 0
        beq     61f
        li      %r0, 0
        stw     %r0, \request(%r30)
        mr      %r3, %r31
        addi    %r4, %r30, 0xBC0
        li      %r5, 0
        li      %r6, \id
        lwz     %r7, 0xBBC(%r30)
        lwz     %r7, \bone(%r7)
        crclr   6
        bl      efAsync_Spawn
61:
        .endm

        .text
        at      0x802B2560
        .globl  it_802B2560
it_802B2560:
        enter   120
        stw     %r31, 116(%r1)
        stw     %r30, 112(%r1)
        stw     %r29, 108(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        stw     %r6, D+0x08(%r1)
        copy_words %r1, D+0x20, %r30, 0
        copy_words %r1, D+0x14, %r1, D+0x20
        li      %r0, 0
        stw     %r0, D+0x34(%r1)
        stw     %r0, D+0x30(%r1)
        stw     %r0, D+0x2C(%r1)
        stfs    %f1, D+0x38(%r1)
        sth     %r0, D+0x3C(%r1)
        stw     %r0, D+0x40(%r1)
        stw     %r31, D+0x00(%r1)
        lwz     %r0, D+0x00(%r1)
        stw     %r0, D+0x04(%r1)
        lbz     %r0, D+0x44(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, D+0x44(%r1)
        addi    %r3, %r1, D
        bl      Item_80268B18
        mr.     %r30, %r3
        beq     9f
        mr      %r4, %r31
        mr      %r5, %r29
        bl      Item_8026AB54
        mr      %r3, %r30
        mr      %r4, %r31
        bl      db_80225DD8
        mr      %r3, %r30
9:      lwz     %r0, 124(%r1)
        mtlr    %r0
        lwz     %r31, 116(%r1)
        lwz     %r30, 112(%r1)
        lwz     %r29, 108(%r1)
        addi    %r1, %r1, 120
        blr

        at      0x802B2644
        .globl  itBellunCape_Logic41_Destroyed
itBellunCape_Logic41_Destroyed:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x518(%r4)
        cmplwi  %r3, 0
        beq     1f
        bl      ftBl_SpecialS_Reset
1:      leave   8

        at      0x802B2674
        .globl  it_802B2674
it_802B2674:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        cmplwi  %r4, 0
        beq     9f
        lwz     %r3, 0x518(%r4)
        cmplwi  %r3, 0
        beq     1f
        bl      ftBl_SpecialS_Reset
1:      mr      %r3, %r31
        bl      Item_8026A8EC
9:      lwz     %r0, 36(%r1)
        mtlr    %r0
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        blr

        at      0x802B26C0
        .globl  it_802B26C0
it_802B26C0:
        forward it_8026B724

        at      0x802B26E0
        .globl  it_802B26E0
it_802B26E0:
        forward it_8026B73C

        at      0x802B2700
        .globl  it_2725_Logic41_PickedUp
it_2725_Logic41_PickedUp:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0xDB0(%r4)
        stw     %r0, 0xDAC(%r4)
        lwz     %r0, 0x518(%r4)
        cmplwi  %r0, 0
        beq     9f
        bl      ftLib_GetGroundAir
        cmpwi   %r3, 1
        li      %r4, 0
        bne     1f
        li      %r4, 1
1:      mr      %r3, %r31
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r31
        bl      Item_802694CC
        mr      %r3, %r31
        bl      it_80274574
9:      lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802B2788
        .globl  itBelluncape_UnkMotion1_Anim
itBelluncape_UnkMotion1_Anim:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        effect  0xDAC, 1149, 0x40
        effect  0xDB0, 1150, 0x18
        lwz     %r3, 0x518(%r30)
        cmplwi  %r3, 0
        beq     8f
        bl      ftBl_SpecialS_CheckItemCapeRemove
        cmpwi   %r3, 0
        li      %r3, 0
        beq     9f
        lwz     %r3, 0x518(%r30)
        bl      ftBl_SpecialS_Reset
8:      li      %r3, 1
9:      lwz     %r0, 44(%r1)
        mtlr    %r0
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 40
        blr

        at      0x802B2870
        .globl  it_802B2870
it_802B2870:
        forward it_8026B894
