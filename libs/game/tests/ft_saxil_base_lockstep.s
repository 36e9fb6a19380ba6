# Saxil's base unit at its guest addresses, written from its steps: death,
# load, the two clean-ups, the full-charge flash, the attribute reload and
# the knockback hooks; callees are host stand-ins.
        .globl  ftSx_Init_OnDeath, ftSx_Init_OnLoad, ftSx_Init_OnDeath2, ftSx_Init_OnTakeDamage
        .globl  ftSx_Init_UnkMotionStates4, ftSx_Init_LoadSpecialAttrs, ftSx_Init_OnKnockbackEnter
        .globl  ftSx_Init_OnKnockbackExit
        .text
        .set    BASE, 0x80144DFC
        .set    K0, -0x7000
        .set    K1, -0x6FFC
        .set    K3, -0x6FF8
        .set    KSIGNED, -0x6FE0
        .include "sub24d_guest.inc"

        # the 136 attribute bytes from the block at r4 to the one at r5
        .macro  copy_attrs
        li      %r0, 17
        mtctr   %r0
170:    lwz     %r7, 0(%r4)
        lwz     %r8, 4(%r4)
        stw     %r7, 0(%r5)
        stw     %r8, 4(%r5)
        addi    %r4, %r4, 8
        addi    %r5, %r5, 8
        bdnz    170b
        .endm

        .macro  two_calls first, second
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      \first
        mr      %r3, %r31
        bl      \second
        lwz     %r31, 20(%r1)
        leave   24
        .endm

        .macro  knockback value
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        li      %r4, 2
        lfs     %f1, \value(%r2)
        bl      ftAnim_800704F0
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, \value(%r2)
        bl      ftAnim_800704F0
        lwz     %r31, 20(%r1)
        leave   24
        .endm

start:
ftSx_Init_OnDeath:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r4, 0
        li      %r5, 0
        bl      ftParts_80074A4C
        li      %r0, 0
        stw     %r0, 0x222C(%r31)
        stw     %r0, 0x2230(%r31)
        stw     %r0, 0x2234(%r31)
        stw     %r0, 0x2238(%r31)
        stw     %r0, 0x223C(%r31)
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x80144E48
ftSx_Init_OnLoad:
        enter   32
        stmw    %r30, 24(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x10C(%r31)
        lwz     %r30, 0x48(%r3)
        lwz     %r4, 4(%r3)
        lwz     %r5, 0x2D8(%r31)
        copy_attrs
        lwz     %r0, 0x2D8(%r31)
        stw     %r0, 0x2D4(%r31)
        lwz     %r3, 0x5E8(%r31)
        lbz     %r0, 0x18(%r3)
        ori     %r0, %r0, 0x08
        stb     %r0, 0x18(%r3)
        lbz     %r0, 0x2221(%r31)
        ori     %r0, %r0, 0x20
        stb     %r0, 0x2221(%r31)
        lwz     %r3, 0(%r30)
        li      %r4, 110
        bl      it_8026B3F8
        lwz     %r3, 4(%r30)
        li      %r4, 112
        bl      it_8026B3F8
        lmw     %r30, 24(%r1)
        leave   32

        pad_to  0x80144EE4
ftSx_Init_OnDeath2:
        two_calls ftSx_SpecialLw_RemoveDisable, ftSx_SpecialN_OnTakeDamage

        pad_to  0x80144F18
ftSx_Init_OnTakeDamage:
        two_calls ftSx_SpecialLw_RemoveDisable, ftSx_SpecialN_OnDeath

        pad_to  0x80144F58
ftSx_Init_UnkMotionStates4:
        enter   32
        lwz     %r3, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r3)
        lwz     %r0, 0x2234(%r3)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x14(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x10(%r1)
        lfd     %f0, 0x10(%r1)
        lfd     %f1, KSIGNED(%r2)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0(%r4)
        fcmpu   %cr0, %f0, %f1
        bne     9f
        li      %r4, 92
        li      %r5, 0
        bl      ftCo_800BFFD0
9:      leave   32

        pad_to  0x80144FB4
ftSx_Init_LoadSpecialAttrs:
        lwz     %r3, 0x2C(%r3)
        lwz     %r4, 0x10C(%r3)
        lwz     %r4, 4(%r4)
        lwz     %r5, 0x2D4(%r3)
        copy_attrs
        lfs     %f1, 0x38(%r3)
        lfs     %f0, K1(%r2)
        fcmpu   %cr0, %f1, %f0
        beqlr
        lwz     %r5, 0x2D4(%r3)
        lfs     %f0, 0x80(%r5)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r5)
        lfs     %f0, 0x84(%r5)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r5)
        blr

        pad_to  0x80145018
ftSx_Init_OnKnockbackEnter:
        knockback K3

        pad_to  0x8014505C
ftSx_Init_OnKnockbackExit:
        knockback K0
