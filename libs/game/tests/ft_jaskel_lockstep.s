# Jaskel's base unit and special moves at their guest addresses, written
# from their steps: the motion-id hooks, load and death, the item hooks of
# the block form; the fireball throw; the side special's setup, charge,
# launch decision, launch damage, take-off, flight and end; the up
# special's aim, turn, air physics and landing choice; the down special's
# entries, speed limit, rise, landing and floor tilt. Callees are host
# stand-ins; the constants lie in the small data where the tests put them.
        .globl  ftJk_Init_OnDeath, ftJk_Init_OnLoad, ftJk_Init_OnItemInvisible, ftJk_Init_OnItemDrop
        .globl  ftJk_Init_UnkDemoCallbacks0, ftJk_Init_GetMotionFileString, ftJk_Init_OnItemPickup
        .globl  ftJk_Init_OnItemVisible, ftJk_Init_LoadSpecialAttrs, ftJk_Init_OnKnockbackEnter
        .globl  ftJk_Init_OnKnockbackExit, ftJk_SpecialSHold_Phys, ftJk_SpecialAirSHold_Phys, ftJk_SpecialS_Phys
        .globl  ftJk_SpecialAirS_Phys, ftJk_SpecialSMisfire_Phys, ftJk_SpecialAirSMisfire_Phys
        .globl  ftJk_SpecialSEnd_Anim, ftJk_SpecialAirSEnd_Anim
        .globl  ftJk_SpecialN_Enter, ftJk_SpecialAirN_Enter, ftJk_SpecialN_Anim, ftJk_SpecialAirN_Anim
        .globl  ftJk_SpecialN_IASA, ftJk_SpecialAirN_IASA, ftJk_SpecialN_Phys, ftJk_SpecialAirN_Phys
        .globl  ftJk_SpecialN_Coll, ftJk_SpecialAirN_Coll, ftJk_SpecialN_FireSpawn
        .globl  ftJk_SpecialS_SetGFX, ftJk_SpecialS_SetVars, ftJk_SpecialS_Enter, ftJk_SpecialAirS_Enter
        .globl  ftJk_SpecialS_OnGiveDamage, ftJk_SpecialSStart_Anim, ftJk_SpecialAirSStart_Anim
        .globl  ftJk_SpecialSStart_Phys, ftJk_SpecialAirSStart_Phys, ftJk_SpecialSStart_Coll
        .globl  ftJk_SpecialAirSStart_Coll, ftJk_SpecialSStart_GroundToAir, ftJk_SpecialAirSStart_AirToGround
        .globl  ftJk_SpecialSHold_Anim, ftJk_SpecialAirSHold_Anim, ftJk_SpecialSHold_IASA
        .globl  ftJk_SpecialAirSHold_IASA, ftJk_SpecialSHold_Coll, ftJk_SpecialAirSHold_Coll
        .globl  ftJk_SpecialSHold_GroundToAir, ftJk_SpecialAirSHold_AirToGround
        .globl  ftJk_SpecialSHold_Enter, ftJk_SpecialAirSHold_Enter, ftJk_SpecialS_Anim, ftJk_SpecialAirS_Anim
        .globl  ftJk_SpecialS_Coll, ftJk_SpecialAirS_Coll, ftJk_SpecialSLaunch_GroundToAir
        .globl  ftJk_SpecialAirSLaunch_AirToGround, ftJk_SpecialSLaunch_Enter, ftJk_SpecialAirSLaunch_Enter
        .globl  ftJk_SpecialSMisfire_Anim, ftJk_SpecialAirSMisfire_Anim, ftJk_SpecialSMisfire_Coll
        .globl  ftJk_SpecialAirSMisfire_Coll, ftJk_SpecialSMisfire_GroundToAir
        .globl  ftJk_SpecialAirSMisfire_AirToGround, ftJk_SpecialSMisfire_Enter, ftJk_SpecialAirSMisfire_Enter
        .globl  ftJk_SpecialAirS2_Anim, ftJk_SpecialAirS2_Phys, ftJk_SpecialAirS2_Coll, ftJk_SpecialSFly_Enter
        .globl  ftJk_SpecialSEnd_Phys, ftJk_SpecialAirSEnd_Phys, ftJk_SpecialSEnd_Coll
        .globl  ftJk_SpecialAirSEnd_Coll, ftJk_SpecialSEnd_Enter, ftJk_SpecialAirSEnd_Enter
        .globl  ftJk_SpecialHi_Enter, ftJk_SpecialAirHi_Enter, ftJk_SpecialHi_Anim, ftJk_SpecialAirHi_Anim
        .globl  ftJk_SpecialHi_IASA, ftJk_SpecialAirHi_IASA, ftJk_SpecialHi_Phys, ftJk_SpecialAirHi_Phys
        .globl  ftJk_SpecialHi_CheckLanding, ftJk_SpecialHi_Coll, ftJk_SpecialAirHi_Coll
        .globl  ftJk_SpecialLw_UpdateRot, ftJk_SpecialLw_Enter, ftJk_SpecialAirLw_Enter, ftJk_SpecialLw_Anim
        .globl  ftJk_SpecialAirLw_Anim, ftJk_SpecialLw_Phys, ftJk_SpecialAirLw_Phys, ftJk_SpecialLw_Coll
        .globl  ftJk_SpecialAirLw_Coll
        .text
        .set    BASE, 0x801422E8
        .set    ZERO, -0x6000
        .set    ONE, -0x5FFC
        .set    HALF, -0x5FF8
        .set    DEG, -0x5FF4
        .set    PI_D, -0x5FF0
        .set    TWO_D, -0x5FE8
        .set    ONE_D, -0x5FE0
        .set    MAGIC, -0x5FD8
        .set    MAGIC_U, -0x5FD0
        .set    THREE, -0x5FC8
        .include "sub24d_guest.inc"

        # Fighter_ChangeMotionState(r3, \state, \flags, f1, 1.0, 0.0, 0)
        # with r3 and f1 already set
        .macro  change state, flags_hi, flags_lo
        li      %r4, \state
        lis     %r5, \flags_hi
        ori     %r5, %r5, \flags_lo
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        # the same with flags 0
        .macro  change0 state
        li      %r4, \state
        li      %r5, 0
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        .macro  store_addr off, hi, lo
        lis     %r0, \hi
        ori     %r0, %r0, \lo
        stw     %r0, \off(%r31)
        .endm

        # when \test(GObj) is (\zero: zero, else nonzero), \then(GObj)
        .macro  when test, then, size, zero
        enter   \size
        stw     %r31, \size - 4(%r1)
        mr      %r31, %r3
        bl      \test
        cmpwi   %r3, 0
        .if     \zero
        bne     1f
        .else
        beq     1f
        .endif
        mr      %r3, %r31
        bl      \then
1:      lwz     %r31, \size - 4(%r1)
        leave   \size
        .endm

        # one call with r3 unchanged, in an 8-byte frame
        .macro  forward callee
        enter   8
        bl      \callee
        leave   8
        .endm

        # the form switch: \to(fp), then the state change keeping the frame
        .macro  switch to, state, flags_hi, flags_lo
        enter   24
        stmw    %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      \to
        mr      %r3, %r30
        lfs     %f1, 0x894(%r31)
        change  \state, \flags_hi, \flags_lo
        lmw     %r30, 16(%r1)
        leave   24
        .endm

        # the signed word in r0 as a single in f0, through the frame's slot
        .macro  to_single slot
        xoris   %r0, %r0, 0x8000
        stw     %r0, \slot + 4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \slot(%r1)
        lfd     %f0, \slot(%r1)
        lfd     %f1, MAGIC(%r2)
        fsubs   %f0, %f0, %f1
        .endm

start:
ftJk_Init_OnDeath:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r4, 0
        li      %r5, 0
        bl      ftParts_80074A4C
        li      %r0, 0
        stw     %r0, 0x2234(%r31)
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x80142324
ftJk_Init_OnLoad:
        enter   8
        lwz     %r5, 0x2C(%r3)
        lwz     %r6, 0x10C(%r5)
        lwz     %r7, 0x48(%r6)
        lwz     %r8, 0x2D8(%r5)
        lwz     %r6, 0x4(%r6)
        li      %r0, 38
        mtctr   %r0
        addi    %r9, %r6, -4
        addi    %r10, %r8, -4
1:      lwzu    %r0, 4(%r9)
        stwu    %r0, 4(%r10)
        bdnz    1b
        stw     %r8, 0x2D4(%r5)
        lwz     %r3, 0(%r7)
        li      %r4, 105
        bl      it_8026B3F8
        leave   8

        pad_to  0x80142388
ftJk_Init_OnItemPickup:
        enter   40
        stmw    %r30, 32(%r1)
        mr      %r30, %r3
        mr      %r31, %r4
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0x1974(%r3)
        bl      itIsHeavy
        cmpwi   %r3, 0
        bne     9f
        lwz     %r3, 0x2C(%r30)
        lwz     %r3, 0x1974(%r3)
        bl      itGetHoldKind
        cmpwi   %r3, 2
        beq     2f
        bge     3f
        cmpwi   %r3, 1
        beq     1f
        b       5f
3:      cmpwi   %r3, 4
        beq     4f
        bge     5f
        li      %r5, 2
        b       6f
1:      li      %r5, 1
        b       6f
2:      li      %r5, 0
        b       6f
4:      li      %r5, 3
6:      mr      %r3, %r30
        li      %r4, 1
        bl      ftAnim_80070FB4
5:      cmpwi   %r31, 0
        beq     9f
        mr      %r3, %r30
        li      %r4, 1
        bl      ftAnim_80070C48
9:      lmw     %r30, 32(%r1)
        leave   40

        pad_to  0x80142468
ftJk_Init_OnItemInvisible:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0x1974(%r3)
        bl      itIsHeavy
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        li      %r4, 1
        bl      ftAnim_80070CC4
1:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x801424B0
ftJk_Init_OnItemVisible:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0x1974(%r3)
        bl      itIsHeavy
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        li      %r4, 1
        bl      ftAnim_80070C48
1:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x801424F8
ftJk_Init_OnItemDrop:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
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
1:      lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        leave   24

        pad_to  0x8014254C
ftJk_Init_LoadSpecialAttrs:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x10C(%r4)
        lwz     %r4, 0x2D4(%r4)
        lwz     %r5, 0x4(%r5)
        li      %r0, 38
        mtctr   %r0
        addi    %r5, %r5, -4
        addi    %r4, %r4, -4
1:      lwzu    %r0, 4(%r5)
        stwu    %r0, 4(%r4)
        bdnz    1b
        blr

        # the knockback hooks: slots 1 and 0 take the value at alue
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

        pad_to  0x80142584
ftJk_Init_OnKnockbackEnter:
        knockback THREE

        pad_to  0x801425C8
ftJk_Init_OnKnockbackExit:
        knockback ZERO

        pad_to  0x8014260C
ftJk_Init_UnkDemoCallbacks0:
        cmpwi   %r3, 9
        beq     1f
        cmpwi   %r3, 10
        beq     2f
        blr
1:      li      %r0, 14
        b       3f
2:      li      %r0, 15
3:      stw     %r0, 0(%r5)
        stw     %r0, 0(%r4)
        blr

        pad_to  0x80142640
ftJk_Init_GetMotionFileString:
        cmpwi   %r3, 10
        beq     1f
        bgt     2f
        cmpwi   %r3, 9
        blt     2f
        li      %r0, 14
        b       2f
1:      li      %r0, 15
2:      slwi    %r0, %r0, 2
        lis     %r3, 0x803D
        addi    %r3, %r3, 0x0AAC
        add     %r3, %r3, %r0
        lwz     %r3, -0x38(%r3)
        blr

        # the throw's entries: \state at frame 0, then the per-frame callback
        .macro  throw_entry state
        enter   24
        stmw    %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2210(%r31)
        lfs     %f1, ZERO(%r2)
        change0 \state
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        store_addr 0x21BC, 0x8014, 0x295C
        lmw     %r30, 16(%r1)
        leave   24
        .endm

        # the throw's interrupt: \checks(GObj) once script word 0 is set
        .macro  throw_iasa checks
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x2200(%r4)
        cmpwi   %r0, 0
        beq     1f
        bl      \checks
1:      leave   8
        .endm

        # the throw's form switch
        .macro  throw_switch coll, zero, to, state
        enter   24
        stmw    %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      \coll
        cmpwi   %r3, 0
        .if     \zero
        bne     1f
        .else
        beq     1f
        .endif
        mr      %r3, %r31
        bl      \to
        mr      %r3, %r30
        lfs     %f1, 0x894(%r31)
        change  \state, 0, 0x5000
        store_addr 0x21BC, 0x8014, 0x295C
1:      lmw     %r30, 16(%r1)
        leave   24
        .endm

        pad_to  0x8014267C
ftJk_SpecialN_Enter:
        throw_entry 341

        pad_to  0x801426EC
ftJk_SpecialAirN_Enter:
        throw_entry 342

        pad_to  0x8014275C
ftJk_SpecialN_Anim:
        when    ftAnim_IsFramesRemaining, ft_8008A2BC, 24, 1

        pad_to  0x80142798
ftJk_SpecialAirN_Anim:
        when    ftAnim_IsFramesRemaining, ftCo_Fall_Enter, 24, 1

        pad_to  0x801427D4
ftJk_SpecialN_IASA:
        throw_iasa ftCo_Wait_IASA

        pad_to  0x80142804
ftJk_SpecialAirN_IASA:
        throw_iasa ftCo_Fall_IASA_Inner

        pad_to  0x80142834
ftJk_SpecialN_Phys:
        forward ft_80084F3C

        pad_to  0x80142854
ftJk_SpecialAirN_Phys:
        forward ft_80084DB0

        pad_to  0x80142874
ftJk_SpecialN_Coll:
        throw_switch ft_80082708, 1, ftCommon_8007D5D4, 342

        pad_to  0x801428E8
ftJk_SpecialAirN_Coll:
        throw_switch ft_80081D0C, 0, ftCommon_8007D7FC, 341

        # the joint of skeleton part 23 in r3; r31 = fighter
        .macro  hand_joint
        mr      %r3, %r31
        li      %r4, 23
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        .endm

        pad_to  0x8014295C
ftJk_SpecialN_FireSpawn:
        enter   40
        stmw    %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0x2210(%r31)
        rlwinm. %r0, %r0, 25, 31, 31
        beq     1f
        lbz     %r0, 0x2210(%r31)
        rlwinm  %r0, %r0, 0, 25, 23
        stb     %r0, 0x2210(%r31)
        hand_joint
        li      %r4, 0
        addi    %r5, %r1, 0x10
        bl      lb_8000B1CC
        mr      %r3, %r30
        addi    %r4, %r1, 0x10
        li      %r5, 105
        lfs     %f1, 0x2C(%r31)
        bl      it_802C01AC
        hand_joint
        mr      %r5, %r3
        li      %r3, 1287
        mr      %r4, %r30
        addi    %r6, %r31, 0x2C
        crclr   6
        bl      efSync_Spawn
1:      lmw     %r30, 32(%r1)
        leave   40

        pad_to  0x80142A24
ftJk_SpecialS_SetGFX:
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x2219(%r4)
        rlwinm. %r0, %r0, 25, 31, 31
        bne     1f
        lbz     %r0, 0x2219(%r4)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2219(%r4)
1:      lis     %r3, 0x8005
        ori     %r0, %r3, 0xBA40
        stw     %r0, 0x21D4(%r4)
        ori     %r0, %r3, 0xBAC4
        stw     %r0, 0x21D8(%r4)
        blr

        pad_to  0x80142A5C
ftJk_SpecialS_SetVars:
        enter   40
        stw     %r31, 36(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r5, 0x2D4(%r31)
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        lbz     %r0, 0x673(%r31)
        stw     %r0, 0x1C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x18(%r1)
        lfd     %f0, 0x18(%r1)
        lfd     %f1, MAGIC_U(%r2)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0x04(%r5)
        fcmpo   %cr0, %f0, %f1
        bge     1f
        lfs     %f0, 0x08(%r5)
        fctiwz  %f0, %f0
        stfd    %f0, 0x10(%r1)
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0x2340(%r31)
        lbz     %r0, 0x2072(%r31)
        ori     %r0, %r0, 0x08
        stb     %r0, 0x2072(%r31)
        b       2f
1:      li      %r0, 0
        stw     %r0, 0x2340(%r31)
2:      lfs     %f0, 0x44(%r5)
        fctiwz  %f0, %f0
        stfd    %f0, 0x10(%r1)
        lwz     %r3, 0x14(%r1)
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     3f
        li      %r0, 1
        b       4f
3:      li      %r0, 0
4:      stw     %r0, 0x2344(%r31)
        lwz     %r31, 36(%r1)
        leave   40

        # the side special's entries: r31 = fighter, r30 = GObj
        .macro  side_entry air, state
        enter   32
        stmw    %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        store_addr 0x21EC, 0x8014, 0x2A5C
        .if     \air
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x18(%r4)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f1, ZERO(%r2)
        stfs    %f1, 0x84(%r31)
        .else
        lfs     %f0, 0xEC(%r31)
        lfs     %f1, 0x18(%r4)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0xEC(%r31)
        lfs     %f1, ZERO(%r2)
        .endif
        change0 \state
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lmw     %r30, 24(%r1)
        leave   32
        .endm

        pad_to  0x80142B14
ftJk_SpecialS_Enter:
        side_entry 0, 343

        pad_to  0x80142B88
ftJk_SpecialAirS_Enter:
        side_entry 1, 349

        pad_to  0x80142C00
ftJk_SpecialS_OnGiveDamage:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x80(%r4)
        lfs     %f1, 0x84(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
        stfs    %f0, 0x84(%r4)
1:      bl      ftJk_SpecialAirSEnd_Enter
        leave   8

        pad_to  0x80142C40
ftJk_SpecialSStart_Anim:
        when    ftAnim_IsFramesRemaining, ftJk_SpecialSHold_Enter, 24, 1

        pad_to  0x80142C7C
ftJk_SpecialAirSStart_Anim:
        when    ftAnim_IsFramesRemaining, ftJk_SpecialAirSHold_Enter, 24, 1

        # braking on the ground by the attribute at \off
        .macro  ground_brake off
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r3)
        lfs     %f1, \off(%r4)
        bl      ftCommon_CalcGroundAccel_Deaccel
        mr      %r3, %r31
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        lwz     %r31, 28(%r1)
        leave   32
        .endm

        pad_to  0x80142CC0
ftJk_SpecialSStart_Phys:
        ground_brake 0x1C

        pad_to  0x80142D00
ftJk_SpecialAirSStart_Phys:
        enter   32
        stmw    %r30, 24(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r31
        lfs     %f1, 0x20(%r30)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
1:      mr      %r3, %r31
        lfs     %f1, 0x1C(%r30)
        bl      ftCommon_CalcSelfAccel_Deaccel
        lmw     %r30, 24(%r1)
        leave   32

        pad_to  0x80142D60
ftJk_SpecialSStart_Coll:
        when    ft_80082708, ftJk_SpecialSStart_GroundToAir, 24, 1

        pad_to  0x80142D9C
ftJk_SpecialAirSStart_Coll:
        when    ft_80081D0C, ftJk_SpecialAirSStart_AirToGround, 24, 0

        pad_to  0x80142DD8
ftJk_SpecialSStart_GroundToAir:
        switch  ftCommon_8007D5D4, 349, 0x0C4C, 0x5284

        pad_to  0x80142E38
ftJk_SpecialAirSStart_AirToGround:
        switch  ftCommon_8007D7FC, 343, 0x0C4C, 0x5284

        # the hold's count and launch
        .macro  hold_anim launch
        enter   48
        stmw    %r29, 36(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r29
        bl      ftCommon_8007DB24
        store_addr 0x21BC, 0x8014, 0x2A24
1:      lwz     %r3, 0x2340(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2340(%r31)
        lwz     %r0, 0x2340(%r31)
        to_single 0x18
        lfs     %f1, 0x0C(%r30)
        fcmpo   %cr0, %f0, %f1
        ble     2f
        mr      %r3, %r29
        bl      \launch
2:      lmw     %r29, 36(%r1)
        leave   48
        .endm

        pad_to  0x80142E98
ftJk_SpecialSHold_Anim:
        hold_anim ftJk_SpecialSLaunch_Enter

        pad_to  0x80142F38
ftJk_SpecialAirSHold_Anim:
        hold_anim ftJk_SpecialAirSLaunch_Enter

        .macro  hold_iasa launch
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x65C(%r4)
        rlwinm. %r0, %r0, 0, 22, 22
        bne     1f
        bl      \launch
1:      leave   8
        .endm

        pad_to  0x80142FD8
ftJk_SpecialSHold_IASA:
        hold_iasa ftJk_SpecialSLaunch_Enter

        pad_to  0x80143008
ftJk_SpecialAirSHold_IASA:
        hold_iasa ftJk_SpecialAirSLaunch_Enter

        pad_to  0x80143038
ftJk_SpecialSHold_Phys:
        forward ft_80084F3C

        pad_to  0x80143058
ftJk_SpecialAirSHold_Phys:
        forward ft_80084EEC

        pad_to  0x80143078
ftJk_SpecialSHold_Coll:
        when    ft_80082708, ftJk_SpecialSHold_GroundToAir, 24, 1

        pad_to  0x801430B4
ftJk_SpecialAirSHold_Coll:
        when    ft_80081D0C, ftJk_SpecialAirSHold_AirToGround, 24, 0

        pad_to  0x801430F0
ftJk_SpecialSHold_GroundToAir:
        switch  ftCommon_8007D5D4, 350, 0x0C4C, 0x5286

        pad_to  0x80143150
ftJk_SpecialAirSHold_AirToGround:
        switch  ftCommon_8007D7FC, 344, 0x0C4C, 0x5286

        .macro  hold_enter state
        enter   40
        stw     %r31, 36(%r1)
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, ZERO(%r2)
        li      %r4, \state
        li      %r5, 0x200
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        store_addr 0x21BC, 0x8014, 0x2A24
        lwz     %r31, 36(%r1)
        leave   40
        .endm

        pad_to  0x801431B0
ftJk_SpecialSHold_Enter:
        hold_enter 344

        pad_to  0x80143204
ftJk_SpecialAirSHold_Enter:
        hold_enter 350

        # the launch damage and the take-off signal
        .macro  launch_anim ground
        enter   48
        stmw    %r29, 36(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 0
        bne     1f
        lwz     %r0, 0x914(%r31)
        cmpwi   %r0, 1
        bne     1f
        lwz     %r0, 0x2340(%r31)
        to_single 0x18
        lfs     %f1, 0x14(%r30)
        lfs     %f2, 0x10(%r30)
        fmadds  %f1, %f0, %f1, %f2
        bl      __cvt_fp2unsigned
        mr      %r4, %r3
        addi    %r3, %r31, 0x914
        mr      %r5, %r29
        bl      ftColl_8007ABD0
1:      lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     2f
        .if     \ground
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        .endif
        mr      %r3, %r29
        bl      ftJk_SpecialSFly_Enter
2:      lmw     %r29, 36(%r1)
        leave   48
        .endm

        pad_to  0x80143258
ftJk_SpecialS_Anim:
        launch_anim 1

        pad_to  0x80143304
ftJk_SpecialAirS_Anim:
        launch_anim 0

        pad_to  0x801433B0
ftJk_SpecialS_Phys:
        forward ft_80084F3C

        pad_to  0x801433D0
ftJk_SpecialAirS_Phys:
        forward ft_80084EEC

        pad_to  0x801433F0
ftJk_SpecialS_Coll:
        when    ft_80082708, ftJk_SpecialSLaunch_GroundToAir, 24, 1

        pad_to  0x8014342C
ftJk_SpecialAirS_Coll:
        when    ft_80081D0C, ftJk_SpecialAirSLaunch_AirToGround, 24, 0

        pad_to  0x80143468
ftJk_SpecialSLaunch_GroundToAir:
        switch  ftCommon_8007D5D4, 353, 0x0C4C, 0x5086

        pad_to  0x801434C8
ftJk_SpecialAirSLaunch_AirToGround:
        switch  ftCommon_8007D7FC, 347, 0x0C4C, 0x5086

        # steps 2 to 5 of the launch decision: r30 = GObj
        .macro  launch_state state
        mr      %r3, %r30
        lfs     %f1, ZERO(%r2)
        change0 \state
        lwz     %r31, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        mr      %r3, %r30
        bl      ftCommon_8007DB24
        lwz     %r31, 0x2C(%r30)
        lbz     %r0, 0x2219(%r31)
        rlwinm. %r0, %r0, 25, 31, 31
        bne     10f
        lwz     %r4, 0x5E8(%r31)
        li      %r3, 1290
        lwz     %r5, 0x40(%r4)
        mr      %r4, %r30
        crclr   6
        bl      efSync_Spawn
        lbz     %r0, 0x2219(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2219(%r31)
10:     store_addr 0x21D4, 0x8005, 0xBA40
        store_addr 0x21D8, 0x8005, 0xBAC4
        li      %r0, 0
        stw     %r0, 0x21BC(%r31)
        .endm

        .macro  launch_enter size, misfire, state
        enter   \size
        stmw    %r30, \size - 8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 0
        beq     1f
        bl      \misfire
        b       2f
1:      launch_state \state
2:      lmw     %r30, \size - 8(%r1)
        leave   \size
        .endm

        pad_to  0x80143528
ftJk_SpecialSLaunch_Enter:
        launch_enter 48, ftJk_SpecialSMisfire_Enter, 347

        pad_to  0x80143600
ftJk_SpecialAirSLaunch_Enter:
        launch_enter 40, ftJk_SpecialAirSMisfire_Enter, 353

        pad_to  0x801436D8
ftJk_SpecialSMisfire_Anim:
        launch_anim 1

        pad_to  0x80143784
ftJk_SpecialAirSMisfire_Anim:
        launch_anim 0

        pad_to  0x80143830
ftJk_SpecialSMisfire_Phys:
        forward ft_80084F3C

        pad_to  0x80143850
ftJk_SpecialAirSMisfire_Phys:
        forward ft_80084F3C

        pad_to  0x80143870
ftJk_SpecialSMisfire_Coll:
        when    ft_80082708, ftJk_SpecialSMisfire_GroundToAir, 24, 1

        pad_to  0x801438AC
ftJk_SpecialAirSMisfire_Coll:
        when    ft_80081D0C, ftJk_SpecialAirSMisfire_AirToGround, 24, 0

        pad_to  0x801438E8
ftJk_SpecialSMisfire_GroundToAir:
        switch  ftCommon_8007D5D4, 354, 0x0C4C, 0x5086

        pad_to  0x80143948
ftJk_SpecialAirSMisfire_AirToGround:
        switch  ftCommon_8007D7FC, 348, 0x0C4C, 0x5086

        .macro  misfire_enter state
        enter   40
        stmw    %r30, 32(%r1)
        mr      %r30, %r3
        launch_state \state
        lmw     %r30, 32(%r1)
        leave   40
        .endm

        pad_to  0x801439A8
ftJk_SpecialSMisfire_Enter:
        misfire_enter 348

        pad_to  0x80143A60
ftJk_SpecialAirSMisfire_Enter:
        misfire_enter 354

        pad_to  0x80143B1C
ftJk_SpecialAirS2_Anim:
        when    ftAnim_IsFramesRemaining, ftJk_SpecialAirSEnd_Enter, 24, 1

        pad_to  0x80143B64
ftJk_SpecialAirS2_Phys:
        enter   32
        stmw    %r30, 24(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r31
        lfs     %f1, 0x40(%r30)
        lfs     %f2, 0x34(%r30)
        bl      ftCommon_Fall
        b       2f
1:      mr      %r3, %r31
        lfs     %f1, 0x30(%r30)
        lfs     %f2, 0x34(%r30)
        bl      ftCommon_Fall
2:      lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     3f
        mr      %r3, %r31
        lfs     %f1, 0x3C(%r30)
        bl      ftCommon_CalcSelfAccel_Deaccel
3:      lmw     %r30, 24(%r1)
        leave   32

        pad_to  0x80143BE4
ftJk_SpecialAirS2_Coll:
        enter   32
        stmw    %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        mr      %r3, %r30
        bl      ftJk_SpecialSEnd_Enter
1:      lwz     %r0, 0x824(%r31)
        andi.   %r0, %r0, 0xFFF
        beq     2f
        mr      %r3, %r30
        bl      ftJk_SpecialAirSEnd_Enter
2:      lmw     %r30, 24(%r1)
        leave   32

        pad_to  0x80143C60
ftJk_SpecialSFly_Enter:
        enter   40
        stmw    %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 0
        beq     1f
        lfs     %f2, 0x48(%r4)
        b       2f
1:      lwz     %r0, 0x2340(%r31)
        to_single 0x18
        lfs     %f3, 0x28(%r4)
        lfs     %f4, 0x24(%r4)
        fmadds  %f2, %f3, %f0, %f4
2:      stfs    %f2, 0x80(%r31)
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 0
        beq     3f
        lfs     %f2, 0x4C(%r4)
        b       4f
3:      lwz     %r0, 0x2340(%r31)
        to_single 0x10
        lfs     %f5, HALF(%r2)
        lfs     %f6, 0x2C(%r4)
        fmuls   %f0, %f5, %f0
        lfs     %f1, 0x0C(%r4)
        fdivs   %f0, %f0, %f1
        fmuls   %f0, %f6, %f0
        fmadds  %f2, %f5, %f6, %f0
4:      stfs    %f2, 0x84(%r31)
        mr      %r3, %r30
        lfs     %f1, 0x894(%r31)
        change  351, 0x0C4C, 0x508A
        store_addr 0x21F8, 0x8007, 0xF76C
        store_addr 0x21C0, 0x8014, 0x2C00
        lmw     %r30, 32(%r1)
        leave   40

        pad_to  0x80143D7C
ftJk_SpecialSEnd_Anim:
        when    ftAnim_IsFramesRemaining, ft_8008A2BC, 24, 1

        pad_to  0x80143DB8
ftJk_SpecialAirSEnd_Anim:
        when    ftAnim_IsFramesRemaining, ftCo_Fall_Enter, 24, 1

        pad_to  0x80143DFC
ftJk_SpecialSEnd_Phys:
        ground_brake 0x3C

        pad_to  0x80143E3C
ftJk_SpecialAirSEnd_Phys:
        enter   32
        stmw    %r30, 24(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        mr      %r3, %r31
        lfs     %f1, 0x40(%r30)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
        mr      %r3, %r31
        lfs     %f1, 0x3C(%r30)
        bl      ftCommon_CalcSelfAccel_Deaccel
        lmw     %r30, 24(%r1)
        leave   32

        pad_to  0x80143E8C
ftJk_SpecialSEnd_Coll:
        when    ft_80082708, ftCo_Fall_Enter, 24, 1

        pad_to  0x80143EC8
ftJk_SpecialAirSEnd_Coll:
        enter   24
        stmw    %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        mr      %r3, %r30
        bl      ftJk_SpecialSEnd_Enter
1:      lmw     %r30, 16(%r1)
        leave   24

        .macro  end_enter speed, state
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x2D4(%r4)
        li      %r0, 0
        stw     %r0, 0x2200(%r4)
        lfs     %f0, \speed(%r4)
        lfs     %f1, 0x38(%r5)
        fdivs   %f0, %f0, %f1
        stfs    %f0, \speed(%r4)
        lfs     %f1, ZERO(%r2)
        change0 \state
        leave   8
        .endm

        pad_to  0x80143F18
ftJk_SpecialSEnd_Enter:
        end_enter 0xEC, 346

        pad_to  0x80143F70
ftJk_SpecialAirSEnd_Enter:
        end_enter 0x80, 352

        pad_to  0x80143FC8
ftJk_SpecialHi_Enter:
        enter   24
        stmw    %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2210(%r31)
        lfs     %f1, ZERO(%r2)
        change0 355
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lmw     %r30, 16(%r1)
        leave   24

        pad_to  0x80144024
ftJk_SpecialAirHi_Enter:
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2210(%r31)
        lfs     %f1, ZERO(%r2)
        stfs    %f1, 0x84(%r31)
        lfs     %f2, 0x80(%r31)
        lfs     %f0, 0x64(%r4)
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0x80(%r31)
        change0 356
        lwz     %r3, 0(%r31)
        bl      ftAnim_8006EBA4
        lwz     %r31, 28(%r1)
        leave   32

        # the up special's end into the special fall, in a \size-byte frame
        .macro  up_end size
        enter   \size
        stmw    %r30, \size - 8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 1
        li      %r6, 0
        lwz     %r7, 0x2D4(%r31)
        lfs     %f1, 0x50(%r7)
        lfs     %f2, 0x54(%r7)
        bl      ftCo_80096900
1:      lmw     %r30, \size - 8(%r1)
        leave   \size
        .endm

        pad_to  0x80144098
ftJk_SpecialHi_Anim:
        up_end  32

        pad_to  0x801440F8
ftJk_SpecialAirHi_Anim:
        up_end  40

        # the tilt from the stick and the one turn, in a \size-byte frame
        .macro  steer size
        enter   \size
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0x620(%r31)
        lwz     %r30, 0x2D4(%r31)
        fabs    %f9, %f1
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        bne     3f
        lfs     %f2, 0x5C(%r30)
        fcmpo   %cr0, %f9, %f2
        ble     3f
        fsubs   %f3, %f9, %f2
        lfd     %f4, ONE_D(%r2)
        fsub    %f4, %f4, %f2
        fdiv    %f3, %f3, %f4
        lfs     %f5, 0x60(%r30)
        fmul    %f3, %f5, %f3
        frsp    %f3, %f3
        lfs     %f6, DEG(%r2)
        fmuls   %f3, %f6, %f3
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        fneg    %f3, %f3
2:      fabs    %f8, %f3
        lfs     %f7, 0x6BC(%r31)
        fabs    %f7, %f7
        fcmpo   %cr0, %f8, %f7
        ble     3f
        stfs    %f3, 0x6BC(%r31)
3:      lbz     %r0, 0x2210(%r31)
        rlwinm. %r0, %r0, 28, 31, 31
        beq     4f
        lbz     %r0, 0x2210(%r31)
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0x2210(%r31)
        lfs     %f1, 0x620(%r31)
        fabs    %f1, %f1
        lfs     %f0, 0x58(%r30)
        fcmpo   %cr0, %f1, %f0
        ble     4f
        mr      %r3, %r31
        bl      ftCommon_UpdateFacing
        lfd     %f1, PI_D(%r2)
        lfd     %f0, TWO_D(%r2)
        fdiv    %f1, %f1, %f0
        lfs     %f2, 0x2C(%r31)
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotY
4:      lwz     %r30, \size - 8(%r1)
        lwz     %r31, \size - 4(%r1)
        leave   \size
        .endm

        pad_to  0x80144158
ftJk_SpecialHi_IASA:
        steer   32

        pad_to  0x801442A0
ftJk_SpecialAirHi_IASA:
        steer   48

        pad_to  0x801443E8
ftJk_SpecialHi_Phys:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 1
        bne     1f
        bl      ft_80085154
        b       2f
1:      bl      ft_80084FA8
2:      leave   8

        pad_to  0x80144420
ftJk_SpecialAirHi_Phys:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     1f
        bl      ft_80085154
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x6C(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x84(%r31)
        lfs     %f1, 0x6C(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        lfs     %f0, 0x88(%r31)
        lfs     %f1, 0x6C(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x88(%r31)
        b       2f
1:      mr      %r3, %r31
        lfs     %f1, 0x68(%r30)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_DeaccelQuickAir
2:      lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x801444B4
ftJk_SpecialHi_CheckLanding:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r4)
        lfs     %f1, 0x54(%r4)
        li      %r4, 0
        bl      ftCo_LandingFallSpecial_Enter
        leave   8

        # airborne with script word 0 set and the vertical speed not at
        # least 0.0: the landing collision; otherwise the plain one
        .macro  up_coll
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 1
        beq     1f
        bl      ft_80084104
        b       3f
1:      lwz     %r0, 0x2200(%r4)
        cmpwi   %r0, 0
        beq     2f
        lfs     %f0, 0x84(%r4)
        lfs     %f1, ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        beq     2f
        lis     %r4, 0x8009
        ori     %r4, %r4, 0x6CC8
        lis     %r5, 0x8014
        ori     %r5, %r5, 0x44B4
        bl      ft_800831CC
        b       3f
2:      bl      ft_80083B68
3:      leave   8
        .endm

        pad_to  0x801444E4
ftJk_SpecialHi_Coll:
        up_coll

        pad_to  0x80144554
ftJk_SpecialAirHi_Coll:
        up_coll

        # the down special's entry, r29 = GObj, r31 = fighter, r30 = attributes
        .macro  down_entry air
        enter   72
        stmw    %r29, 60(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        li      %r0, 0
        stw     %r0, 0x2208(%r31)
        lfs     %f1, ZERO(%r2)
        change0 358
        mr      %r3, %r29
        bl      ftAnim_8006EBA4
        lfs     %f1, 0x8C(%r30)
        .if     \air
        lwz     %r0, 0x222C(%r31)
        cmpwi   %r0, 0
        beq     1f
        lfs     %f1, ZERO(%r2)
1:
        .endif
        lfs     %f0, 0x70(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        mr      %r3, %r31
        lfs     %f1, 0x78(%r30)
        bl      ftCommon_ClampSelfVelX
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2204(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x2340(%r31)
        lwz     %r3, 0x88(%r30)
        addi    %r0, %r3, 1
        stw     %r0, 0x2344(%r31)
        li      %r0, 0
        stw     %r0, 0x234C(%r31)
        lis     %r0, 0x8014
        ori     %r0, %r0, 0x45C4
        stw     %r0, 0x21DC(%r31)
        stw     %r0, 0x21E4(%r31)
        li      %r3, 1289
        mr      %r4, %r29
        lwz     %r5, 0x28(%r29)
        crclr   6
        bl      efSync_Spawn
        lbz     %r0, 0x2219(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2219(%r31)
        lis     %r4, 0x8005
        ori     %r3, %r4, 0xBA40
        ori     %r4, %r4, 0xBAC4
        stw     %r3, 0x21D4(%r31)
        stw     %r4, 0x21D8(%r31)
        stw     %r3, 0x21D4(%r31)
        stw     %r4, 0x21D8(%r31)
        lmw     %r29, 60(%r1)
        leave   72
        .endm

        # the take-off: r29 = GObj, r31 = fighter, r30 = attributes
        .macro  take_off
        li      %r0, 0
        stw     %r0, 0x2208(%r31)
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        mr      %r3, %r29
        lfs     %f1, 0x894(%r31)
        change  358, 0x0C4C, 0x508A
        mr      %r3, %r31
        lfs     %f1, 0x90(%r30)
        bl      ftCommon_ClampFallSpeed
        mr      %r3, %r31
        lfs     %f1, 0x78(%r30)
        bl      ftCommon_ClampSelfVelX
        store_addr 0x21D4, 0x8005, 0xBA40
        store_addr 0x21D8, 0x8005, 0xBAC4
        .endm

        # the speed limit in f3 from the attribute at \off, lowered while
        # script word 0 is set and not below 0.0
        .macro  limit off
        lfs     %f3, \off(%r30)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     20f
        lfs     %f0, 0x2340(%r31)
        lfs     %f1, 0x84(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x2340(%r31)
        lfs     %f0, 0x2340(%r31)
        fadds   %f3, %f3, %f0
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f3, %f0
        bge     20f
        fmr     %f3, %f0
20:
        .endm

        # the tilt to the floor at the end of both collisions
        .macro  tilt
        lwz     %r0, 0x220C(%r31)
        cmpwi   %r0, 0
        beq     30f
        lwz     %r0, 0x234C(%r31)
        cmpwi   %r0, 0
        beq     30f
        lfs     %f1, 0x844(%r31)
        lfs     %f2, 0x848(%r31)
        bl      atan2f
        lfs     %f0, 0x2C(%r31)
        fmuls   %f1, %f0, %f1
        b       31f
30:     lfs     %f1, ZERO(%r2)
31:     mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotX
        .endm

        .macro  open size
        enter   \size
        stmw    %r29, \size - 12(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        .endm

        .macro  close size
        lmw     %r29, \size - 12(%r1)
        leave   \size
        .endm

        pad_to  0x801445C4
ftJk_SpecialLw_UpdateRot:
        enter   8
        lwz     %r3, 0x2C(%r3)
        li      %r4, 0
        lfs     %f1, ZERO(%r2)
        bl      ftPartSetRotX
        leave   8

        pad_to  0x801445F0
ftJk_SpecialLw_Enter:
        down_entry 0

        pad_to  0x80144708
ftJk_SpecialAirLw_Enter:
        down_entry 1

        pad_to  0x80144830
ftJk_SpecialLw_Anim:
        enter   32
        stmw    %r30, 24(%r1)
        mr      %r30, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        lwz     %r31, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 0x21DC(%r31)
        stw     %r0, 0x21E4(%r31)
        mr      %r3, %r30
        bl      ft_8008A2BC
1:      lmw     %r30, 24(%r1)
        leave   32

        pad_to  0x8014487C
ftJk_SpecialAirLw_Anim:
        enter   40
        stmw    %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0x2204(%r31)
        li      %r0, 1
        stw     %r0, 0x222C(%r31)
1:      mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     3f
        lwz     %r31, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 0x21DC(%r31)
        stw     %r0, 0x21E4(%r31)
        lwz     %r4, 0x2D4(%r31)
        lwz     %r0, 0x94(%r4)
        cmpwi   %r0, 0
        beq     2f
        to_single 0x18
        fmr     %f2, %f0
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        lfs     %f1, ONE(%r2)
        bl      ftCo_80096900
        b       3f
2:      mr      %r3, %r30
        bl      ftCo_Fall_Enter
3:      lmw     %r30, 32(%r1)
        leave   40

        pad_to  0x80144958
ftJk_SpecialLw_Phys:
        open    64
        limit   0x74
        mr      %r3, %r31
        lfs     %f1, ZERO(%r2)
        lfs     %f2, 0x7C(%r30)
        bl      ftCommon_CalcGroundAccel_AccelToLStickX
        mr      %r3, %r29
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        lwz     %r0, 0x2208(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r0, 0x668(%r31)
        rlwinm. %r0, %r0, 0, 22, 22
        beq     1f
        lfs     %f0, 0x84(%r31)
        lfs     %f1, 0x8C(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        take_off
1:      close   64

        pad_to  0x80144A7C
ftJk_SpecialAirLw_Phys:
        open    32
        lwz     %r0, 0x222C(%r31)
        cmpwi   %r0, 0
        bne     1f
        lwz     %r0, 0x2208(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r0, 0x668(%r31)
        rlwinm. %r0, %r0, 0, 22, 22
        beq     1f
        mr      %r3, %r31
        lfs     %f1, 0x8C(%r30)
        lfs     %f2, 0x90(%r30)
        bl      ftCommon_Ascend
1:      mr      %r3, %r31
        bl      ftCommon_FallBasic
        limit   0x78
        mr      %r3, %r31
        lfs     %f1, ZERO(%r2)
        lfs     %f2, 0x80(%r30)
        bl      ftCommon_CalcSelfAccel_DriftSimple_NoFriction
        close   32

        pad_to  0x80144B38
ftJk_SpecialLw_Coll:
        open    96
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r29
        lis     %r4, 0x803D
        ori     %r4, %r4, 0x0AE8
        bl      ft_800824A0
        b       2f
1:      mr      %r3, %r29
        lis     %r4, 0x803D
        ori     %r4, %r4, 0x0AE8
        bl      ft_80082888
2:      cmpwi   %r3, 0
        bne     3f
        take_off
        li      %r0, 0
        stw     %r0, 0x234C(%r31)
        b       4f
3:      li      %r0, 1
        stw     %r0, 0x234C(%r31)
4:      tilt
        close   96

        pad_to  0x80144CEC
ftJk_SpecialAirLw_Coll:
        open    72
        mr      %r3, %r29
        lis     %r4, 0x803D
        ori     %r4, %r4, 0x0AE8
        bl      ft_800824A0
        cmpwi   %r3, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0x2208(%r31)
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x84(%r31)
        li      %r0, 0
        stw     %r0, 0x222C(%r31)
        mr      %r3, %r29
        lfs     %f1, 0x894(%r31)
        change  357, 0x0C4C, 0x508A
        mr      %r3, %r31
        lfs     %f1, 0x74(%r30)
        bl      ftCommon_ClampGroundVel
        store_addr 0x21D4, 0x8005, 0xBA40
        store_addr 0x21D8, 0x8005, 0xBAC4
        li      %r0, 1
        stw     %r0, 0x234C(%r31)
        b       2f
1:      li      %r0, 0
        stw     %r0, 0x234C(%r31)
2:      tilt
        close   72
