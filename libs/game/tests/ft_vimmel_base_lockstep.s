# Vimmel's kind callbacks at their guest addresses, written from their
# steps: the life reset, the loaders' copies of the attribute block, the
# clean-up of the moves, the full-charge colour, the held-item hooks and
# the knockback pair. Callees are host stand-ins; the constants lie in the
# small data where the tests put them.
        .globl  ftVm_Init_OnDeath, ftVm_Init_OnLoad, ftVm_Init_80110198, ftVm_Init_UnkMotionStates4
        .globl  ftVm_Init_OnItemPickup, ftVm_Init_OnItemInvisible, ftVm_Init_OnItemVisible, ftVm_Init_OnItemDrop
        .globl  ftVm_Init_LoadSpecialAttrs, ftVm_Init_OnKnockbackEnter, ftVm_Init_OnKnockbackExit
        .text
        .set    BASE, 0x80110094
        .set    ZERO, -0x6000
        .set    THREE, -0x5FFC
        .include "sub24d_guest.inc"

        # copies 0x74 bytes from r4 to r5
        .macro  copy_block
        li      %r0, 29
        mtctr   %r0
        addi    %r4, %r4, -4
        addi    %r6, %r5, -4
1:      lwzu    %r7, 4(%r4)
        stwu    %r7, 4(%r6)
        bdnz    1b
        .endm

start:
ftVm_Init_OnDeath:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x222C(%r4)
        stw     %r0, 0x2230(%r4)
        stw     %r0, 0x2234(%r4)
        li      %r4, 0
        li      %r5, 0
        bl      ftParts_80074A4C
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, -1
        bl      ftParts_80074A4C
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x801100EC
ftVm_Init_OnLoad:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x10C(%r31)
        lwz     %r30, 0x48(%r4)
        lbz     %r0, 0x2224(%r31)
        ori     %r0, %r0, 1
        stb     %r0, 0x2224(%r31)
        lwz     %r29, 0x2D8(%r31)
        lwz     %r4, 4(%r4)
        lwz     %r5, 0x2D8(%r31)
        copy_block
        stw     %r29, 0x2D4(%r31)
        lwz     %r3, 0(%r30)
        li      %r4, 79
        bl      it_8026B3F8
        lwz     %r3, 4(%r30)
        li      %r4, 80
        bl      it_8026B3F8
        lwz     %r3, 8(%r30)
        li      %r4, 85
        bl      it_8026B3F8
        lwz     %r3, 12(%r30)
        li      %r4, 97
        bl      it_8026B3F8
        lwz     %r29, 20(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x80110198
ftVm_Init_80110198:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftVm_SpecialN_80111FBC
        mr      %r3, %r31
        bl      ftVm_SpecialS_CheckAndDestroyChain
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x801101CC
ftVm_Init_UnkMotionStates4:
        enter   8
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0x222C(%r3)
        cmpwi   %r0, 6
        bne     1f
        li      %r4, 86
        li      %r5, 0
        bl      ftCo_800BFFD0
1:      leave   8

        pad_to  0x80110204
ftVm_Init_OnItemPickup:
        enter   40
        stmw    %r29, 28(%r1)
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
        beq     1f
        cmpwi   %r3, 2
        beq     2f
        cmpwi   %r3, 3
        beq     3f
        cmpwi   %r3, 4
        beq     4f
        b       5f
1:      mr      %r3, %r30
        li      %r4, 1
        li      %r5, 1
        bl      ftAnim_80070FB4
        b       5f
2:      mr      %r3, %r30
        li      %r4, 1
        li      %r5, 0
        bl      ftAnim_80070FB4
        b       5f
3:      mr      %r3, %r30
        li      %r4, 1
        li      %r5, 2
        bl      ftAnim_80070FB4
        b       5f
4:      mr      %r3, %r30
        li      %r4, 1
        li      %r5, 3
        bl      ftAnim_80070FB4
5:      cmpwi   %r29, 0
        beq     9f
        mr      %r3, %r30
        li      %r4, 1
        bl      ftAnim_80070C48
9:      lmw     %r29, 28(%r1)
        leave   40

        .macro  light to
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x1974(%r4)
        bl      itIsHeavy
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        li      %r4, 1
        bl      \to
1:      lwz     %r31, 20(%r1)
        leave   24
        .endm

        pad_to  0x801102E4
ftVm_Init_OnItemInvisible:
        light   ftAnim_80070CC4

        pad_to  0x8011032C
ftVm_Init_OnItemVisible:
        light   ftAnim_80070C48

        pad_to  0x80110374
ftVm_Init_OnItemDrop:
        enter   24
        stmw    %r30, 16(%r1)
        mr      %r30, %r3
        mr      %r31, %r4
        li      %r4, 1
        li      %r5, -1
        bl      ftAnim_80070FB4
        cmpwi   %r31, 0
        beq     1f
        mr      %r3, %r30
        li      %r4, 1
        bl      ftAnim_80070CC4
1:      lmw     %r30, 16(%r1)
        leave   24

        pad_to  0x801103C8
ftVm_Init_LoadSpecialAttrs:
        lwz     %r3, 0x2C(%r3)
        lwz     %r4, 0x10C(%r3)
        lwz     %r4, 4(%r4)
        lwz     %r5, 0x2D4(%r3)
        copy_block
        blr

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

        pad_to  0x80110408
ftVm_Init_OnKnockbackEnter:
        knockback THREE

        pad_to  0x8011044C
ftVm_Init_OnKnockbackExit:
        knockback ZERO
