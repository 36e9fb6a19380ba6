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
        .text
        .set    BASE, 0x800E2C80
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

start:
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

        pad_to  0x800E4B60
ftRv_SpecialHi_IASA:
        enter   0x20
        stmw    %r30, 0x18(%r1)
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
9:      lmw     %r30, 0x18(%r1)
        leave   0x20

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

        pad_to  0x800E4FDC
ftRv_SpecialAirHi_Phys:
        enter   0x40
        stmw    %r30, 0x38(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        drift
        lmw     %r30, 0x38(%r1)
        leave   0x40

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
