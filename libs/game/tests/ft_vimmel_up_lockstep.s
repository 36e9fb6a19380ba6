# Vimmel's up special at its guest addresses, written from its steps: the
# vanish and reappear effect callbacks, the travel states' timers, Phys and
# Coll callbacks and exchanges, the reappear states, the two entries, the
# air start's Phys and Coll callbacks, the ground and air exchanges of the
# start states, and the two decisions at the end of the start animation
# (the stick's magnitude through the guest's inline square root, the
# direction, the speed and the travel start). Callees are host stand-ins; the constants lie in the small
# data where the tests put them.
        .globl  ftVm_SpecialHi_Enter, ftVm_SpecialAirHi_Enter, ftVm_SpecialAirHiStart_0_Phys
        .globl  ftVm_SpecialAirHiStart_0_Coll, ftVm_SpecialHi_80113324, ftVm_SpecialHi_80113390
        .globl  ftVm_SpecialHi_80113838, ftVm_SpecialHi_80113A30, fn_80112ED8, ftVm_SpecialHi_80112F48
        .globl  ftVm_SpecialHi_80112FA8, fn_80113038, ftVm_SpecialHiStart_1_Anim, ftVm_SpecialAirHiStart_1_Anim
        .globl  ftVm_SpecialHiStart_1_Phys, ftVm_SpecialHiStart_1_Coll, ftVm_SpecialAirHiStart_1_Coll
        .globl  ftVm_SpecialHi_8011374C, ftVm_SpecialHi_801137C8, ftVm_SpecialHi_Anim, ftVm_SpecialAirHi_Anim
        .globl  ftVm_SpecialAirHi_Phys, ftVm_SpecialHi_Coll, ftVm_SpecialAirHi_Coll, ftVm_SpecialHi_80113E40
        .globl  ftVm_SpecialHi_80113EAC, ftVm_SpecialHi_80113F68
        .text
        .set    BASE, 0x80112ED8
        .set    ZERO, -0x6000
        .set    ONE, -0x5FFC
        .set    K35, -0x5FF8
        .set    C001, -0x5FF4
        .set    HALF, -0x5FF0
        .set    THREE, -0x5FE8
        .set    PI, -0x5FE0
        .set    TWOD, -0x5FD8
        .set    DEG, -0x5FD0
        .set    NINETY, -0x5FCC
        .set    TEN, -0x5FC8
        .set    BIAS, -0x5FC0
        .include "sub24d_guest.inc"

        .macro  change state, flags_hi, flags_lo, frame
        mr      %r3, %r30
        li      %r4, \state
        .if     \flags_hi
        lis     %r5, \flags_hi
        addi    %r5, %r5, \flags_lo
        .else
        li      %r5, 0
        .endif
        lfs     %f1, \frame
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        .macro  entry air, state
        enter   48
        stw     %r31, 44(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2200(%r4)
        stw     %r0, 0x234C(%r4)
        .if     \air
        lwz     %r5, 0x2D4(%r4)
        lfs     %f0, 0x2C(%r5)
        stfs    %f0, 0x84(%r4)
        .endif
        li      %r4, \state
        li      %r5, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        lwz     %r31, 44(%r1)
        leave   48
        .endm

        .macro  exchange change, state
        enter   24
        stmw    %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      \change
        change  \state, 0x0C4C, 0x508E, 0x894(%r31)
        lis     %r3, 0x8011
        addi    %r0, %r3, 0x2ED8
        stw     %r0, 0x21BC(%r31)
        lmw     %r30, 16(%r1)
        leave   24
        .endm

        # f31 = the stick's magnitude, at most 1.0
        .macro  magnitude
        lfs     %f1, 0x620(%r31)
        lfs     %f2, 0x624(%r31)
        fmuls   %f1, %f1, %f1
        fmuls   %f2, %f2, %f2
        fadds   %f1, %f1, %f2
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     101f
        frsqrte %f2, %f1
        lfd     %f3, HALF(%r2)
        lfd     %f4, THREE(%r2)
        .rept   3
        fmul    %f5, %f2, %f2
        fmul    %f6, %f3, %f2
        fnmsub  %f5, %f1, %f5, %f4
        fmul    %f2, %f6, %f5
        .endr
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
101:    fmr     %f31, %f1
        lfs     %f0, ONE(%r2)
        fcmpo   %cr0, %f31, %f0
        ble     102f
        fmr     %f31, %f0
102:
        .endm

        # f0 = pi / 2 as a single
        .macro  half_pi reg
        lfd     %f0, PI(%r2)
        lfd     %f5, TWOD(%r2)
        fdiv    %f0, %f0, %f5
        frsp    \reg, %f0
        .endm

        .macro  travel state
        change  \state, 0, 0, K35(%r2)
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        mr      %r3, %r30
        lfs     %f1, ZERO(%r2)
        bl      ftAnim_SetAnimRate
        lwz     %r3, 0x2D4(%r31)
        lwz     %r0, 0x38(%r3)
        stw     %r0, 0x2340(%r31)
        lwz     %r0, 0x168(%r31)
        stb     %r0, 0x1968(%r31)
        lbz     %r0, 0x2223(%r31)
        ori     %r0, %r0, 0x08
        stb     %r0, 0x2223(%r31)
        mr      %r3, %r30
        li      %r4, 2
        bl      ftColl_8007B62C
        lbz     %r0, 0x221E(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x221E(%r31)
        lis     %r3, 0x8011
        addi    %r0, %r3, 0x2ED8
        stw     %r0, 0x21BC(%r31)
        .endm

        .macro  open96
        enter   96
        stfd    %f31, 0x58(%r1)
        stfd    %f30, 0x50(%r1)
        stmw    %r30, 0x48(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm
        .macro  close96
        lmw     %r30, 0x48(%r1)
        lfd     %f30, 0x50(%r1)
        lfd     %f31, 0x58(%r1)
        leave   96
        .endm

        .macro  keep_change change, state, lo, speed
        mr      %r3, %r31
        bl      \change
        mr      %r3, %r30
        li      %r4, \state
        lis     %r5, 0x0C4C
        addi    %r5, %r5, \lo
        lfs     %f1, 0x894(%r31)
        lfs     %f2, \speed(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        .macro  set_bit off, mask
        lbz     %r0, \off(%r31)
        ori     %r0, %r0, \mask
        stb     %r0, \off(%r31)
        .endm

        .macro  pause_hooks
        lis     %r3, 0x8006
        addi    %r0, %r3, -0x45C0
        stw     %r0, 0x21D4(%r31)
        addi    %r0, %r3, -0x453C
        stw     %r0, 0x21D8(%r31)
        .endm

        .macro  part4 at
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x40(%r3)
        li      %r4, 0
        addi    %r5, %r1, \at
        bl      lb_8000B1CC
        .endm

        # enters \state and runs the reappear step; r29 = attributes
        .macro  reappear state
        enter   40
        stmw    %r29, 28(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        change  \state, 0, 0, ZERO(%r2)
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lwz     %r31, 0x2C(%r30)
        lfs     %f0, 0x80(%r31)
        stfs    %f0, 0x2350(%r31)
        lfs     %f0, 0x84(%r31)
        stfs    %f0, 0x2354(%r31)
        lfs     %f0, 0xEC(%r31)
        stfs    %f0, 0x2358(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x84(%r31)
        stfs    %f0, 0x80(%r31)
        stfs    %f0, 0xEC(%r31)
        lbz     %r0, 0x221E(%r31)
        rlwinm  %r0, %r0, 0, 25, 23
        stb     %r0, 0x221E(%r31)
        lis     %r3, 0x8011
        addi    %r0, %r3, 0x3038
        stw     %r0, 0x21BC(%r31)
        .endm

        # the contact test of group \mask against the vector at \vec, its
        # conversion below the saved words
        .macro  contact mask, vec
        lwz     %r0, 0x824(%r31)
        andi.   %r0, %r0, \mask
        beq     104f
        addi    %r3, %r31, \vec
        addi    %r4, %r31, 0x80
        bl      lbVector_AngleXY
        lwz     %r0, 0x50(%r29)
        xoris   %r0, %r0, 0x8000
        lis     %r3, 0x4330
        stw     %r3, 0x20(%r1)
        stw     %r0, 0x24(%r1)
        lfd     %f2, 0x20(%r1)
        lfd     %f0, BIAS(%r2)
        fsubs   %f2, %f2, %f0
        lfs     %f0, NINETY(%r2)
        fadds   %f2, %f0, %f2
        lfs     %f0, DEG(%r2)
        fmuls   %f2, %f0, %f2
        fcmpo   %cr0, %f1, %f2
        ble     104f
        mr      %r3, %r30
        bl      ftVm_SpecialHi_80113F68
104:
        .endm

        .macro  timer to
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x2340(%r4)
        addi    %r0, %r5, -1
        stw     %r0, 0x2340(%r4)
        lwz     %r0, 0x2340(%r4)
        cmpwi   %r0, 1
        bge     1f
        bl      \to
1:      leave   8
        .endm

        .macro  facing_sign
        lfs     %f0, ZERO(%r2)
        li      %r4, 1
        fcmpo   %cr0, %f1, %f0
        bge     105f
        li      %r4, -1
105:
        .endm

start:
fn_80112ED8:
        enter   24
        stmw    %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0x2219(%r31)
        andi.   %r0, %r0, 0x80
        bne     1f
        mr      %r3, %r30
        bl      ftVm_SpecialHi_80112F48
        mr      %r3, %r30
        bl      ftVm_SpecialHi_80112FA8
        mr      %r3, %r31
        li      %r4, 115
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
1:      li      %r0, 0
        stw     %r0, 0x21BC(%r31)
        lmw     %r30, 16(%r1)
        leave   24
        pad_to  0x80112F48
ftVm_SpecialHi_80112F48:
        enter   48
        stmw    %r30, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        part4   0x14
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x1C(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x14
        lfs     %f1, 0x2C(%r31)
        bl      it_802B1C60
        lmw     %r30, 40(%r1)
        leave   48
        pad_to  0x80112FA8
ftVm_SpecialHi_80112FA8:
        enter   40
        stmw    %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        part4   0x10
        lbz     %r0, 0x2219(%r31)
        andi.   %r0, %r0, 0x80
        bne     1f
        li      %r3, 1284
        mr      %r4, %r30
        addi    %r5, %r1, 0x10
        crclr   6
        bl      efSync_Spawn
        set_bit 0x2219, 0x80
1:      pause_hooks
        lmw     %r30, 32(%r1)
        leave   40
        pad_to  0x80113038
fn_80113038:
        enter   40
        stmw    %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0x2219(%r31)
        andi.   %r0, %r0, 0x80
        bne     1f
        part4   0x10
        li      %r3, 1285
        mr      %r4, %r30
        addi    %r5, %r1, 0x10
        crclr   6
        bl      efSync_Spawn
        set_bit 0x2219, 0x80
1:      pause_hooks
        li      %r0, 0
        stw     %r0, 0x21BC(%r31)
        lmw     %r30, 32(%r1)
        leave   40
        pad_to  0x801130D0
ftVm_SpecialHi_Enter:
        entry   0, 355
        pad_to  0x8011312C
ftVm_SpecialAirHi_Enter:
        entry   1, 358
        pad_to  0x80113234
ftVm_SpecialAirHiStart_0_Phys:
        enter   40
        stw     %r31, 36(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, 0x30(%r4)
        stfs    %f0, 8(%r1)
        lfs     %f0, 0x34(%r4)
        stfs    %f0, 12(%r1)
        mr      %r3, %r31
        lfs     %f1, 8(%r1)
        lfs     %f2, 12(%r1)
        bl      ftCommon_Fall
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_Drift
        lwz     %r31, 36(%r1)
        leave   40
        pad_to  0x801132B4
ftVm_SpecialAirHiStart_0_Coll:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x2C(%r4)
        lfs     %f0, ZERO(%r2)
        li      %r4, 1
        fcmpo   %cr0, %f1, %f0
        bge     1f
        li      %r4, -1
1:      mr      %r3, %r31
        bl      ft_CheckGroundAndLedge
        cmpwi   %r3, 0
        beq     2f
        mr      %r3, %r31
        bl      ftVm_SpecialHi_80113390
        b       3f
2:      mr      %r3, %r31
        bl      ftCliffCommon_80081298
3:      lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x80113324
ftVm_SpecialHi_80113324:
        exchange ftCommon_8007D60C, 358
        pad_to  0x80113390
ftVm_SpecialHi_80113390:
        exchange ftCommon_8007D7FC, 355

        pad_to  0x801133FC
ftVm_SpecialHiStart_1_Anim:
        timer   ftVm_SpecialHi_80113EAC
        pad_to  0x80113438
ftVm_SpecialAirHiStart_1_Anim:
        timer   ftVm_SpecialHi_80113F68
        pad_to  0x8011347C
ftVm_SpecialHiStart_1_Phys:
        enter   8
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        leave   8
        pad_to  0x801134A0
ftVm_SpecialHiStart_1_Coll:
        enter   32
        stmw    %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ft_80082708
        lwz     %r0, 0x824(%r31)
        cmpwi   %r3, 0
        beq     2f
        andi.   %r0, %r0, 0xFFF
        beq     9f
        mr      %r3, %r30
        bl      ftVm_SpecialHi_80113EAC
        b       9f
2:      andi.   %r0, %r0, 0xFFF
        beq     3f
        mr      %r3, %r31
        bl      ftCommon_8007D60C
        mr      %r3, %r30
        bl      ftVm_SpecialHi_80113F68
        b       9f
3:      mr      %r3, %r30
        bl      ftVm_SpecialHi_8011374C
9:      lmw     %r30, 24(%r1)
        leave   32
        pad_to  0x80113540
ftVm_SpecialAirHiStart_1_Coll:
        enter   64
        stmw    %r29, 52(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        lwz     %r3, 0x234C(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x234C(%r31)
        lfs     %f1, 0x2C(%r31)
        facing_sign
        mr      %r3, %r30
        bl      ft_CheckGroundAndLedge
        cmpwi   %r3, 0
        beq     4f
        lwz     %r0, 0x234C(%r31)
        xoris   %r0, %r0, 0x8000
        lis     %r3, 0x4330
        stw     %r3, 0x28(%r1)
        stw     %r0, 0x2C(%r1)
        lfd     %f1, 0x28(%r1)
        lfd     %f0, BIAS(%r2)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0x3C(%r29)
        fcmpo   %cr0, %f1, %f0
        blt     2f
        mr      %r3, %r30
        bl      ftVm_SpecialHi_801137C8
        b       9f
2:      mr      %r3, %r30
        bl      ftCo_8009A134
        cmpwi   %r3, 0
        bne     4f
        mr      %r3, %r30
        bl      ftVm_SpecialHi_801137C8
        b       9f
4:      mr      %r3, %r30
        bl      ftCliffCommon_80081298
        cmpwi   %r3, 0
        bne     9f
        contact 0x6000, 0x880
        contact 0x3F, 0x858
        contact 0xFC0, 0x86C
9:      lmw     %r29, 52(%r1)
        leave   64
        pad_to  0x8011374C
ftVm_SpecialHi_8011374C:
        enter   32
        stmw    %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        keep_change ftCommon_8007D60C, 359, 0x508E, ZERO
        set_bit 0x2223, 0x08
        set_bit 0x221E, 0x80
        lmw     %r30, 24(%r1)
        leave   32
        pad_to  0x801137C8
ftVm_SpecialHi_801137C8:
        enter   24
        stmw    %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        keep_change ftCommon_8007D7FC, 356, 0x508E, ZERO
        set_bit 0x221E, 0x80
        lmw     %r30, 16(%r1)
        leave   24
        pad_to  0x80113838
ftVm_SpecialHi_80113838:
        open96
        magnitude
        lwz     %r3, 0x2D4(%r31)
        lfs     %f0, 0x40(%r3)
        fcmpo   %cr0, %f0, %f31
        bgt     8f
        lfs     %f0, 0x620(%r31)
        stfs    %f0, 0x3C(%r1)
        lfs     %f0, 0x624(%r31)
        stfs    %f0, 0x40(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x44(%r1)
        addi    %r3, %r31, 0x844
        addi    %r4, %r1, 0x3C
        bl      lbVector_AngleXY
        half_pi %f2
        fcmpo   %cr0, %f2, %f1
        bgt     8f
        mr      %r3, %r30
        bl      ftCo_8009A134
        cmpwi   %r3, 0
        bne     8f
        mr      %r3, %r31
        bl      ftCommon_UpdateFacing
        lfs     %f1, 0x624(%r31)
        lfs     %f0, 0x620(%r31)
        lfs     %f2, 0x2C(%r31)
        fmuls   %f2, %f0, %f2
        bl      atan2f
        lfs     %f0, 0x3C(%r1)
        stfs    %f0, 0x2344(%r31)
        lfs     %f0, 0x40(%r1)
        stfs    %f0, 0x2348(%r31)
        frsp    %f1, %f1
        bl      cosf
        lwz     %r3, 0x2D4(%r31)
        lfs     %f2, 0x44(%r3)
        lfs     %f3, 0x48(%r3)
        fmadds  %f2, %f2, %f31, %f3
        fmuls   %f1, %f2, %f1
        lfs     %f0, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xEC(%r31)
        travel  356
        b       9f
8:      mr      %r3, %r31
        bl      ftCommon_8007D60C
        mr      %r3, %r30
        bl      ftVm_SpecialHi_80113A30
9:      close96
        pad_to  0x80113A30
ftVm_SpecialHi_80113A30:
        open96
        magnitude
        lwz     %r3, 0x2D4(%r31)
        lfs     %f0, 0x40(%r3)
        fcmpo   %cr0, %f31, %f0
        ble     5f
        lfs     %f1, 0x620(%r31)
        fabs    %f1, %f1
        lfs     %f0, C001(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     4f
        mr      %r3, %r31
        bl      ftCommon_UpdateFacing
4:      lfs     %f1, 0x624(%r31)
        lfs     %f0, 0x620(%r31)
        lfs     %f2, 0x2C(%r31)
        fmuls   %f2, %f0, %f2
        bl      atan2f
        fmr     %f30, %f1
        lfs     %f0, 0x620(%r31)
        stfs    %f0, 0x2344(%r31)
        lfs     %f0, 0x624(%r31)
        stfs    %f0, 0x2348(%r31)
        b       6f
5:      mr      %r3, %r31
        bl      ftCommon_8007DA24
        half_pi %f30
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x2344(%r31)
        lfs     %f31, ONE(%r2)
        stfs    %f31, 0x2348(%r31)
6:      frsp    %f1, %f30
        bl      cosf
        lwz     %r3, 0x2D4(%r31)
        lfs     %f2, 0x44(%r3)
        lfs     %f3, 0x48(%r3)
        fmadds  %f2, %f2, %f31, %f3
        fmuls   %f1, %f2, %f1
        lfs     %f0, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        frsp    %f1, %f30
        bl      sinf
        lwz     %r3, 0x2D4(%r31)
        lfs     %f2, 0x44(%r3)
        lfs     %f3, 0x48(%r3)
        fmadds  %f2, %f2, %f31, %f3
        fmuls   %f0, %f2, %f1
        stfs    %f0, 0x84(%r31)
        travel  359
        close96

        pad_to  0x80113C40
ftVm_SpecialHi_Anim:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      ft_8008A2BC
1:      lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x80113C7C
ftVm_SpecialAirHi_Anim:
        enter   32
        stmw    %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r31, 0x2D4(%r31)
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        lfs     %f1, 0x58(%r31)
        lfs     %f2, 0x5C(%r31)
        bl      ftCo_80096900
1:      lmw     %r30, 24(%r1)
        leave   32
        pad_to  0x80113D04
ftVm_SpecialAirHi_Phys:
        enter   32
        stmw    %r30, 24(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r0, 0x2200(%r31)
        cmplwi  %r0, 0
        beq     1f
        mr      %r3, %r31
        bl      ftCommon_FallBasic
        lfs     %f1, 0x4C(%r30)
        lfs     %f0, 0x17C(%r31)
        fmuls   %f1, %f1, %f0
        mr      %r3, %r31
        bl      ftCommon_ClampSelfVelX
        b       2f
1:      lfs     %f1, 0x84(%r31)
        lfs     %f0, TEN(%r2)
        fdivs   %f0, %f1, %f0
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x84(%r31)
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_DeaccelAir
2:      lmw     %r30, 24(%r1)
        leave   32
        pad_to  0x80113D80
ftVm_SpecialHi_Coll:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ft_800827A0
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      ftVm_SpecialHi_80113E40
1:      lwz     %r31, 20(%r1)
        leave   24
        pad_to  0x80113DBC
ftVm_SpecialAirHi_Coll:
        enter   32
        stmw    %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0x2C(%r31)
        lwz     %r31, 0x2D4(%r31)
        facing_sign
        mr      %r3, %r30
        bl      ft_CheckGroundAndLedge
        cmpwi   %r3, 0
        beq     2f
        mr      %r3, %r30
        li      %r4, 0
        lfs     %f1, 0x5C(%r31)
        bl      ftCo_LandingFallSpecial_Enter
        b       9f
2:      mr      %r3, %r30
        bl      ftCliffCommon_80081298
9:      lmw     %r30, 24(%r1)
        leave   32
        pad_to  0x80113E40
ftVm_SpecialHi_80113E40:
        enter   24
        stmw    %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        keep_change ftCommon_8007D60C, 360, 0x508A, ONE
        lis     %r3, 0x8011
        addi    %r0, %r3, 0x3038
        stw     %r0, 0x21BC(%r31)
        lmw     %r30, 16(%r1)
        leave   24
        pad_to  0x80113EAC
ftVm_SpecialHi_80113EAC:
        reappear 357
        lfs     %f1, 0x2358(%r31)
        lfs     %f0, 0x54(%r29)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0xEC(%r31)
        lmw     %r29, 28(%r1)
        leave   40
        pad_to  0x80113F68
ftVm_SpecialHi_80113F68:
        reappear 360
        lfs     %f1, 0x2350(%r31)
        lfs     %f0, 0x54(%r29)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x80(%r31)
        lfs     %f1, 0x2354(%r31)
        lfs     %f0, 0x54(%r29)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x84(%r31)
        lmw     %r29, 28(%r1)
        leave   40
