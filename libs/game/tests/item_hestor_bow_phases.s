# The held bow written from its steps at its guest addresses, for the
# lockstep test of its ports: the following of the holder's phase (its two
# state changes), the first state when picked up and the animation's end,
# with the holder's scale on the root joint.
        .set    BASE, 0x802AF32C

        .include "item_kind_guest.inc"

        .macro  enter3 size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        stw     %r29, \size-12(%r1)
        .endm
        .macro  leave3 size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        lwz     %r29, \size-12(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

        # To \fail unless the recorded holder is the owner (r31 the item).
        .macro  holder_check fail
        lwz     %r3, 0xDD8(%r31)
        cmplwi  %r3, 0
        beq     \fail
        lwz     %r0, 0x518(%r31)
        cmplw   %r3, %r0
        bne     \fail
        .endm

        # r3 := the holder's phase; a kind without one counts as phase 6.
        .macro  phase
        lwz     %r0, 0x10(%r31)
        lwz     %r3, 0x518(%r31)
        cmpwi   %r0, 142
        bge     81f
        cmpwi   %r0, 78
        bge     83f
        cmpwi   %r0, 76
        blt     83f
        bl      ftHt_SpecialN_GetIndex
        b       84f
81:     cmpwi   %r0, 144
        bge     83f
        bl      ftPv_SpecialNHt800FB394
        b       84f
83:     li      %r3, 6
84:
        .endm

        # The holder's scale on the root joint, the vector at 0x14(r1).
        .macro  scale
        lfs     %f0, 0xDD4(%r31)
        stfs    %f0, 0x1C(%r1)
        stfs    %f0, 0x18(%r1)
        stfs    %f0, 0x14(%r1)
        lwz     %r29, 0x28(%r30)
        cmpwi   %r29, 0
        bne     85f
        addi    %r3, %r13, -25192
        li      %r4, 760
        addi    %r5, %r13, -25184
        bl      __assert
85:     lwz     %r0, 0x14(%r1)
        stw     %r0, 0x2C(%r29)
        lwz     %r0, 0x18(%r1)
        stw     %r0, 0x30(%r29)
        lwz     %r0, 0x1C(%r1)
        stw     %r0, 0x34(%r29)
        lwz     %r0, 0x14(%r29)
        andis.  %r3, %r0, 0x200
        bne     87f
        cmpwi   %r29, 0
        beq     87f
        andis.  %r3, %r0, 0x80
        bne     86f
        andi.   %r3, %r0, 0x40
        bne     87f
86:     mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
87:
        .endm

        # The following of the holder's phase.
        .globl  it_802AF32C
it_802AF32C:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stfd    %f31, 24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        holder_check 9f
        phase
        lwz     %r0, 0x24(%r31)
        slwi    %r5, %r3, 2
        lis     %r6, 0x803F
        addi    %r6, %r6, 0x6F08
        lwzx    %r7, %r6, %r5
        cmpw    %r7, %r0
        beq     9f
        addi    %r6, %r6, 0x1C
        lwzx    %r7, %r6, %r5
        cmpw    %r7, %r0
        bne     5f
        lfs     %f31, 0x5CC(%r31)
        mr      %r4, %r3
        mr      %r3, %r30
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r30
        bl      Item_802694CC
        mr      %r3, %r30
        fmr     %f1, %f31
        bl      Item_80268DD4
        b       9f
5:      mr      %r4, %r3
        mr      %r3, %r30
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r30
        bl      Item_802694CC
9:      lwz     %r0, 36(%r1)
        mtlr    %r0
        lfd     %f31, 24(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 32
        blr

        # Picked up: the first state, then the scale.
        at      0x802AF434
        .globl  itHestorBow_Logic100_PickedUp
itHestorBow_Logic100_PickedUp:
        enter3  48
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        holder_check 9f
        phase
        cmpwi   %r3, 0
        bne     1f
        li      %r4, 0
        b       2f
1:      cmpwi   %r3, 3
        beq     15f
        cmpwi   %r3, 6
        bne     9f
15:     li      %r4, 3
2:      mr      %r3, %r30
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r30
        bl      Item_802694CC
        scale
9:      leave3  48

        # The animation of the drawing states.
        at      0x802AF64C
        .globl  itHestorbow_UnkMotion5_Anim
itHestorbow_UnkMotion5_Anim:
        enter3  48
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        scale
        lwz     %r0, 0x24(%r31)
        cmpwi   %r0, 2
        beq     1f
        cmpwi   %r0, 5
        bne     5f
1:      lfs     %f1, -0x2AA0(%r2)
        lfs     %f2, -0x2A9C(%r2)
        lfs     %f0, 0x5CC(%r31)
        fcmpu   %cr0, %f0, %f1
        beq     2f
        fcmpo   %cr0, %f0, %f2
        cror    2, 1, 2
        bne     5f
2:      cmpwi   %r30, 0
        beq     4f
        lwz     %r3, 0x518(%r31)
        cmpwi   %r3, 0
        beq     4f
        lwz     %r5, 0x10(%r31)
        subi    %r4, %r5, 76
        cmplwi  %r4, 1
        bgt     3f
        bl      ftHt_SpecialN_UnsetFv14
        b       4f
3:      subi    %r4, %r5, 142
        cmplwi  %r4, 1
        bgt     4f
        bl      ftPv_SpecialNHt800FB444
4:      li      %r3, 1
        b       9f
5:      mr      %r3, %r30
        bl      it_802AF32C
        holder_check 8f
        lwz     %r5, 0x10(%r31)
        lwz     %r3, 0x518(%r31)
        subi    %r4, %r5, 76
        cmplwi  %r4, 1
        bgt     6f
        bl      ftHt_SpecialN_IsActiveAnd2071b6
        b       7f
6:      subi    %r4, %r5, 142
        cmplwi  %r4, 1
        bgt     10f
        bl      ftPv_SpecialNHt800FB470
7:      cmpwi   %r3, 0
        li      %r3, 0
        beq     9f
        li      %r3, 1
        b       9f
8:      li      %r3, 1
        b       9f
10:     li      %r3, 0
9:      leave3  48
