# Vimmel's up special, entries and start states at their guest addresses,
# written from their steps: the two entries, the air start's Phys and Coll
# callbacks, the ground and air exchanges of the start states, and the two
# decisions at the end of the start animation (the stick's magnitude
# through the guest's inline square root, the direction, the speed and the
# travel start). Callees are host stand-ins; the constants lie in the small
# data where the tests put them.
        .globl  ftVm_SpecialHi_Enter, ftVm_SpecialAirHi_Enter, ftVm_SpecialAirHiStart_0_Phys
        .globl  ftVm_SpecialAirHiStart_0_Coll, ftVm_SpecialHi_80113324, ftVm_SpecialHi_80113390
        .globl  ftVm_SpecialHi_80113838, ftVm_SpecialHi_80113A30
        .text
        .set    BASE, 0x801130D0
        .set    ZERO, -0x6000
        .set    ONE, -0x5FFC
        .set    K35, -0x5FF8
        .set    C001, -0x5FF4
        .set    HALF, -0x5FF0
        .set    THREE, -0x5FE8
        .set    PI, -0x5FE0
        .set    TWOD, -0x5FD8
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

start:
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
