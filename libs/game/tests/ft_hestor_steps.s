# Hestor's floating-point and flag steps at their guest addresses, written
# from the functions' steps for their lockstep tests; the callees are host
# stand-ins. Constants of the code sit in the small data where the tests put
# them; a float comparison for order is fcmpo, one for equality fcmpu.
        .set    BASE, 0x800EAD84
        .set    ZERO, -0x7000
        .set    ONE, -0x6FFC
        .set    MONE, -0x6FF8
        .set    PI, -0x6FF0
        .set    MPI, -0x6FE8
        .set    TWOPI, -0x6FE0
        .set    MAGS, -0x6FD8
        .set    MAGU, -0x6FD0
        .set    COMMON, 0x804D6554
        .set    THREE, -0x6FC8
        .set    C0, 0x804D9340
        .set    C1, 0x804D9344
        .set    C2, 0x804D9348

        .macro  at name, addr
        .org    \addr - BASE
        .globl  \name
\name:
        .endm

        .text

        .macro  prologue size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        .endm
        .macro  epilogue size
        lwz     %r30, \size-8(%r1)
        lwz     %r31, \size-4(%r1)
        lwz     %r0, \size+4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm
        .macro  slots
        lis     %r0, 0x800EAF58@h
        ori     %r0, %r0, 0x800EAF58@l
        stw     %r0, 0x21DC(%r31)
        stw     %r0, 0x21E4(%r31)
        .endm

# The reset at spawn: the three part groups from three sites, then the
# references in their order.
        at      ftHt_Init_OnDeath, 0x800EAD84
        prologue 0x18
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r4, 0
        li      %r5, 0
        bl      ftParts_80074A4C
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 0
        bl      ftParts_80074A4C
        mr      %r3, %r30
        li      %r4, 2
        li      %r5, 0
        bl      ftParts_80074A4C
        li      %r0, 0
        stw     %r0, 0x222C(%r31)
        stw     %r0, 0x2234(%r31)
        stw     %r0, 0x2238(%r31)
        stw     %r0, 0x223C(%r31)
        stw     %r0, 0x2240(%r31)
        stw     %r0, 0x2238(%r31)
        stw     %r0, 0x2244(%r31)
        epilogue 0x18

# The pick-up's second form: group 1 for a heavy answer of exactly 1, group
# 2 always, then the plain hook with the flag.
        at      ftHt_Init_OnItemPickupExt, 0x800EAFA4
        prologue 0x20
        stw     %r29, 0x14(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x1974(%r31)
        bl      itIsHeavy
        cmpwi   %r3, 1
        bne     1f
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 1
        bl      ftParts_80074A4C
1:      mr      %r3, %r30
        li      %r4, 2
        li      %r5, 1
        bl      ftParts_80074A4C
        mr      %r3, %r30
        mr      %r4, %r29
        bl      ftHt_Init_OnItemPickup
        lwz     %r29, 0x14(%r1)
        epilogue 0x20

# The plain pick-up, which the second form calls: nothing for a heavy item,
# the hold kind's variant, then shown with a flag.
        at      ftHt_Init_OnItemPickup, 0x800EB11C
        prologue 0x28
        stw     %r29, 0x1C(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x1974(%r31)
        bl      itIsHeavy
        cmpwi   %r3, 0
        bne     9f
        lwz     %r3, 0x1974(%r31)
        bl      itGetHoldKind
        li      %r5, 1
        cmpwi   %r3, 1
        beq     5f
        li      %r5, 0
        cmpwi   %r3, 2
        beq     5f
        li      %r5, 2
        cmpwi   %r3, 3
        beq     5f
        li      %r5, 3
        cmpwi   %r3, 4
        bne     6f
5:      mr      %r3, %r30
        li      %r4, 1
        bl      ftAnim_80070FB4
6:      cmpwi   %r29, 0
        beq     9f
        mr      %r3, %r30
        li      %r4, 1
        bl      ftAnim_80070C48
9:      lwz     %r29, 0x1C(%r1)
        epilogue 0x28

# The drop: slot 1 posed empty, hidden only with a flag.
        at      ftHt_Init_OnItemDrop, 0x800EB1FC
        prologue 0x20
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
1:      epilogue 0x20
# The block again from the master copy; the return height scaled unless the
# scale is exactly 1.0.
        at      ftHt_Init_LoadSpecialAttrs, 0x800EB250
        lwz     %r5, 0x2C(%r3)
        lwz     %r4, 0x10C(%r5)
        lwz     %r6, 0x2D4(%r5)
        lwz     %r4, 4(%r4)
        li      %r0, 55
        mtctr   %r0
        addi    %r7, %r4, -4
        addi    %r8, %r6, -4
1:      lwzu    %r0, 4(%r7)
        stwu    %r0, 4(%r8)
        bdnz    1b
        lfs     %f1, 0x38(%r5)
        lfs     %f0, ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        beqlr
        lfs     %f0, 0x28(%r6)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x28(%r6)
        blr

        .macro  knockback value
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stw     %r31, 0x14(%r1)
        mr      %r31, %r3
        li      %r4, 1
        lfs     %f1, \value(%r2)
        bl      ftAnim_800704F0
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, \value(%r2)
        bl      ftAnim_800704F0
        lwz     %r31, 0x14(%r1)
        lwz     %r0, 0x1C(%r1)
        addi    %r1, %r1, 0x18
        mtlr    %r0
        blr
        .endm
        at      ftHt_Init_OnKnockbackEnter, 0x800EB2AC
        knockback THREE
        at      ftHt_Init_OnKnockbackExit, 0x800EB2F0
        knockback ZERO

# The stopped hit: push back from the master's factor, against the hit.
        at      ftHt_800EB334, 0x800EB334
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stw     %r31, 0x14(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x10C(%r31)
        lwz     %r4, 4(%r4)
        lfs     %f1, 0xD8(%r4)
        lwz     %r3, 0x19A4(%r31)
        bl      ftCo_80092ED8
        lis     %r3, COMMON@ha
        lwz     %r3, COMMON@l(%r3)
        lfs     %f0, 0x294(%r3)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0xEC(%r31)
        lfs     %f1, 0x19AC(%r31)
        lfs     %f2, ZERO(%r2)
        fcmpo   %cr0, %f1, %f2
        lfs     %f0, 0xEC(%r31)
        blt     1f
        fneg    %f0, %f0
1:      stfs    %f0, 0xEC(%r31)
        mr      %r3, %r31
        lis     %r4, 2
        addi    %r4, %r4, 0x716A
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        lwz     %r31, 0x14(%r1)
        lwz     %r0, 0x1C(%r1)
        addi    %r1, %r1, 0x18
        mtlr    %r0
        blr

# The down aerial's hit: velocity, fast fall off, the timer, and the set-back.
        at      lwOnHit, 0x800EB484
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x30(%r1)
        stfd    %f31, 0x28(%r1)
        stw     %r31, 0x24(%r1)
        stw     %r30, 0x20(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        lfs     %f1, 0x54(%r4)
        lfs     %f0, 0x50(%r4)
        fsubs   %f31, %f1, %f0
        bl      ftColl_8007AFF8
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, 0x4C(%r4)
        stfs    %f0, 0x84(%r31)
        lbz     %r0, 0x221A(%r31)
        rlwinm  %r0, %r0, 0, 29, 27
        stb     %r0, 0x221A(%r31)
        lfs     %f0, 0x50(%r4)
        stfs    %f0, 0x2340(%r31)
        lfs     %f0, 0x894(%r31)
        fcmpo   %cr0, %f0, %f31
        ble     1f
        mr      %r3, %r30
        li      %r4, 69
        li      %r5, 0
        li      %r6, 0
        fmr     %f1, %f31
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        bl      Fighter_ChangeMotionState
1:      lwz     %r30, 0x20(%r1)
        lwz     %r31, 0x24(%r1)
        lfd     %f31, 0x28(%r1)
        lwz     %r0, 0x34(%r1)
        addi    %r1, %r1, 0x30
        mtlr    %r0
        blr

# The down aerial's timer: run down by the rate, the capsules back on when it
# runs out before the end frame; then the common aerial animation.
        at      lwOnAnim, 0x800EB528
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x58(%r1)
        stmw    %r27, 0x44(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0x2340(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        lfs     %f2, 0x89C(%r31)
        fsubs   %f1, %f1, %f2
        stfs    %f1, 0x2340(%r31)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     2f
        lwz     %r27, 0x2D4(%r31)
        lfs     %f1, 0x894(%r31)
        lfs     %f0, 0x54(%r27)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        li      %r29, 0
        addi    %r28, %r31, 0x914
1:      mr      %r3, %r30
        mr      %r4, %r29
        bl      ftColl_8007B064
        mr      %r3, %r28
        lwz     %r4, 0x58(%r27)
        mr      %r5, %r30
        bl      ftColl_8007ABD0
        addi    %r29, %r29, 1
        addi    %r28, %r28, 0x138
        addi    %r27, %r27, 4
        cmpwi   %r29, 3
        blt     1b
2:      mr      %r3, %r30
        bl      ftCo_AttackAir_Anim
        lmw     %r27, 0x44(%r1)
        lwz     %r0, 0x5C(%r1)
        addi    %r1, %r1, 0x58
        mtlr    %r0
        blr

# The down special's entries: a held bomb thrown, another item kept, else
# the move's state with the bomb's callback.
        .macro  bomb_entry throw, state
        prologue 0x18
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r4, \throw
        bl      updateBomb
        cmpwi   %r3, 1
        beq     1f
        li      %r0, 0
        stw     %r0, 0x2210(%r31)
        mr      %r3, %r30
        li      %r4, \state
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lis     %r0, 0x800EB7C8@h
        ori     %r0, %r0, 0x800EB7C8@l
        stw     %r0, 0x21BC(%r31)
1:      epilogue 0x18
        .endm
        at      ftHt_SpecialLw_Enter, 0x800EB65C
        bomb_entry 108, 358
        at      ftHt_SpecialAirLw_Enter, 0x800EB6DC
        bomb_entry 112, 359

        at      updateBomb, 0x800EB75C
        prologue 0x20
        mr      %r30, %r3
        mr      %r31, %r4
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0x1974(%r3)
        cmpwi   %r3, 0
        beq     9f
        bl      itGetKind
        cmpwi   %r3, 58
        beq     2f
        cmpwi   %r3, 59
        bne     3f
2:      mr      %r3, %r30
        mr      %r4, %r31
        bl      ftCo_800957F4
3:      li      %r3, 1
9:      epilogue 0x20

# The bomb appears in the hand when the script's bit is up.
        at      spawnBomb, 0x800EB7C8
        prologue 0x30
        stw     %r29, 0x24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        lbz     %r0, 0x2210(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     9f
        lbz     %r0, 0x2210(%r31)
        rlwinm  %r0, %r0, 0, 25, 31
        stb     %r0, 0x2210(%r31)
        mr      %r3, %r31
        li      %r4, 31
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, 20
        bl      lb_8000B1CC
        lwz     %r5, 0x10C(%r31)
        lwz     %r5, 8(%r5)
        lbz     %r5, 16(%r5)
        lwz     %r6, 0x48(%r29)
        mr      %r3, %r30
        addi    %r4, %r1, 20
        lfs     %f1, 0x2C(%r31)
        bl      it_8029DD58
        stw     %r3, 0x1974(%r31)
        mr      %r29, %r3
        mr      %r3, %r30
        li      %r4, 2
        li      %r5, 1
        bl      ftParts_80074A4C
        cmpwi   %r29, 0
        beq     9f
        mr      %r3, %r30
        li      %r4, 1
        bl      ftpickupitem_80094818
9:      lwz     %r29, 0x24(%r1)
        epilogue 0x30

# The spin's effect, once, at the kind's joints; the hitlag callbacks; the
# callback gone.
        at      onAccessory4, 0x800EBA4C
        prologue 0x18
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        li      %r4, 1
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r5, %r4, %r0
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 6
        bne     1f
        lwz     %r6, 0x180(%r4)
        b       2f
1:      lwz     %r6, 0x1A0(%r4)
2:      lbz     %r0, 0x2219(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     4f
        lwz     %r0, 0xE0(%r31)
        li      %r3, 1211
        cmpwi   %r0, 0
        beq     3f
        li      %r3, 1212
3:      mr      %r4, %r30
        crclr   6
        bl      efSync_Spawn
        lbz     %r0, 0x2219(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2219(%r31)
4:      lis     %r3, 0x8005BA40@h
        ori     %r3, %r3, 0x8005BA40@l
        stw     %r3, 0x21D4(%r31)
        lis     %r3, 0x8005BAC4@h
        ori     %r3, %r3, 0x8005BAC4@l
        stw     %r3, 0x21D8(%r31)
        li      %r0, 0
        stw     %r0, 0x21BC(%r31)
        epilogue 0x18

# The air up special's entry: the state, then the velocities and the jumps.
        at      ftHt_SpecialAirHi_Enter, 0x800EBB80
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x30(%r1)
        stw     %r31, 0x2C(%r1)
        stw     %r30, 0x28(%r1)
        stw     %r29, 0x24(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        li      %r4, 357
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        mr      %r3, %r29
        bl      ftAnim_8006EBA4
        lfs     %f1, 0x80(%r31)
        lfs     %f0, 0x34(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x40(%r30)
        stfs    %f0, 0x84(%r31)
        lwz     %r0, 0x168(%r31)
        stb     %r0, 0x1968(%r31)
        lis     %r0, 0x800EBA4C@h
        ori     %r0, %r0, 0x800EBA4C@l
        stw     %r0, 0x21BC(%r31)
        lwz     %r29, 0x24(%r1)
        lwz     %r30, 0x28(%r1)
        lwz     %r31, 0x2C(%r1)
        lwz     %r0, 0x34(%r1)
        addi    %r1, %r1, 0x30
        mtlr    %r0
        blr

        .macro  air_physics
        lwz     %r4, 0x2D4(%r31)
        lfs     %f1, 0x16C(%r31)
        lfs     %f0, 0x44(%r4)
        fmuls   %f1, %f1, %f0
        lfs     %f2, 0x170(%r31)
        mr      %r3, %r31
        bl      ftCommon_Fall
        lwz     %r4, 0x2D4(%r31)
        lfs     %f2, 0x174(%r31)
        lfs     %f0, 0x38(%r4)
        fmuls   %f2, %f2, %f0
        lfs     %f3, 0x17C(%r31)
        lfs     %f0, 0x3C(%r4)
        fmuls   %f3, %f3, %f0
        lfs     %f1, ZERO(%r2)
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_DriftSimple
        .endm

        at      ftHt_SpecialAirHi_Phys, 0x800EBCB4
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x28(%r1)
        stw     %r31, 0x24(%r1)
        lwz     %r31, 0x2C(%r3)
        air_physics
        lwz     %r31, 0x24(%r1)
        lwz     %r0, 0x2C(%r1)
        addi    %r1, %r1, 0x28
        mtlr    %r0
        blr

        at      ftHt_SpecialHi_Phys, 0x800EBD30
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x40(%r1)
        stw     %r31, 0x3C(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        bne     1f
        air_physics
        b       2f
1:      bl      ft_80084F3C
2:      lwz     %r31, 0x3C(%r1)
        lwz     %r0, 0x44(%r1)
        addi    %r1, %r1, 0x40
        mtlr    %r0
        blr

# The boomerang's return target: the position, raised by the height.
        at      ftHt_SpecialHi_GetPosWithAdjustedY, 0x800EBEEC
        lwz     %r5, 0x2C(%r3)
        lwz     %r0, 0xB0(%r5)
        stw     %r0, 0(%r4)
        lwz     %r0, 0xB4(%r5)
        stw     %r0, 4(%r4)
        lwz     %r0, 0xB8(%r5)
        stw     %r0, 8(%r4)
        lwz     %r6, 0x2D4(%r5)
        lfs     %f1, 4(%r4)
        lfs     %f0, 0x28(%r6)
        fadds   %f0, %f1, %f0
        stfs    %f0, 4(%r4)
        blr

# The strong-throw test: a full stick, and fewer stick frames than the limit.
        at      on21EC, 0x800EBF2C
        stwu    %r1, -0x20(%r1)
        lwz     %r5, 0x2C(%r3)
        lis     %r6, COMMON@ha
        lwz     %r6, COMMON@l(%r6)
        lfs     %f0, 0x620(%r5)
        fabs    %f0, %f0
        lfs     %f1, 0x3C(%r6)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     1f
        lwz     %r0, 0x40(%r6)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x1C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x18(%r1)
        lfd     %f0, 0x18(%r1)
        lfd     %f1, MAGS(%r2)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0x44(%r6)
        fadds   %f0, %f0, %f1
        lbz     %r0, 0x673(%r5)
        stw     %r0, 0x14(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x10(%r1)
        lfd     %f1, 0x10(%r1)
        lfd     %f2, MAGU(%r2)
        fsubs   %f1, %f1, %f2
        fcmpo   %cr0, %f0, %f1
        ble     1f
        lbz     %r0, 0x2072(%r5)
        li      %r3, 1
        rlwimi  %r0, %r3, 3, 28, 28
        stb     %r0, 0x2072(%r5)
        li      %r0, 1
        stw     %r0, 0x2230(%r5)
        b       2f
1:      li      %r0, 0
        stw     %r0, 0x2230(%r5)
2:      addi    %r1, %r1, 0x20
        blr

# The launch velocity and angle from the stick, mirrored when facing left.
        at      calcAnglePos, 0x800EC0C4
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x40(%r1)
        stfd    %f31, 0x38(%r1)
        stfd    %f30, 0x30(%r1)
        stfd    %f29, 0x28(%r1)
        stw     %r31, 0x24(%r1)
        stw     %r30, 0x20(%r1)
        lwz     %r31, 0x2C(%r3)
        mr      %r30, %r4
        fmr     %f31, %f1
        lwz     %r5, 0x2D4(%r31)
        lfs     %f1, 0x18(%r5)
        lfs     %f0, 0x1C(%r5)
        fmuls   %f30, %f1, %f0
        lfs     %f0, 0x624(%r31)
        fabs    %f0, %f0
        lfs     %f1, 0x14(%r5)
        fcmpo   %cr0, %f0, %f1
        bgt     1f
        lfs     %f30, ZERO(%r2)
1:      lfs     %f1, 0x624(%r31)
        lfs     %f2, 0x620(%r31)
        fabs    %f2, %f2
        bl      atan2f
        fcmpo   %cr0, %f1, %f30
        ble     2f
        fmr     %f1, %f30
        b       3f
2:      fneg    %f0, %f30
        fcmpo   %cr0, %f1, %f0
        bge     3f
        fmr     %f1, %f0
3:      fmr     %f29, %f1
        bl      cosf
        fmuls   %f0, %f31, %f1
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0(%r30)
        fmr     %f1, %f29
        bl      sinf
        fmuls   %f0, %f31, %f1
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 4(%r30)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 8(%r30)
        fmr     %f1, %f29
        lfs     %f2, 0x2C(%r31)
        lfs     %f3, MONE(%r2)
        fcmpu   %cr0, %f2, %f3
        bne     5f
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        lfd     %f2, PI(%r2)
        bge     4f
        lfd     %f2, MPI(%r2)
4:      fsub    %f1, %f2, %f1
        frsp    %f1, %f1
        fcmpo   %cr0, %f1, %f0
        bge     5f
        lfd     %f2, TWOPI(%r2)
        fadd    %f1, %f1, %f2
        frsp    %f1, %f1
5:      lwz     %r30, 0x20(%r1)
        lwz     %r31, 0x24(%r1)
        lfd     %f29, 0x28(%r1)
        lfd     %f30, 0x30(%r1)
        lfd     %f31, 0x38(%r1)
        lwz     %r0, 0x44(%r1)
        addi    %r1, %r1, 0x40
        mtlr    %r0
        blr

# The throw's callback: the boomerang spawned in the hand on the script's
# bit, then launched on the request while it is still held.
        at      ftHt_SpecialS_onAccessory4, 0x800EC210
        prologue 0x40
        stw     %r29, 0x34(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        lbz     %r0, 0x2210(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     2f
        lbz     %r0, 0x2210(%r31)
        rlwinm  %r0, %r0, 0, 25, 31
        stb     %r0, 0x2210(%r31)
        mr      %r3, %r31
        li      %r4, 31
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, 0x24
        bl      lb_8000B1CC
        mr      %r3, %r31
        li      %r4, 31
        bl      ftParts_GetBoneIndex
        mr      %r5, %r3
        lwz     %r6, 0x2C(%r29)
        mr      %r3, %r30
        addi    %r4, %r1, 0x24
        lfs     %f1, 0x2C(%r31)
        bl      it_802A013C
        stw     %r3, 0x1984(%r31)
        stw     %r3, 0x2234(%r31)
        cmpwi   %r3, 0
        beq     2f
        li      %r0, 1
        stw     %r0, 0x222C(%r31)
        lis     %r0, 0x800EAF38@h
        ori     %r0, %r0, 0x800EAF38@l
        stw     %r0, 0x21E8(%r31)
        lis     %r0, 0x800EAF58@h
        ori     %r0, %r0, 0x800EAF58@l
        stw     %r0, 0x21DC(%r31)
2:      lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r3, 0x2234(%r31)
        cmpwi   %r3, 0
        beq     9f
        bl      it_8029FDBC
        cmpwi   %r3, 0
        beq     9f
        lwz     %r0, 0x2230(%r31)
        cmpwi   %r0, 0
        beq     3f
        lfs     %f1, 0x20(%r29)
        b       4f
3:      lfs     %f1, 0x24(%r29)
4:      mr      %r3, %r30
        addi    %r4, %r1, 0x14
        bl      calcAnglePos
        lwz     %r3, 0x2234(%r31)
        addi    %r4, %r1, 0x14
        bl      it_802A0534
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2204(%r31)
9:      lwz     %r29, 0x34(%r1)
        epilogue 0x40

# Forgetting the arrow, as the release calls it.
        at      ftHt_SpecialN_UnsetArrow, 0x800ECC0C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        cmpwi   %r3, 0
        beq     1f
        lwz     %r4, 0x2C(%r3)
        cmpwi   %r4, 0
        beq     1f
        lwz     %r0, 0x223C(%r4)
        cmpwi   %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0x223C(%r4)
        lwz     %r0, 0x2234(%r4)
        cmpwi   %r0, 0
        bne     1f
        lwz     %r0, 0x2240(%r4)
        cmpwi   %r0, 0
        bne     1f
        bl      ftHt_Init_BoomerangExists
1:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .macro  release ref, other
        lwz     %r4, 0x2C(%r30)
        cmpwi   %r4, 0
        beq     7f
        lwz     %r0, \ref(%r4)
        cmpwi   %r0, 0
        beq     7f
        li      %r0, 0
        stw     %r0, \ref(%r4)
        lwz     %r0, 0x2234(%r4)
        cmpwi   %r0, 0
        bne     7f
        lwz     %r0, \other(%r4)
        cmpwi   %r0, 0
        bne     7f
        mr      %r3, %r30
        bl      ftHt_Init_BoomerangExists
7:
        .endm

# The air neutral special's entry: the move cleared, the bow spawned in the
# bow hand, or the move given up by the fall its lag chooses.
        at      ftHt_SpecialAirN_Enter, 0x800ECF78
        prologue 0x68
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x2344(%r31)
        stfs    %f0, 0x2340(%r31)
        li      %r0, 0
        stw     %r0, 0x2358(%r31)
        stw     %r0, 0x220C(%r31)
        stw     %r0, 0x2208(%r31)
        stw     %r0, 0x2204(%r31)
        stw     %r0, 0x2200(%r31)
        li      %r4, 347
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        slots
        lwz     %r3, 0x2D4(%r31)
        lfs     %f1, 4(%r3)
        mr      %r3, %r30
        bl      ftAnim_SetAnimRate
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lwz     %r0, 0x2240(%r31)
        cmpwi   %r0, 0
        bne     5f
        mr      %r3, %r31
        li      %r4, 49
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, 0x44
        bl      lb_8000B1CC
        mr      %r3, %r31
        li      %r4, 49
        bl      ftParts_GetBoneIndex
        mr      %r5, %r3
        lwz     %r6, 0x2D4(%r31)
        lwz     %r6, 0x10(%r6)
        mr      %r3, %r30
        addi    %r4, %r1, 0x44
        lfs     %f1, 0x2C(%r31)
        bl      it_802AF1A4
        stw     %r3, 0x2240(%r31)
        cmpwi   %r3, 0
        beq     5f
        slots
        b       9f
5:      release 0x223C, 0x2240
        release 0x2240, 0x223C
        lwz     %r3, 0x2D4(%r31)
        lfs     %f2, 8(%r3)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f2, %f0
        bne     6f
        mr      %r3, %r30
        bl      ftCo_Fall_Enter
        b       9f
6:      mr      %r3, %r30
        li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        lfs     %f1, ONE(%r2)
        bl      ftCo_80096900
9:      epilogue 0x68

# The aim: the hands measured from the guest's zero vectors, the bow hand
# against the first part, the angle between the hands, the nocked arrow.
        .macro  aim a
        lis     %r5, 0x803B7520@ha
        addi    %r5, %r5, 0x803B7520@l
        li      %r0, 9
        mtctr   %r0
        addi    %r6, %r5, -4
        addi    %r7, %r1, \a-4
1:      lwzu    %r0, 4(%r6)
        stwu    %r0, 4(%r7)
        bdnz    1b
        mr      %r3, %r31
        li      %r4, 31
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, \a
        bl      lb_8000B1CC
        mr      %r3, %r31
        li      %r4, 49
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, \a+12
        bl      lb_8000B1CC
        lwz     %r4, 0x5E8(%r31)
        lwz     %r3, 0(%r4)
        li      %r4, 0
        addi    %r5, %r1, \a+24
        bl      lb_8000B1CC
        lfs     %f1, \a+12(%r1)
        lfs     %f0, \a+24(%r1)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x234C(%r31)
        lfs     %f1, \a+16(%r1)
        lfs     %f0, \a+28(%r1)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x2350(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x2354(%r31)
        lfs     %f1, \a+16(%r1)
        lfs     %f0, \a+4(%r1)
        fsubs   %f1, %f1, %f0
        lfs     %f2, \a+12(%r1)
        lfs     %f0, \a(%r1)
        fsubs   %f2, %f2, %f0
        bl      atan2f
        stfs    %f1, 0x2348(%r31)
        lwz     %r3, 0x223C(%r31)
        cmpwi   %r3, 0
        beq     8f
        addi    %r4, %r1, \a+12
        addi    %r5, %r1, \a
        bl      it_802A8398
8:
        .endm

# The ground draw: the charge request taken before the charge, the rate,
# the arrow nocked on its request (or the move given up), the aim, and the
# loop once the draw is complete.
        at      ftHt_SpecialNStart_Anim, 0x800ED15C
        prologue 0x88
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2208(%r31)
        cmpwi   %r0, 0
        beq     1f
        lfs     %f1, 0x2340(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lfs     %f0, ONE(%r2)
        stfs    %f0, 0x2340(%r31)
        li      %r0, 0
        stw     %r0, 0x2208(%r31)
1:      lwz     %r3, 0x2D4(%r31)
        lfs     %f1, 4(%r3)
        mr      %r3, %r30
        bl      ftAnim_SetAnimRate
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 1
        bne     3f
        lwz     %r0, 0x223C(%r31)
        cmpwi   %r0, 0
        bne     3f
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        mr      %r3, %r31
        li      %r4, 31
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, 8
        bl      lb_8000B1CC
        mr      %r3, %r31
        li      %r4, 31
        bl      ftParts_GetBoneIndex
        mr      %r5, %r3
        lwz     %r6, 0x2D4(%r31)
        lwz     %r6, 0xC(%r6)
        mr      %r3, %r30
        addi    %r4, %r1, 8
        lfs     %f1, 0x2C(%r31)
        bl      it_802A83E0
        stw     %r3, 0x223C(%r31)
        cmpwi   %r3, 0
        bne     2f
        release 0x223C, 0x2240
        release 0x2240, 0x223C
        mr      %r3, %r30
        bl      ft_8008A2BC
        b       9f
2:      slots
3:      aim     0x18
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        li      %r4, 345
        lis     %r5, 4
        addi    %r5, %r5, 0x10
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        slots
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
9:      epilogue 0x88

        at      ftHt_SpecialNLoop_Anim, 0x800ED480
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x40(%r1)
        stw     %r31, 0x3C(%r1)
        stw     %r30, 0x38(%r1)
        lwz     %r31, 0x2C(%r3)
        aim     8
        lwz     %r30, 0x38(%r1)
        lwz     %r31, 0x3C(%r1)
        lwz     %r0, 0x44(%r1)
        addi    %r1, %r1, 0x40
        mtlr    %r0
        blr

# The draw's interrupt: the charge counted and clamped, the end on release.
        at      ftHt_SpecialNStart_IASA, 0x800EDD88
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x20(%r1)
        stw     %r31, 0x1C(%r1)
        stw     %r30, 0x18(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0x2340(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     2f
        lfs     %f1, 0x2344(%r31)
        lfs     %f0, ONE(%r2)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x2344(%r31)
        lwz     %r4, 0x2D4(%r31)
        lfs     %f1, 0x2344(%r31)
        lfs     %f0, 0(%r4)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        stfs    %f0, 0x2344(%r31)
1:      lwz     %r0, 0x65C(%r31)
        rlwinm. %r0, %r0, 0, 22, 22
        bne     2f
        mr      %r3, %r30
        li      %r4, 346
        lis     %r5, 4
        addi    %r5, %r5, 0x10
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        lis     %r0, 0x800EAF58@h
        ori     %r0, %r0, 0x800EAF58@l
        stw     %r0, 0x21DC(%r31)
        stw     %r0, 0x21E4(%r31)
2:      lwz     %r30, 0x18(%r1)
        lwz     %r31, 0x1C(%r1)
        lwz     %r0, 0x24(%r1)
        addi    %r1, %r1, 0x20
        mtlr    %r0
        blr

# The release: the arrow launched from the two hands with the unit's
# constants, the held item put back; then the switch, its speed and blend
# the constants again.
        .macro  end_coll test, move, state
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x58(%r1)
        stmw    %r27, 0x44(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 1
        bne     1f
        lwz     %r0, 0x223C(%r31)
        cmpwi   %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0x2204(%r31)
        mr      %r3, %r31
        li      %r4, 49
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, 0x24
        bl      lb_8000B1CC
        mr      %r3, %r31
        li      %r4, 31
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, 0x30
        bl      lb_8000B1CC
        lis     %r3, C0@ha
        lfs     %f0, C0@l(%r3)
        lis     %r3, C1@ha
        lfs     %f1, C1@l(%r3)
        stfs    %f0, 0x38(%r1)
        stfs    %f0, 0x2C(%r1)
        lwz     %r29, 0x1974(%r31)
        lwz     %r3, 0x223C(%r31)
        addi    %r4, %r1, 0x24
        addi    %r5, %r1, 0x30
        lfs     %f2, 0x2344(%r31)
        lwz     %r6, 0x2D4(%r31)
        lfs     %f3, 0(%r6)
        bl      itHestorArrow_802A850C
        mr      %r3, %r30
        bl      ftHt_SpecialN_UnsetArrow
        stw     %r29, 0x1974(%r31)
        mr      %r3, %r30
        li      %r4, 0
        bl      ftpickupitem_80094818
1:      mr      %r3, %r30
        bl      \test
        .ifc    \test, ft_80082708
        cmpwi   %r3, 0
        bne     2f
        .else
        cmpwi   %r3, 1
        bne     2f
        .endif
        mr      %r3, %r31
        bl      \move
        mr      %r3, %r30
        li      %r4, \state
        lis     %r5, 0x0C4C
        addi    %r5, %r5, 0x5090
        li      %r6, 0
        lfs     %f1, 0x894(%r31)
        lis     %r7, C2@ha
        lfs     %f2, C2@l(%r7)
        lis     %r7, C0@ha
        lfs     %f3, C0@l(%r7)
        bl      Fighter_ChangeMotionState
        slots
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
2:      lmw     %r27, 0x44(%r1)
        lwz     %r0, 0x5C(%r1)
        addi    %r1, %r1, 0x58
        mtlr    %r0
        blr
        .endm
        at      ftHt_SpecialNEnd_Coll, 0x800EE1A8
        end_coll ft_80082708, ftCommon_8007D5D4, 349
        at      ftHt_SpecialAirNEnd_Coll, 0x800EE3F0
        end_coll ft_80081D0C, ftCommon_8007D7FC, 346
