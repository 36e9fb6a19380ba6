# Elbrin's kind unit at its guest addresses, written from its steps: the
# death, item and knockback hooks, the loaders of the special-attribute
# block, the release-effect callbacks and the neutral special's state-exit
# callback. Callees are host stand-ins; the constants lie in the small data
# where the tests put them.
        .globl  ftEb_Init_OnDeath, ftEb_Init_OnItemPickup, ftEb_Init_OnItemInvisible, ftEb_Init_OnItemVisible
        .globl  ftEb_Init_OnItemDrop, ftEb_Init_OnLoadForAurenz, ftEb_Init_OnLoad, ftEb_Init_LoadSpecialAttrs
        .globl  ftEb_Init_OnKnockbackEnter, ftEb_Init_OnKnockbackExit, ftEb_SpecialN_801365A8
        .globl  ftEb_SpecialN_8013666C, ftEb_SpecialN_80136730
        .text
        .set    BASE, 0x80136258
        .set    THREE, -0x7000
        .set    ZERO, -0x6FFC
        .include "sub24d_guest.inc"

        # copies the 152 bytes at r4 to r5 (r6, ctr)
        .macro  copy_block
        li      %r0, 38
        mtctr   %r0
77:
        lwz     %r6, 0(%r4)
        addi    %r4, %r4, 4
        stw     %r6, 0(%r5)
        addi    %r5, %r5, 4
        bdnz    77b
        .endm

        # the load of the fighter record in r3
        .macro  load
        lwz     %r4, 0x10C(%r3)
        lwz     %r5, 0x2D8(%r3)
        lwz     %r4, 4(%r4)
        mr      %r7, %r5
        copy_block
        stw     %r7, 0x2D4(%r3)
        blr
        .endm

        .macro  knockback value
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        li      %r4, 1
        lfs     %f1, \value(%r2)
        bl      ftAnim_800704F0
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, \value(%r2)
        bl      ftAnim_800704F0
        lwz     %r31, 20(%r1)
        leave   24
        .endm

        .macro  release_effect clone, own, here
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0x2219(%r31)
        andi.   %r0, %r0, 0x80
        bne     3f
        bl      ftLib_GetKind
        cmpwi   %r3, 26
        bne     1f
        li      %r3, \clone
        mr      %r4, %r30
        lwz     %r5, 0x5E8(%r31)
        lwz     %r5, 0(%r5)
        crclr   6
        bl      efSync_Spawn
        b       2f
1:
        cmpwi   %r3, 18
        bne     2f
        li      %r3, \own
        mr      %r4, %r30
        lwz     %r5, 0x5E8(%r31)
        lwz     %r5, 0(%r5)
        crclr   6
        bl      efSync_Spawn
2:
        lbz     %r0, 0x2219(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2219(%r31)
3:
        lis     %r3, 0x8006
        addi    %r0, %r3, -0x45C0
        stw     %r0, 0x21D4(%r31)
        addi    %r0, %r3, -0x453C
        stw     %r0, 0x21D8(%r31)
        li      %r0, 0
        stw     %r0, 0x21BC(%r31)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        leave   24
        .endm

start:
ftEb_Init_OnDeath:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        li      %r4, 0
        li      %r5, 0
        bl      ftParts_80074A4C
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 0
        bl      ftParts_80074A4C
        lwz     %r4, 0x2C(%r31)
        li      %r0, 0
        stw     %r0, 0x222C(%r4)
        lwz     %r31, 20(%r1)
        leave   24
        pad_to  0x801362B0
ftEb_Init_OnItemPickup:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x1974(%r31)
        bl      itIsHeavy
        cmpwi   %r3, 0
        bne     9f
        lwz     %r3, 0x1974(%r31)
        bl      itGetHoldKind
        cmpwi   %r3, 1
        li      %r5, 1
        beq     5f
        cmpwi   %r3, 2
        li      %r5, 0
        beq     5f
        cmpwi   %r3, 3
        li      %r5, 2
        beq     5f
        cmpwi   %r3, 4
        li      %r5, 3
        bne     6f
5:
        mr      %r3, %r30
        li      %r4, 0
        bl      ftAnim_80070FB4
6:
        cmplwi  %r29, 0
        beq     9f
        mr      %r3, %r30
        li      %r4, 1
        bl      ftAnim_80070C48
9:
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        leave   40
        pad_to  0x80136390
ftEb_Init_OnItemInvisible:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x1974(%r4)
        bl      itIsHeavy
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        li      %r4, 0
        bl      ftAnim_80070CC4
1:
        lwz     %r31, 20(%r1)
        leave   24
        pad_to  0x801363D8
ftEb_Init_OnItemVisible:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x1974(%r4)
        bl      itIsHeavy
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        li      %r4, 0
        bl      ftAnim_80070C48
1:
        lwz     %r31, 20(%r1)
        leave   24
        pad_to  0x80136420
ftEb_Init_OnItemDrop:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        li      %r4, 0
        li      %r5, -1
        bl      ftAnim_80070FB4
        cmplwi  %r30, 0
        beq     1f
        mr      %r3, %r31
        li      %r4, 1
        bl      ftAnim_80070CC4
1:
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        leave   24
        pad_to  0x80136474
ftEb_Init_OnLoadForAurenz:
        load
        pad_to  0x801364AC
ftEb_Init_OnLoad:
        lwz     %r3, 0x2C(%r3)
        load
        pad_to  0x801364E8
ftEb_Init_LoadSpecialAttrs:
        lwz     %r3, 0x2C(%r3)
        lwz     %r4, 0x10C(%r3)
        lwz     %r5, 0x2D4(%r3)
        lwz     %r4, 4(%r4)
        copy_block
        blr
        pad_to  0x80136520
ftEb_Init_OnKnockbackEnter:
        knockback THREE
        pad_to  0x80136564
ftEb_Init_OnKnockbackExit:
        knockback ZERO
        pad_to  0x801365A8
ftEb_SpecialN_801365A8:
        release_effect 1297, 1266
        pad_to  0x8013666C
ftEb_SpecialN_8013666C:
        release_effect 1298, 1267
        pad_to  0x80136730
ftEb_SpecialN_80136730:
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2200(%r4)
        stw     %r0, 0x2340(%r4)
        blr
        pad_to  0x80136744
