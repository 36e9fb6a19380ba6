# Rovard's specials at their guest addresses, written from their steps: the
# neutral special's frame requests of the clone kind, air launch, effect
# toggle and air physics modes; the side special's detection and switches,
# hit effect and landing lag, air dash gravity and ground collision with its
# wall check; the down special's effect toggle, hit counter, kick physics and
# wall rebound; the up special's move set-up, turn, drift and throw physics.
# Callees are host stand-ins; the constants lie in the small data where the
# tests put them (the down special's two unit constants where the game has
# them).
        .globl  ftRv_SpecialN_Anim, ftRv_SpecialAirN_Anim, ftRv_SpecialAirN_IASA, ftRv_SpecialN_Phys
        .globl  ftRv_SpecialAirN_Phys, ftRv_SpecialS_OnDetect, ftRv_SpecialS_Anim, ftRv_SpecialAirSStart_Anim
        .globl  ftRv_SpecialAirS_Anim, ftRv_SpecialAirSStart_Phys, ftRv_SpecialAirS_Phys, ftRv_SpecialSStart_Coll
        .globl  ftRv_SpecialHi_800E3EAC, ftRv_SpecialHi_800E400C, ftRv_SpecialLw_Phys, ftRv_SpecialLw_Coll
        .globl  ftRv_SpecialLw_800E49FC, ftRv_SpecialHi_IASA, ftRv_SpecialAirHi_Phys, ftRv_SpecialHiThrow0_Phys
        .globl  ftRv_Init_OnDeath, ftRv_Init_800E28C8, ftRv_Init_OnItemPickup, ftRv_Init_OnItemInvisible
        .globl  ftRv_Init_OnItemVisible, ftRv_Init_OnItemDrop, ftRv_Init_OnLoadForMorvath, ftRv_Init_OnLoad
        .globl  ftRv_Init_LoadSpecialAttrs, ftRv_SpecialN_Enter, ftRv_SpecialAirN_Enter, ftRv_SpecialN_Coll
        .globl  ftRv_SpecialAirN_Coll, ftRv_SpecialS_RemoveGFX, ftRv_SpecialS_Enter, ftRv_SpecialAirS_Enter
        .globl  ftRv_SpecialSStart_Anim, ftRv_SpecialSStart_Phys, ftRv_SpecialS_Phys, ftRv_SpecialS_Coll
        .globl  ftRv_SpecialAirSStart_Coll, ftRv_SpecialAirS_Coll, ftRv_SpecialLw_Enter, ftRv_SpecialAirLw_Enter
        .globl  ftRv_SpecialLw_Anim, ftRv_SpecialLwEnd_Anim, ftRv_SpecialLwEndAir_Anim, ftRv_SpecialAirLw_Anim
        .globl  ftRv_SpecialAirLwEnd_Anim, ftRv_SpecialAirLwEndAir_Anim, ftRv_SpecialHiThrow1_Anim
        .globl  ftRv_SpecialLwEnd_Phys, ftRv_SpecialLwEndAir_Phys, ftRv_SpecialAirLw_Phys, ftRv_SpecialAirLwEnd_Phys
        .globl  ftRv_SpecialAirLwEndAir_Phys, ftRv_SpecialHiThrow1_Phys, ftRv_SpecialLwEnd_Coll
        .globl  ftRv_SpecialLwEndAir_Coll, ftRv_SpecialAirLw_Coll, ftRv_SpecialAirLwEnd_Coll
        .globl  ftRv_SpecialAirLwEndAir_Coll, ftRv_SpecialHiThrow1_Coll, ftRv_SpecialHi_Enter, ftRv_SpecialHi_Anim
        .globl  ftRv_SpecialHi_Phys, ftRv_SpecialAirHi_Enter, doAirColl, ftRv_SpecialHi_Coll, ftRv_SpecialAirHi_Anim
        .globl  ftRv_SpecialAirHi_IASA, ftRv_SpecialAirHi_Coll, ftRv_SpecialLw_800E5128, ftRv_SpecialHiCatch_Anim
        .globl  ftRv_SpecialHiCatch_Coll, doCatchAnim, ftRv_SpecialHiThrow0_Anim, ftRv_SpecialHiThrow0_Coll
        .globl  ftRv_SpecialLw_800E550C
        .text
        .set    BASE, 0x800E2888
        .set    ZERO, -0x6000
        .set    ONE, -0x5FFC
        .set    MONE, -0x5FF8
        .set    TWO, -0x5FF4
        .set    FOUR, -0x5FF0
        .set    DEG, -0x5FEC
        .set    PI_D, -0x5FE0
        .set    TWO_D, -0x5FD8
        .set    CONST_A, -0x67C0
        .set    CONST_B, -0x67BC
        .set    CD, -0x514C
        .include "sub24d_guest.inc"

        # r3 = GObj: Fighter_ChangeMotionState(r3, \state, \hi:\lo, f1, 1.0, 0.0, 0)
        # with f1 already set
        .macro  change state, hi, lo
        li      %r4, \state
        lis     %r5, \hi
        ori     %r5, %r5, \lo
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

        # the frame requests of kind 25, then \end when no frames remain;
        # r30 = GObj, r31 = fighter
        .macro  strike_anim end
        enter   0x28
        stmw    %r29, 0x1C(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, 0x894(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 0x10(%r1)
        lwz     %r29, 0x14(%r1)
        bl      ftLib_GetKind
        clrlwi. %r0, %r29, 31
        beq     3f
        cmpwi   %r3, 25
        bne     3f
        addi    %r0, %r29, -16
        cmplwi  %r0, 35
        bge     1f
        lfs     %f1, TWO(%r2)
        b       2f
1:      addi    %r0, %r29, -51
        cmplwi  %r0, 18
        bge     3f
        lfs     %f1, FOUR(%r2)
2:      addi    %r3, %r31, 0xB0
        li      %r4, 2
        fmr     %f2, %f1
        lfs     %f3, ZERO(%r2)
        bl      lb_800119DC
3:      mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     4f
        mr      %r3, %r30
        bl      \end
4:      lmw     %r29, 0x1C(%r1)
        leave   0x28
        .endm

        # the effect toggle of the neutral special; r30 = GObj, r31 = fighter
        .macro  toggle
        lbz     %r0, 0x2210(%r31)
        rlwinm. %r4, %r0, 0, 25, 25
        beq     9f
        rlwinm  %r0, %r0, 0, 26, 24
        stb     %r0, 0x2210(%r31)
        lbz     %r0, 0x2219(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     5f
        mr      %r3, %r30
        bl      ftCommon_8007DB24
        b       9f
5:      mr      %r3, %r30
        bl      ftLib_GetKind
        cmpwi   %r3, 2
        bne     6f
        li      %r3, 1167
        mr      %r4, %r30
        lwz     %r7, 0x5E8(%r31)
        lwz     %r5, 0(%r7)
        lwz     %r6, 0x390(%r7)
        crclr   6
        bl      efSync_Spawn
        b       7f
6:      cmpwi   %r3, 25
        bne     7f
        li      %r3, 1291
        mr      %r4, %r30
        lwz     %r7, 0x5E8(%r31)
        lwz     %r5, 0(%r7)
        lwz     %r6, 0x4E0(%r7)
        crclr   6
        bl      efSync_Spawn
7:      lbz     %r0, 0x2219(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2219(%r31)
9:
        .endm

        # \to(GObj) in an 8-byte frame
        .macro  fwd to
        enter   8
        bl      \to
        leave   8
        .endm

        # when no frames remain, \to(GObj)
        .macro  at_end to
        enter   0x18
        stw     %r31, 0x14(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      \to
1:      lwz     %r31, 0x14(%r1)
        leave   0x18
        .endm

        # copies 0x8C bytes from r4 to r5
        .macro  copy_block
        li      %r0, 35
        mtctr   %r0
        addi    %r4, %r4, -4
        addi    %r6, %r5, -4
1:      lwzu    %r7, 4(%r4)
        stwu    %r7, 4(%r6)
        bdnz    1b
        .endm

        .macro  hitlag_slots
        lis     %r4, 0x8005
        ori     %r3, %r4, 0xBA40
        ori     %r4, %r4, 0xBAC4
        stw     %r3, 0x21D4(%r31)
        stw     %r4, 0x21D8(%r31)
        .endm

        .macro  clear_script
        li      %r0, 0
        stw     %r0, 0x2208(%r31)
        stw     %r0, 0x2204(%r31)
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2210(%r31)
        .endm

        # when the held item is light, \to(GObj, 1)
        .macro  light to
        enter   0x18
        stw     %r31, 0x14(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x1974(%r4)
        bl      itIsHeavy
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        li      %r4, 1
        bl      \to
1:      lwz     %r31, 0x14(%r1)
        leave   0x18
        .endm

        # the drift step: r31 = fighter, r30 = attributes
        .macro  drift
        lfs     %f0, 0x2344(%r31)
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x2348(%r31)
        stfs    %f0, 0x84(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x88(%r31)
        lfs     %f0, 0x44(%r30)
        lfs     %f1, 0x17C(%r31)
        fmuls   %f1, %f0, %f1
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_DeaccelQuick
        cmpwi   %r3, 0
        bne     1f
        lwz     %r5, CD(%r13)
        lfs     %f1, 0x258(%r5)
        lfs     %f2, 0x174(%r31)
        lfs     %f0, 0x40(%r30)
        fmuls   %f2, %f2, %f0
        lfs     %f3, 0x17C(%r31)
        lfs     %f0, 0x44(%r30)
        fmuls   %f3, %f3, %f0
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_DriftSimple_NoFriction
1:      lfs     %f0, 0x74(%r31)
        lfs     %f1, 0x80(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x2344(%r31)
        lfs     %f0, 0x78(%r31)
        lfs     %f1, 0x84(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x2348(%r31)
        lwz     %r3, 0(%r31)
        bl      ft_80085134
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x78(%r31)
        stfs    %f0, 0x74(%r31)
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x2344(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x84(%r31)
        lfs     %f1, 0x2348(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        .endm

        # the turn on the script signal, in a \size-byte frame
        .macro  turn size
        enter   \size
        stmw    %r30, \size - 8(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     9f
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        lbz     %r0, 0x2342(%r31)
        ori     %r0, %r0, 0x40
        stb     %r0, 0x2342(%r31)
        lfs     %f1, 0x620(%r31)
        fabs    %f1, %f1
        lfs     %f0, 0x58(%r30)
        fcmpu   %cr0, %f1, %f0
        ble     9f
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
9:      lmw     %r30, \size - 8(%r1)
        leave   \size
        .endm

start:
ftRv_Init_OnDeath:
        enter   0x18
        stw     %r31, 0x14(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r4, 0
        li      %r5, 0
        bl      ftParts_80074A4C
        li      %r0, 0
        stw     %r0, 0x2230(%r31)
        stw     %r0, 0x222C(%r31)
        lwz     %r31, 0x14(%r1)
        leave   0x18

        pad_to  0x800E28C8
ftRv_Init_800E28C8:
        fwd     ftRv_SpecialS_RemoveGFX

        pad_to  0x800E28E8
ftRv_Init_OnItemPickup:
        enter   0x28
        stmw    %r29, 0x1C(%r1)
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
9:      lmw     %r29, 0x1C(%r1)
        leave   0x28

        pad_to  0x800E29C8
ftRv_Init_OnItemInvisible:
        light   ftAnim_80070CC4

        pad_to  0x800E2A10
ftRv_Init_OnItemVisible:
        light   ftAnim_80070C48

        pad_to  0x800E2A58
ftRv_Init_OnItemDrop:
        enter   0x18
        stmw    %r30, 0x10(%r1)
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
1:      lmw     %r30, 0x10(%r1)
        leave   0x18

        pad_to  0x800E2AAC
ftRv_Init_OnLoadForMorvath:
        lwz     %r4, 0x10C(%r3)
        lwz     %r4, 4(%r4)
        lwz     %r5, 0x2D8(%r3)
        copy_block
        stw     %r5, 0x2D4(%r3)
        blr

        pad_to  0x800E2AEC
ftRv_Init_OnLoad:
        lwz     %r3, 0x2C(%r3)
        lbz     %r0, 0x2224(%r3)
        ori     %r0, %r0, 1
        stb     %r0, 0x2224(%r3)
        lwz     %r4, 0x10C(%r3)
        lwz     %r4, 4(%r4)
        lwz     %r5, 0x2D8(%r3)
        copy_block
        stw     %r5, 0x2D4(%r3)
        blr

        pad_to  0x800E2B40
ftRv_Init_LoadSpecialAttrs:
        lwz     %r3, 0x2C(%r3)
        lwz     %r4, 0x10C(%r3)
        lwz     %r4, 4(%r4)
        lwz     %r5, 0x2D4(%r3)
        copy_block
        blr

        .macro  neutral_entry state
        enter   0x20
        stmw    %r30, 0x18(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2204(%r31)
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2210(%r31)
        lfs     %f1, ZERO(%r2)
        change  \state, 0, 0
        hitlag_slots
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lmw     %r30, 0x18(%r1)
        leave   0x20
        .endm

        pad_to  0x800E2B80
ftRv_SpecialN_Enter:
        neutral_entry 347

        pad_to  0x800E2C00
ftRv_SpecialAirN_Enter:
        neutral_entry 348

        pad_to  0x800E2C80
ftRv_SpecialN_Anim:
        strike_anim ft_8008A2BC

        pad_to  0x800E2D5C
ftRv_SpecialAirN_Anim:
        strike_anim ftCo_Fall_Enter

        pad_to  0x800E2E3C
ftRv_SpecialAirN_IASA:
        enter   0x38
        stmw    %r30, 0x30(%r1)
        stfd    %f31, 0x28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     9f
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        lfs     %f1, 0x624(%r31)
        lfs     %f0, ZERO(%r2)
        fmr     %f2, %f1
        fcmpu   %cr0, %f1, %f0
        bge     1f
        fneg    %f2, %f1
1:      lfs     %f3, 0x04(%r30)
        lfs     %f4, 0x00(%r30)
        fmr     %f5, %f2
        fcmpu   %cr0, %f3, %f2
        bge     2f
        fmr     %f5, %f3
2:      fsubs   %f6, %f5, %f4
        fcmpu   %cr0, %f6, %f0
        bge     3f
        fmr     %f6, %f0
3:      fcmpu   %cr0, %f1, %f0
        bge     4f
        fneg    %f6, %f6
4:      lfs     %f7, 0x08(%r30)
        fmuls   %f6, %f6, %f7
        fsubs   %f8, %f3, %f4
        fdivs   %f6, %f6, %f8
        lfs     %f9, DEG(%r2)
        fmuls   %f31, %f9, %f6
        fmr     %f1, %f31
        bl      sinf
        lfs     %f0, 0x0C(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        fmr     %f1, %f31
        bl      cosf
        lfs     %f0, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        lfs     %f2, 0x0C(%r30)
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0x80(%r31)
9:      lfd     %f31, 0x28(%r1)
        lmw     %r30, 0x30(%r1)
        leave   0x38

        pad_to  0x800E2F2C
ftRv_SpecialN_Phys:
        enter   0x20
        stmw    %r30, 0x18(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        toggle
        mr      %r3, %r30
        bl      ft_80084FA8
        lmw     %r30, 0x18(%r1)
        leave   0x20

        pad_to  0x800E3018
ftRv_SpecialAirN_Phys:
        enter   0x30
        stmw    %r30, 0x28(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        toggle
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 0
        bne     1f
        mr      %r3, %r30
        bl      ft_80084EEC
        b       3f
1:      cmpwi   %r0, 1
        bne     2f
        lwz     %r3, 0x2D4(%r31)
        lfs     %f0, 0x84(%r31)
        lfs     %f1, 0x10(%r3)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x10(%r3)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        b       3f
2:      cmpwi   %r0, 2
        bne     3f
        mr      %r3, %r30
        bl      ft_80084DB0
3:      lmw     %r30, 0x28(%r1)
        leave   0x30

        pad_to  0x800E3168
ftRv_SpecialN_Coll:
        enter   0x18
        stmw    %r30, 0x10(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ft_800827A0
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        mr      %r3, %r30
        lfs     %f1, 0x894(%r31)
        change  348, 0x0C4C, 0x5882
        hitlag_slots
        mr      %r3, %r31
        bl      ftCommon_ClampAirDrift
1:      lmw     %r30, 0x10(%r1)
        leave   0x18

        pad_to  0x800E31F4
ftRv_SpecialAirN_Coll:
        enter   0x18
        stmw    %r30, 0x10(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        mr      %r3, %r30
        lfs     %f1, 0x894(%r31)
        change  347, 0x0C4C, 0x5882
        hitlag_slots
1:      lmw     %r30, 0x10(%r1)
        leave   0x18

        pad_to  0x800E3278
ftRv_SpecialS_RemoveGFX:
        enter   0x18
        stw     %r31, 0x14(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      efLib_DestroyAll
        li      %r0, 0
        stw     %r0, 0x2230(%r31)
        stw     %r0, 0x222C(%r31)
        lwz     %r31, 0x14(%r1)
        leave   0x18

        # the side special's entry up to the hit-effect flag and slots
        .macro  dash_entry state, ground
        enter   0x20
        stmw    %r30, 0x18(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x220C(%r31)
        stw     %r0, 0x2208(%r31)
        stw     %r0, 0x2204(%r31)
        stw     %r0, 0x2200(%r31)
        .if     \ground
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        .endif
        mr      %r3, %r30
        lfs     %f1, ZERO(%r2)
        change  \state, 0, 0
        lis     %r0, 0x800E
        ori     %r0, %r0, 0x28C8
        stw     %r0, 0x21DC(%r31)
        stw     %r0, 0x21E4(%r31)
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        mr      %r3, %r30
        bl      ftLib_GetKind
        cmpwi   %r3, 25
        bne     1f
        li      %r3, 1293
        mr      %r4, %r30
        lwz     %r5, 0x5E8(%r31)
        lwz     %r5, 0x190(%r5)
        crclr   6
        bl      efSync_Spawn
        li      %r0, 1
        stw     %r0, 0x222C(%r31)
        b       2f
1:      cmpwi   %r3, 2
        bne     2f
        li      %r3, 1169
        mr      %r4, %r30
        lwz     %r5, 0x5E8(%r31)
        lwz     %r5, 0x220(%r5)
        crclr   6
        bl      efSync_Spawn
        li      %r0, 1
        stw     %r0, 0x222C(%r31)
2:      li      %r0, 0
        stw     %r0, 0x2230(%r31)
        hitlag_slots
        store_addr 0x21F4, 0x800E, 0x350C
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x88(%r31)
        stfs    %f0, 0x84(%r31)
        stfs    %f0, 0x80(%r31)
        .endm

        pad_to  0x800E32B0
ftRv_SpecialS_Enter:
        dash_entry 349, 1
        stfs    %f0, 0xEC(%r31)
        lmw     %r30, 0x18(%r1)
        leave   0x20

        pad_to  0x800E33E0
ftRv_SpecialAirS_Enter:
        dash_entry 351, 0
        stfs    %f0, 0x2340(%r31)
        mr      %r3, %r31
        bl      ftCommon_8007D60C
        lmw     %r30, 0x18(%r1)
        leave   0x20

        pad_to  0x800E350C
ftRv_SpecialS_OnDetect:
        enter   0x78
        stmw    %r29, 0x6C(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r29, 0x20AC(%r31)
        lhz     %r0, 0(%r29)
        cmpwi   %r0, 4
        beq     5f
        cmpwi   %r0, 6
        bne     9f
        mr      %r3, %r29
        bl      itGetKind
        cmpwi   %r3, 6
        blt     5f
        mr      %r3, %r29
        bl      itGetKind
        cmpwi   %r3, 43
        blt     1f
        mr      %r3, %r29
        bl      itGetKind
        cmpwi   %r3, 47
        blt     5f
1:      mr      %r3, %r29
        bl      itGetKind
        cmpwi   %r3, 208
        blt     2f
        mr      %r3, %r29
        bl      itGetKind
        cmpwi   %r3, 234
        blt     5f
2:      mr      %r3, %r29
        bl      itGetKind
        cmpwi   %r3, 160
        bne     9f
5:      lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 349
        beq     6f
        cmpwi   %r0, 351
        beq     7f
        b       9f
6:      mr      %r3, %r31
        bl      ftCommon_8007D7FC
        mr      %r3, %r30
        lfs     %f1, ZERO(%r2)
        change  350, 0x0C4C, 0x5082
        lis     %r0, 0x800E
        ori     %r0, %r0, 0x28C8
        stw     %r0, 0x21DC(%r31)
        stw     %r0, 0x21E4(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x88(%r31)
        stfs    %f0, 0x84(%r31)
        lwz     %r3, 0x2D4(%r31)
        lfs     %f1, 0xEC(%r31)
        lfs     %f2, 0x14(%r3)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0xEC(%r31)
        b       9f
7:      mr      %r3, %r30
        lfs     %f1, ZERO(%r2)
        change  352, 0x0C4C, 0x5082
        lis     %r0, 0x800E
        ori     %r0, %r0, 0x28C8
        stw     %r0, 0x21DC(%r31)
        stw     %r0, 0x21E4(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x88(%r31)
9:      lmw     %r29, 0x6C(%r1)
        leave   0x78

        # the hit effect step of the follow-through: \e25 for kind 25, \e2
        # for kind 2
        .macro  hit_effect e25, e2
        lwz     %r0, 0x2230(%r31)
        cmpwi   %r0, 0
        bne     3f
        mr      %r3, %r30
        bl      ftLib_GetKind
        cmpwi   %r3, 25
        bne     1f
        li      %r3, \e25
        mr      %r4, %r30
        lwz     %r5, 0x5E8(%r31)
        lwz     %r5, 0x10(%r5)
        addi    %r6, %r31, 0x2C
        crclr   6
        bl      efSync_Spawn
        li      %r0, 1
        stw     %r0, 0x2230(%r31)
        b       2f
1:      cmpwi   %r3, 2
        bne     2f
        li      %r3, \e2
        mr      %r4, %r30
        lwz     %r5, 0x5E8(%r31)
        lwz     %r5, 0x10(%r5)
        addi    %r6, %r31, 0x2C
        crclr   6
        bl      efSync_Spawn
        li      %r0, 1
        stw     %r0, 0x2230(%r31)
2:      store_addr 0x21D4, 0x8005, 0xBA40
        store_addr 0x21D8, 0x8005, 0xBAC4
3:
        .endm

        # the end of an air dash with the landing lag at \lag
        .macro  air_end lag
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     8f
        mr      %r3, %r31
        bl      ftCommon_8007D60C
        lwz     %r3, 0x2D4(%r31)
        lfs     %f2, \lag(%r3)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f2, %f0
        bne     7f
        mr      %r3, %r30
        bl      ftCo_Fall_Enter
        b       8f
7:      mr      %r3, %r30
        li      %r4, 1
        li      %r5, 1
        li      %r6, 0
        lfs     %f1, ONE(%r2)
        bl      ftCo_80096900
8:
        .endm

        .macro  open size
        enter   \size
        stmw    %r30, \size - 8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm

        .macro  close size
        lmw     %r30, \size - 8(%r1)
        leave   \size
        .endm

        pad_to  0x800E384C
ftRv_SpecialSStart_Anim:
        at_end  ft_8008A2BC

        pad_to  0x800E3888
ftRv_SpecialS_Anim:
        open    0x18
        hit_effect 1294, 1170
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     8f
        mr      %r3, %r30
        bl      ft_8008A2BC
8:      close   0x18

        pad_to  0x800E3964
ftRv_SpecialAirSStart_Anim:
        open    0x28
        air_end 0x38
        close   0x28

        pad_to  0x800E39F0
ftRv_SpecialAirS_Anim:
        open    0x28
        hit_effect 1295, 1171
        air_end 0x3C
        close   0x28

        # the air dash's own gravity
        .macro  dash_gravity
        lwz     %r3, 0x2D4(%r31)
        lfs     %f0, 0x2340(%r31)
        lfs     %f1, 0x18(%r3)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x2340(%r31)
        lfs     %f1, 0x1C(%r3)
        fneg    %f1, %f1
        fcmpu   %cr0, %f0, %f1
        bge     1f
        stfs    %f1, 0x2340(%r31)
1:      lfs     %f0, 0x2340(%r31)
        stfs    %f0, 0x84(%r31)
        .endm

        pad_to  0x800E3B1C
ftRv_SpecialSStart_Phys:
        fwd     ft_80084FA8

        pad_to  0x800E3B3C
ftRv_SpecialS_Phys:
        fwd     ft_80084FA8

        pad_to  0x800E3B5C
ftRv_SpecialAirSStart_Phys:
        enter   0x20
        stw     %r31, 0x1C(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      ft_80085134
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 1
        bne     2f
        dash_gravity
2:      lwz     %r31, 0x1C(%r1)
        leave   0x20

        pad_to  0x800E3BD0
ftRv_SpecialAirS_Phys:
        enter   0x20
        stw     %r31, 0x1C(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      ft_80085134
        dash_gravity
        lwz     %r31, 0x1C(%r1)
        leave   0x20

        pad_to  0x800E3C38
ftRv_SpecialSStart_Coll:
        open    0x30
        lwz     %r0, 0x2208(%r31)
        cmpwi   %r0, 0
        bne     1f
        mr      %r3, %r30
        bl      ft_80084104
        b       9f
1:      mr      %r3, %r30
        bl      ft_80082708
        cmpwi   %r3, 0
        bne     3f
        mr      %r3, %r30
        bl      efLib_DestroyAll
        mr      %r3, %r31
        bl      ftCommon_8007D60C
        lwz     %r3, 0x2D4(%r31)
        lfs     %f2, 0x38(%r3)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f2, %f0
        bne     2f
        mr      %r3, %r30
        bl      ftCo_Fall_Enter
        b       9f
2:      mr      %r3, %r31
        bl      ftCommon_ClampAirDrift
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 1
        li      %r6, 0
        lfs     %f1, ONE(%r2)
        lwz     %r7, 0x2D4(%r31)
        lfs     %f2, 0x38(%r7)
        bl      ftCo_80096900
        b       9f
3:      lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 1
        bne     9f
        lfs     %f1, 0x2C(%r31)
        lfs     %f0, ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     4f
        lwz     %r0, 0x824(%r31)
        andi.   %r0, %r0, 0x3F
        bne     5f
        b       9f
4:      lfs     %f0, MONE(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     9f
        lwz     %r0, 0x824(%r31)
        andi.   %r0, %r0, 0xFC0
        beq     9f
5:      mr      %r3, %r30
        bl      efLib_DestroyAll
        mr      %r3, %r30
        bl      ft_8008A2BC
9:      close   0x30

        pad_to  0x800E3D44
ftRv_SpecialS_Coll:
        open    0x28
        bl      ft_80082708
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        bl      efLib_DestroyAll
        mr      %r3, %r31
        bl      ftCommon_8007D60C
        lwz     %r3, 0x2D4(%r31)
        lfs     %f2, 0x3C(%r3)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f2, %f0
        bne     2f
        mr      %r3, %r30
        bl      ftCo_Fall_Enter
        b       9f
2:      mr      %r3, %r31
        bl      ftCommon_ClampAirDrift
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 1
        li      %r6, 0
        lfs     %f1, ONE(%r2)
        lwz     %r7, 0x2D4(%r31)
        lfs     %f2, 0x3C(%r7)
        bl      ftCo_80096900
9:      close   0x28

        pad_to  0x800E3DE4
ftRv_SpecialAirSStart_Coll:
        open    0x20
        bl      ft_80081D0C
        cmpwi   %r3, 1
        bne     9f
        mr      %r3, %r30
        bl      efLib_DestroyAll
        mr      %r3, %r30
        li      %r4, 0
        lwz     %r5, 0x2D4(%r31)
        lfs     %f1, 0x38(%r5)
        bl      ftCo_LandingFallSpecial_Enter
9:      close   0x20

        pad_to  0x800E3E40
ftRv_SpecialAirS_Coll:
        open    0x28
        bl      ft_80081D0C
        cmpwi   %r3, 1
        bne     9f
        lfs     %f0, 0x80(%r31)
        stfs    %f0, 0xEC(%r31)
        mr      %r3, %r30
        bl      efLib_DestroyAll
        mr      %r3, %r30
        li      %r4, 0
        lwz     %r5, 0x2D4(%r31)
        lfs     %f1, 0x3C(%r5)
        bl      ftCo_LandingFallSpecial_Enter
9:      close   0x28

        pad_to  0x800E3EAC
ftRv_SpecialHi_800E3EAC:
        enter   0x30
        stmw    %r29, 0x24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0x2210(%r31)
        rlwinm. %r4, %r0, 0, 25, 25
        beq     9f
        rlwinm  %r0, %r0, 0, 26, 24
        stb     %r0, 0x2210(%r31)
        lbz     %r0, 0x2219(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     1f
        mr      %r3, %r30
        bl      ftCommon_8007DB24
        b       9f
1:      lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 357
        bne     2f
        lfs     %f0, CONST_A(%r2)
        stfs    %f0, 0x1C(%r1)
        mr      %r3, %r31
        li      %r4, 14
        bl      ftParts_GetBoneIndex
        mr      %r29, %r3
        b       3f
2:      lwz     %r3, 0x2D4(%r31)
        lfs     %f0, CONST_B(%r2)
        lfs     %f1, 0x70(%r3)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x1C(%r1)
        mr      %r3, %r31
        li      %r4, 9
        bl      ftParts_GetBoneIndex
        mr      %r29, %r3
3:      mr      %r3, %r30
        bl      ftLib_GetKind
        cmpwi   %r3, 2
        bne     4f
        li      %r6, 0x490
        b       5f
4:      cmpwi   %r3, 25
        bne     6f
        li      %r6, 0x50C
5:      lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r29, 4
        lwzx    %r7, %r4, %r0
        mr      %r3, %r30
        addi    %r4, %r31, 0x60C
        li      %r5, 3
        addi    %r8, %r1, 0x1C
        crclr   6
        bl      efAsync_Spawn
6:      lbz     %r0, 0x2219(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2219(%r31)
9:      lmw     %r29, 0x24(%r1)
        leave   0x30

        pad_to  0x800E400C
ftRv_SpecialHi_800E400C:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x2D4(%r4)
        lhz     %r6, 0x2340(%r4)
        lwz     %r0, 0x78(%r5)
        cmpw    %r0, %r6
        bltlr
        addi    %r0, %r6, 1
        sth     %r0, 0x2340(%r4)
        lfs     %f0, 0x2344(%r4)
        lfs     %f1, 0x74(%r5)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x2344(%r4)
        blr

        .macro  kick_entry state
        open    0x20
        clear_script
        .if     \state == 357
        li      %r0, 0
        sth     %r0, 0x2340(%r31)
        lfs     %f0, ONE(%r2)
        stfs    %f0, 0x2344(%r31)
        .endif
        mr      %r3, %r30
        lfs     %f1, ZERO(%r2)
        change0 \state
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        .if     \state == 357
        store_addr 0x21C0, 0x800E, 0x400C
        .endif
        hitlag_slots
        close   0x20
        .endm

        pad_to  0x800E4040
ftRv_SpecialLw_Enter:
        kick_entry 357

        pad_to  0x800E40D8
ftRv_SpecialAirLw_Enter:
        kick_entry 359

        pad_to  0x800E415C
ftRv_SpecialLw_Anim:
        open    0x48
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        clear_script
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        mr      %r3, %r30
        lfs     %f1, ZERO(%r2)
        change  362, 0, 0
        b       2f
1:      mr      %r3, %r31
        bl      ftCommon_8007D7FC
        mr      %r3, %r30
        li      %r4, 358
        li      %r5, 0
        lfs     %f1, ZERO(%r2)
        lwz     %r6, 0x2D4(%r31)
        lfs     %f2, 0x7C(%r6)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
2:      hitlag_slots
9:      close   0x48

        pad_to  0x800E4268
ftRv_SpecialLwEnd_Anim:
        at_end  ftCommon_8007D92C

        pad_to  0x800E42A4
ftRv_SpecialLwEndAir_Anim:
        at_end  ftCommon_8007D92C

        pad_to  0x800E42E0
ftRv_SpecialAirLw_Anim:
        open    0x20
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        clear_script
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        mr      %r3, %r30
        lfs     %f1, ZERO(%r2)
        change0 361
9:      close   0x20

        pad_to  0x800E4354
ftRv_SpecialAirLwEnd_Anim:
        at_end  ft_8008A2BC

        pad_to  0x800E4390
ftRv_SpecialAirLwEndAir_Anim:
        at_end  ftCo_Fall_Enter

        pad_to  0x800E43CC
ftRv_SpecialHiThrow1_Anim:
        at_end  ftCo_Fall_Enter

        pad_to  0x800E4408
ftRv_SpecialLw_Phys:
        open    0x18
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, CONST_A(%r2)
        bl      ftPartSetRotZ
        mr      %r3, %r30
        bl      ft_80085134
        b       2f
1:      mr      %r3, %r31
        bl      ftCommon_8007E5AC
        mr      %r3, %r30
        bl      ft_80085088
2:      lfs     %f0, 0x2344(%r31)
        lfs     %f1, 0x80(%r31)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x80(%r31)
        lfs     %f1, 0x84(%r31)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x84(%r31)
        mr      %r3, %r30
        bl      ftRv_SpecialHi_800E3EAC
        close   0x18

        .macro  multiplier
        lfs     %f0, 0x2344(%r31)
        lfs     %f1, 0x80(%r31)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x80(%r31)
        lfs     %f1, 0x84(%r31)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x84(%r31)
        .endm

        # the friction deceleration by attribute \off, or ground friction
        .macro  end_friction off
        lwz     %r0, 0x2208(%r31)
        cmpwi   %r0, 0
        beq     20f
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, \off(%r4)
        lfs     %f1, 0x128(%r31)
        fmuls   %f1, %f0, %f1
        mr      %r3, %r31
        bl      ftCommon_CalcGroundAccel_Deaccel
        lwz     %r3, 0(%r31)
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        b       21f
20:     lwz     %r3, 0(%r31)
        bl      ft_80084F3C
21:
        .endm

        pad_to  0x800E449C
ftRv_SpecialLwEnd_Phys:
        open    0x28
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, ZERO(%r2)
        bl      ftPartSetRotZ
        mr      %r3, %r30
        bl      ft_80084EEC
        b       3f
1:      mr      %r3, %r31
        bl      ftCommon_8007E5AC
        end_friction 0x84
3:      multiplier
        close   0x28

        pad_to  0x800E455C
ftRv_SpecialLwEndAir_Phys:
        open    0x18
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, ZERO(%r2)
        bl      ftPartSetRotZ
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     2f
        mr      %r3, %r30
        bl      ft_80084EEC
        b       9f
2:      mr      %r3, %r30
        bl      ft_80085134
        b       9f
1:      mr      %r3, %r31
        bl      ftCommon_8007E5AC
        mr      %r3, %r30
        bl      ft_80085088
9:      close   0x18

        pad_to  0x800E45E4
ftRv_SpecialAirLw_Phys:
        enter   0x18
        stw     %r31, 0x14(%r1)
        mr      %r31, %r3
        bl      ft_80085134
        mr      %r3, %r31
        bl      ftRv_SpecialHi_800E3EAC
        lwz     %r31, 0x14(%r1)
        leave   0x18

        pad_to  0x800E4618
ftRv_SpecialAirLwEnd_Phys:
        enter   0x20
        stw     %r31, 0x1C(%r1)
        lwz     %r31, 0x2C(%r3)
        end_friction 0x88
        lwz     %r31, 0x1C(%r1)
        leave   0x20

        pad_to  0x800E4678
ftRv_SpecialAirLwEndAir_Phys:
        fwd     ft_80084EEC

        pad_to  0x800E4698
ftRv_SpecialHiThrow1_Phys:
        fwd     ft_80085134

        pad_to  0x800E46B8
ftRv_SpecialLw_Coll:
        open    0x28
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r30
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     2f
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        b       2f
1:      mr      %r3, %r30
        bl      ft_80082708
        cmpwi   %r3, 0
        bne     2f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
2:      lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     9f
        lfs     %f1, 0x2C(%r31)
        lfs     %f0, MONE(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     3f
        lwz     %r0, 0x824(%r31)
        andi.   %r0, %r0, 0x800
        bne     4f
3:      lfs     %f0, ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     9f
        lwz     %r0, 0x824(%r31)
        andi.   %r0, %r0, 0x20
        beq     9f
4:      li      %r0, 0
        stw     %r0, 0x2208(%r31)
        stw     %r0, 0x2204(%r31)
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2210(%r31)
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        mr      %r3, %r30
        lfs     %f1, ZERO(%r2)
        change  363, 0, 0
9:      close   0x28

        .macro  end_switch
        open    0x18
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     1f
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     9f
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        b       9f
1:      lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 0
        beq     2f
        bl      ft_800827A0
        b       3f
2:      bl      ft_80082708
3:      cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
9:      close   0x18
        .endm

        .macro  land_kick
        open    0x30
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     9f
        clear_script
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        mr      %r3, %r30
        li      %r4, 360
        li      %r5, 0
        lfs     %f1, ZERO(%r2)
        lwz     %r6, 0x2D4(%r31)
        lfs     %f2, 0x80(%r6)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
9:      close   0x30
        .endm

        pad_to  0x800E47B0
ftRv_SpecialLwEnd_Coll:
        end_switch

        pad_to  0x800E4838
ftRv_SpecialLwEndAir_Coll:
        end_switch

        pad_to  0x800E48BC
ftRv_SpecialAirLw_Coll:
        land_kick

        pad_to  0x800E493C
ftRv_SpecialAirLwEnd_Coll:
        fwd     ft_80084104

        pad_to  0x800E495C
ftRv_SpecialAirLwEndAir_Coll:
        land_kick

        pad_to  0x800E49DC
ftRv_SpecialHiThrow1_Coll:
        fwd     ftCo_AirCatchHit_Coll

        pad_to  0x800E49FC
ftRv_SpecialLw_800E49FC:
        enter   0x28
        stmw    %r30, 0x20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r0, 0x168(%r31)
        stb     %r0, 0x1968(%r31)
        lwz     %r0, 0x64(%r30)
        sth     %r0, 0x2340(%r31)
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        lfs     %f1, 0x5C(%r30)
        bl      __cvt_fp2unsigned
        stw     %r3, 0x2204(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x2344(%r31)
        stfs    %f0, 0x2348(%r31)
        lbz     %r0, 0x2342(%r31)
        rlwinm  %r0, %r0, 0, 25, 23
        stb     %r0, 0x2342(%r31)
        lbz     %r0, 0x2342(%r31)
        rlwinm  %r0, %r0, 0, 26, 24
        stb     %r0, 0x2342(%r31)
        lmw     %r30, 0x20(%r1)
        leave   0x28

        .macro  rise_entry state
        open    0x18
        store_addr 0x21EC, 0x800E, 0x49FC
        mr      %r3, %r30
        lfs     %f1, ZERO(%r2)
        change  \state, 0, 0
        mr      %r3, %r31
        li      %r4, 2
        lis     %r5, 0x800E
        ori     %r5, %r5, 0x5128
        li      %r6, 0
        lis     %r7, 0x8009
        ori     %r7, %r7, 0xCA0C
        bl      ftCommon_8007E2D0
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        close   0x18
        .endm

        .macro  rise_end size
        open    \size
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 1
        li      %r6, 0
        lwz     %r7, 0x2D4(%r31)
        lfs     %f1, 0x48(%r7)
        lfs     %f2, 0x4C(%r7)
        bl      ftCo_80096900
9:      close   \size
        .endm

        # the air branch of the rise's collision: r30 = GObj, r31 = fighter
        .macro  rise_air
        mr      %r3, %r30
        li      %r4, 0
        bl      ft_CheckGroundAndLedge
        cmpwi   %r3, 0
        beq     32f
        lbz     %r0, 0x2342(%r31)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     31f
        mr      %r3, %r30
        li      %r4, 0
        lwz     %r5, 0x2D4(%r31)
        lfs     %f1, 0x4C(%r5)
        bl      ftCo_LandingFallSpecial_Enter
        b       39f
31:     mr      %r3, %r30
        bl      ft_80083B68
        b       39f
32:     lbz     %r0, 0x2342(%r31)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     39f
        mr      %r3, %r30
        bl      ftCliffCommon_80081298
        cmpwi   %r3, 0
        beq     39f
        mr      %r3, %r30
        bl      ftCliffCommon_80081370
39:
        .endm

        pad_to  0x800E4A78
ftRv_SpecialHi_Enter:
        rise_entry 353

        pad_to  0x800E4B00
ftRv_SpecialHi_Anim:
        rise_end 0x28

        pad_to  0x800E4B60
ftRv_SpecialHi_IASA:
        turn    0x20

        pad_to  0x800E4BF8
ftRv_SpecialHi_Phys:
        enter   0x28
        stmw    %r30, 0x20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        drift
        lmw     %r30, 0x20(%r1)
        leave   0x28

        pad_to  0x800E4CF4
ftRv_SpecialAirHi_Enter:
        rise_entry 354

        pad_to  0x800E4D7C
doAirColl:
        open    0x28
        rise_air
        close   0x28

        pad_to  0x800E4E1C
ftRv_SpecialHi_Coll:
        open    0x30
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        beq     1f
        bl      ft_80082708
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        b       9f
1:      rise_air
9:      close   0x30

        pad_to  0x800E4EE8
ftRv_SpecialAirHi_Anim:
        rise_end 0x30

        pad_to  0x800E4F48
ftRv_SpecialAirHi_IASA:
        turn    0x28

        pad_to  0x800E4FDC
ftRv_SpecialAirHi_Phys:
        enter   0x40
        stmw    %r30, 0x38(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        drift
        lmw     %r30, 0x38(%r1)
        leave   0x40

        pad_to  0x800E50D8
ftRv_SpecialAirHi_Coll:
        enter   0x18
        stw     %r31, 0x14(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        beq     1f
        bl      ft_80082708
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        b       9f
1:      bl      doAirColl
9:      lwz     %r31, 0x14(%r1)
        leave   0x18

        pad_to  0x800E5128
ftRv_SpecialLw_800E5128:
        enter   0x28
        stmw    %r29, 0x1C(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x1A58(%r31)
        lwz     %r29, 0x2C(%r29)
        lfs     %f1, ZERO(%r2)
        change  355, 0, 2
        lbz     %r0, 0x2222(%r31)
        ori     %r0, %r0, 0x20
        stb     %r0, 0x2222(%r31)
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        mr      %r3, %r30
        bl      ftCommon_8007E2FC
        lwz     %r0, 0xE0(%r29)
        cmpwi   %r0, 1
        bne     1f
        lbz     %r0, 0x221B(%r31)
        rlwinm  %r0, %r0, 0, 24, 30
        stb     %r0, 0x221B(%r31)
        b       9f
1:      mr      %r3, %r29
        mr      %r4, %r31
        bl      ftCo_800DB368
        lbz     %r0, 0x221B(%r31)
        ori     %r0, %r0, 1
        stb     %r0, 0x221B(%r31)
        store_addr 0x21BC, 0x800E, 0x550C
9:      lmw     %r29, 0x1C(%r1)
        leave   0x28

        pad_to  0x800E51F8
ftRv_SpecialHiCatch_Anim:
        at_end  doCatchAnim

        pad_to  0x800E523C
ftRv_SpecialHiCatch_Coll:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x221B(%r4)
        rlwinm. %r0, %r0, 0, 31, 31
        bne     1f
        bl      ft_80083B68
1:      leave   8

        pad_to  0x800E526C
doCatchAnim:
        enter   0x20
        stmw    %r29, 0x14(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x1A58(%r31)
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        lbz     %r0, 0x2342(%r31)
        rlwinm  %r0, %r0, 0, 25, 23
        stb     %r0, 0x2342(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x2344(%r31)
        stfs    %f0, 0x2348(%r31)
        mr      %r3, %r30
        lfs     %f1, ZERO(%r2)
        change  356, 0x0008, 0x0002
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_8007E2F4
        mr      %r3, %r30
        mr      %r4, %r29
        bl      ftCo_800DE2A8
        mr      %r3, %r29
        li      %r4, 0
        bl      ftCo_800DE7C0
        lmw     %r29, 0x14(%r1)
        leave   0x20

        pad_to  0x800E5310
ftRv_SpecialHiThrow0_Anim:
        open    0x20
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r30
        bl      ftCo_Fall_Enter
1:      mr      %r3, %r31
        bl      ftCommon_8007D60C
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     9f
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        lbz     %r0, 0x2342(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2342(%r31)
9:      close   0x20

        pad_to  0x800E5388
ftRv_SpecialHiThrow0_Phys:
        enter   0x58
        stmw    %r30, 0x50(%r1)
        stfd    %f31, 0x48(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lbz     %r0, 0x2342(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     2f
        bl      ft_80085134
        b       9f
2:      drift
        lfs     %f0, 0x84(%r31)
        lfs     %f1, 0x2348(%r31)
        fsubs   %f31, %f0, %f1
        mr      %r3, %r31
        lfs     %f1, 0x60(%r30)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
        lfs     %f0, 0x84(%r31)
        fsubs   %f0, %f0, %f31
        stfs    %f0, 0x2348(%r31)
9:      lfd     %f31, 0x48(%r1)
        lmw     %r30, 0x50(%r1)
        leave   0x58

        pad_to  0x800E54B8
ftRv_SpecialHiThrow0_Coll:
        open    0x20
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     9f
        mr      %r3, %r30
        li      %r4, 0
        lwz     %r5, 0x2D4(%r31)
        lfs     %f1, 0x4C(%r5)
        bl      ftCo_LandingFallSpecial_Enter
9:      close   0x20

        pad_to  0x800E550C
ftRv_SpecialLw_800E550C:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x1A58(%r4)
        lwz     %r5, 0x2C(%r5)
        lwz     %r0, 0xB0(%r5)
        stw     %r0, 0xB0(%r4)
        lwz     %r0, 0xB4(%r5)
        stw     %r0, 0xB4(%r4)
        lwz     %r0, 0xB8(%r5)
        stw     %r0, 0xB8(%r4)
        blr
