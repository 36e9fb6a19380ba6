# Lattik's specials at their guest addresses, written from their steps: the
# hammer's weighted draw and the two hammer entries, the bucket's model
# parts and entries, the hold's turn cooldown and physics, the two pours, the up
# special's end, aim and collision, the cooking move's throw and its two animation callbacks;
# callees are host stand-ins.
        .globl  ftLt_SpecialS_GetRandomInt, ftLt_SpecialS_Enter, ftLt_SpecialAirS_Enter
        .globl  ftLt_SpecialLw_UpdateBucketModel, ftLt_SpecialLw_IASA, ftLt_SpecialAirLw_IASA
        .globl  ftLt_SpecialLw_Enter, ftLt_SpecialAirLw_Enter, ftLt_SpecialLw_Phys
        .globl  ftLt_SpecialLwShoot_ReleaseOil, ftLt_SpecialAirLwShoot_ReleaseOil
        .globl  ftLt_SpecialAirHi_Anim, ftLt_SpecialAirHi_Coll
        .globl  ftLt_SpecialAirHi_IASA, ftLt_SpecialN_CreateSausage, ftLt_SpecialN_Anim
        .globl  ftLt_SpecialAirN_Anim
        .text
        .set    BASE, 0x8014C6B4
        .set    K0, -0x6000
        .set    K1, -0x5FFC
        .set    KCVT, -0x5FF8
        .set    KCVTU, -0x5FF0
        .set    KM1, -0x5FE8
        .set    KPI, -0x5FE0
        .set    K2D, -0x5FD8
        .set    K25, -0x5FD0
        .set    K65, -0x5FCC
        .set    K4, -0x5FC8
        .set    HAMMER0, -0x5C00
        .set    HAMMER1, -0x5BF8
        .include "sub24d_guest.inc"

        # cr0 from the limit at \sa+0x1C against the single of the s32 in
        # \count (scratch r0, f0, f1; the idiom's words at r1+0x10)
        .macro  below_limit sa, count
        xoris   %r0, \count, 0x8000
        stw     %r0, 0x14(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x10(%r1)
        lfd     %f1, KCVT(%r2)
        lfd     %f0, 0x10(%r1)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0x1C(\sa)
        fcmpo   %cr0, %f1, %f0
        .endm

start:
ftLt_SpecialS_GetRandomInt:
        enter   120
        stw     %r31, 0x74(%r1)
        stw     %r30, 0x70(%r1)
        stw     %r29, 0x6C(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r29, 0
        lwz     %r4, 0x2D4(%r31)
        addi    %r6, %r1, 0x3C
        addi    %r7, %r1, 0x18
        li      %r8, 0
        li      %r0, 9
        mtctr   %r0
1:      lwz     %r0, 0x222C(%r31)
        cmpw    %r8, %r0
        beq     2f
        lwz     %r0, 0x2230(%r31)
        cmpw    %r8, %r0
        beq     2f
        stw     %r8, 0(%r6)
        slwi    %r0, %r8, 2
        add     %r9, %r4, %r0
        lwz     %r0, 0x34(%r9)
        addi    %r6, %r6, 4
        add     %r29, %r29, %r0
        stw     %r29, 0(%r7)
        addi    %r7, %r7, 4
2:      addi    %r8, %r8, 1
        bdnz    1b
        mr      %r3, %r29
        bl      TUL_Randi
        li      %r0, 9
        addi    %r4, %r1, 0x18
        addi    %r5, %r1, 0x3C
        mtctr   %r0
3:      lwz     %r0, 0(%r4)
        cmpw    %r3, %r0
        bge     4f
        lwz     %r30, 0(%r5)
        b       5f
4:      addi    %r4, %r4, 4
        addi    %r5, %r5, 4
        bdnz    3b
5:      lwz     %r0, 0x222C(%r31)
        stw     %r0, 0x2230(%r31)
        stw     %r30, 0x222C(%r31)
        mr      %r3, %r30
        lwz     %r0, 0x7C(%r1)
        lwz     %r31, 0x74(%r1)
        lwz     %r30, 0x70(%r1)
        lwz     %r29, 0x6C(%r1)
        addi    %r1, %r1, 120
        mtlr    %r0
        blr

        # the state change to \first + the number drawn, then the first
        # frame and the hammer's setup (fp in r31, gobj in r30)
        .macro  hammer_state first
        bl      ftLt_SpecialS_GetRandomInt
        lwz     %r4, 0x222C(%r31)
        mr      %r3, %r30
        lfs     %f1, HAMMER0(%r2)
        li      %r5, 0
        addi    %r4, %r4, \first
        lfs     %f2, HAMMER1(%r2)
        fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lwz     %r3, 0x2C(%r30)
        li      %r0, 0
        lis     %r4, 0x8015
        addi    %r4, %r4, -0x3B94
        stw     %r0, 0x2204(%r3)
        stw     %r0, 0x2200(%r3)
        stw     %r4, 0x21BC(%r3)
        lwz     %r0, 0x2C(%r1)
        lwz     %r31, 0x24(%r1)
        lwz     %r30, 0x20(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
        .endm

        pad_to  0x8014C7A0
ftLt_SpecialS_Enter:
        enter   40
        stw     %r31, 0x24(%r1)
        stw     %r30, 0x20(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, HAMMER0(%r2)
        stfs    %f0, 0x84(%r31)
        hammer_state 355
        pad_to  0x8014C828
ftLt_SpecialAirS_Enter:
        enter   40
        stw     %r31, 0x24(%r1)
        stw     %r30, 0x20(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        lfs     %f1, 0x80(%r31)
        lfs     %f0, 0x20(%r4)
        fdivs   %f0, %f1, %f0
        stfs    %f0, 0x80(%r31)
        hammer_state 364

        # r5 = -1 when the fill level, unsigned, is at most \top, else 0
        .macro  level part, top
        lwz     %r3, 0x2C(%r31)
        li      %r5, -1
        lwz     %r0, 0x2238(%r3)
        cmplwi  %r0, \top
        ble     1f
        li      %r5, 0
1:      mr      %r3, %r31
        li      %r4, \part
        bl      ftParts_80074B0C
        .endm

        pad_to  0x8014CDC0
ftLt_SpecialLw_UpdateBucketModel:
        enter   24
        stw     %r31, 0x14(%r1)
        mr      %r31, %r3
        li      %r4, 5
        li      %r5, 2
        bl      ftParts_80074B0C
        level   6, 0
        level   7, 1
        level   8, 2
        lwz     %r31, 0x14(%r1)
        leave   24

        # the pour with a full bucket, else the hold from frame 0
        .macro  bucket_entry state, pour, air
        enter   32
        stw     %r31, 0x1C(%r1)
        stw     %r30, 0x18(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2238(%r31)
        cmpwi   %r0, 3
        blt     1f
        bl      \pour
        b       9f
1:
        .if     \air
        lwz     %r4, 0x2D4(%r31)
        lfs     %f1, 0x80(%r31)
        lfs     %f0, 0x64(%r4)
        fdivs   %f0, %f1, %f0
        stfs    %f0, 0x80(%r31)
        .endif
        lfs     %f1, K0(%r2)
        stfs    %f1, 0x84(%r31)
        li      %r4, \state
        li      %r5, 0
        lfs     %f2, K1(%r2)
        fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lwz     %r3, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 0x2204(%r3)
        stw     %r0, 0x2200(%r3)
        stw     %r0, 0x2340(%r3)
        stw     %r0, 0x2344(%r3)
9:      lwz     %r31, 0x1C(%r1)
        lwz     %r30, 0x18(%r1)
        leave   32
        .endm

        pad_to  0x8014CEF0
ftLt_SpecialLw_Enter:
        bucket_entry 375, ftLt_SpecialLwShoot_ReleaseOil, 0
        pad_to  0x8014CF78
ftLt_SpecialAirLw_Enter:
        bucket_entry 378, ftLt_SpecialAirLwShoot_ReleaseOil, 1

        # the turn cooldown and the button's release
        .macro  hold_input
        enter   56
        stw     %r31, 0x34(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x2344(%r31)
        cmpwi   %r3, 1
        blt     1f
        addi    %r0, %r3, -1
        stw     %r0, 0x2344(%r31)
        b       8f
1:      lfs     %f1, 0x620(%r31)
        lis     %r4, 0x804D
        lwz     %r4, 0x6554(%r4)
        lfs     %f0, 0(%r4)
        fabs    %f1, %f1
        fcmpo   %cr0, %f1, %f0
        ble     8f
        lfs     %f0, 0x2C(%r31)
        stfs    %f0, 0x10(%r1)
        mr      %r3, %r31
        bl      ftCommon_UpdateFacing
        lfs     %f1, 0x2C(%r31)
        lfs     %f0, 0x10(%r1)
        fcmpu   %cr0, %f1, %f0
        beq     8f
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, 0x7C(%r4)
        fctiwz  %f0, %f0
        stfd    %f0, 0x18(%r1)
        lwz     %r0, 0x1C(%r1)
        stw     %r0, 0x2344(%r31)
8:      lwz     %r0, 0x65C(%r31)
        rlwinm. %r0, %r0, 0, 22, 22
        bne     9f
        li      %r0, 1
        stw     %r0, 0x2340(%r31)
9:      lwz     %r31, 0x34(%r1)
        leave   56
        .endm

        pad_to  0x8014D1AC
ftLt_SpecialLw_IASA:
        hold_input
        pad_to  0x8014D264
ftLt_SpecialAirLw_IASA:
        hold_input

        pad_to  0x8014D31C
ftLt_SpecialLw_Phys:
        enter   24
        stw     %r31, 0x14(%r1)
        mr      %r31, %r3
        bl      ft_80084F3C
        mr      %r3, %r31
        bl      ftColl_8007AF10
        lwz     %r31, 0x14(%r1)
        leave   24

        .macro  release state
        enter   72
        stw     %r31, 0x44(%r1)
        stw     %r30, 0x40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, K0(%r2)
        li      %r4, \state
        li      %r5, 0
        lfs     %f2, K1(%r2)
        fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lwz     %r0, 0x223C(%r31)
        lwz     %r3, 0x2D4(%r31)
        xoris   %r0, %r0, 0x8000
        lis     %r4, 0x4330
        stw     %r0, 0x3C(%r1)
        stw     %r4, 0x38(%r1)
        lfd     %f1, KCVT(%r2)
        lfd     %f0, 0x38(%r1)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0x78(%r3)
        fmuls   %f1, %f0, %f1
        bl      __cvt_fp2unsigned
        stw     %r3, 0x2204(%r31)
        lwz     %r0, 0x2204(%r31)
        lwz     %r3, 0x2D4(%r31)
        lis     %r4, 0x4330
        stw     %r0, 0x34(%r1)
        stw     %r4, 0x30(%r1)
        lfd     %f1, KCVTU(%r2)
        lfd     %f0, 0x30(%r1)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0x74(%r3)
        fadds   %f1, %f0, %f1
        bl      __cvt_fp2unsigned
        stw     %r3, 0x2204(%r31)
        li      %r0, 0
        stw     %r0, 0x2238(%r31)
        stw     %r0, 0x223C(%r31)
        mr      %r3, %r30
        bl      ftLt_SpecialLw_UpdateBucketModel
        lis     %r3, 0x8015
        addi    %r3, %r3, -0x340C
        stw     %r3, 0x21BC(%r31)
        lwz     %r31, 0x44(%r1)
        lwz     %r30, 0x40(%r1)
        leave   72
        .endm

        pad_to  0x8014DD28
ftLt_SpecialLwShoot_ReleaseOil:
        release 377
        pad_to  0x8014DE0C
ftLt_SpecialAirLwShoot_ReleaseOil:
        release 380

        pad_to  0x8014E218
ftLt_SpecialAirHi_Anim:
        enter   32
        stw     %r31, 0x1C(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        lwz     %r3, 0x2C(%r31)
        lwz     %r4, 0x2D4(%r3)
        lfs     %f2, 0x60(%r4)
        lfs     %f0, K0(%r2)
        fcmpu   %cr0, %f2, %f0
        bne     1f
        mr      %r3, %r31
        bl      ftCo_Fall_Enter
        b       9f
1:      lfs     %f1, K1(%r2)
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        bl      ftCo_80096900
9:      lwz     %r31, 0x1C(%r1)
        leave   32

        pad_to  0x8014E2B0
ftLt_SpecialAirHi_IASA:
        enter   40
        stw     %r31, 0x24(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        bne     9f
        lfs     %f1, 0x620(%r31)
        lwz     %r4, 0x2D4(%r31)
        fabs    %f0, %f1
        lfs     %f2, 0x58(%r4)
        fcmpo   %cr0, %f0, %f2
        ble     9f
        fsubs   %f3, %f0, %f2
        lfs     %f4, K0(%r2)
        fcmpo   %cr0, %f1, %f4
        ble     1f
        lfs     %f4, K1(%r2)
        b       2f
1:      lfs     %f4, KM1(%r2)
2:      fmuls   %f3, %f3, %f4
        lfs     %f4, 0x5C(%r4)
        fmuls   %f3, %f3, %f4
        stfs    %f3, 0x10(%r1)
        mr      %r3, %r31
        bl      ftCommon_UpdateFacing
        lfd     %f1, KPI(%r2)
        lfd     %f0, K2D(%r2)
        lfs     %f2, 0x2C(%r31)
        fdiv    %f1, %f1, %f0
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotY
        lfs     %f0, 0x10(%r1)
        li      %r0, 1
        fneg    %f0, %f0
        stfs    %f0, 0x6BC(%r31)
        stw     %r0, 0x2200(%r31)
9:      lwz     %r31, 0x24(%r1)
        leave   40


        # the loop at variable 2 (released flag first, then the limit),
        # then the end of the animation
        .macro  anim loop, ended
        enter   64
        stw     %r31, 60(%r1)
        mr      %r31, %r3
        lwz     %r5, 0x2C(%r3)
        lwz     %r0, 0x2208(%r5)
        cmpwi   %r0, 0
        beq     8f
        li      %r0, 0
        stw     %r0, 0x2208(%r5)
        lwz     %r4, 0x2D4(%r5)
        lwz     %r0, 0x2340(%r5)
        cmpwi   %r0, 0
        bne     8f
        lwz     %r3, 0x2344(%r5)
        below_limit %r4, %r3
        bng     8f
        lfs     %f1, 0x18(%r4)
        mr      %r3, %r31
        bl      \loop
8:      mr      %r3, %r31
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      \ended
9:      lwz     %r31, 60(%r1)
        leave   64
        .endm

        pad_to  0x8014E3D4
ftLt_SpecialAirHi_Coll:
        enter   48
        stw     %r31, 0x2C(%r1)
        stw     %r30, 0x28(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0x894(%r31)
        lfs     %f0, K4(%r2)
        fcmpo   %cr0, %f1, %f0
        bng     9f
        lfs     %f1, 0x84(%r31)
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     2f
        mr      %r3, %r30
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     9f
        lwz     %r3, 0x226C(%r31)
        cmplwi  %r3, 0
        beq     1f
        bl      it_802C8158
        li      %r0, 0
        stw     %r0, 0x226C(%r31)
        stw     %r0, 0x21E4(%r31)
        stw     %r0, 0x21DC(%r31)
1:      mr      %r3, %r31
        bl      ftCommon_8007D7FC
        lwz     %r4, 0x2D4(%r31)
        mr      %r3, %r30
        lfs     %f1, 0x60(%r4)
        li      %r4, 0
        bl      ftCo_LandingFallSpecial_Enter
        li      %r0, 0
        stw     %r0, 0x21E4(%r31)
        stw     %r0, 0x21DC(%r31)
        b       9f
2:      lfs     %f0, 0x2C(%r31)
        lfs     %f1, K1(%r2)
        fcmpu   %cr0, %f0, %f1
        li      %r4, -1
        bne     3f
        li      %r4, 1
3:      mr      %r3, %r30
        bl      ft_CheckGroundAndLedge
        cmpwi   %r3, 0
        beq     4f
        lwz     %r4, 0x2D4(%r31)
        mr      %r3, %r30
        lfs     %f1, 0x60(%r4)
        li      %r4, 0
        bl      ftCo_LandingFallSpecial_Enter
        b       9f
4:      mr      %r3, %r30
        bl      ftCliffCommon_80081298
        cmpwi   %r3, 0
        beq     9f
        mr      %r3, %r30
        bl      ftCliffCommon_80081370
9:      lwz     %r31, 0x2C(%r1)
        lwz     %r30, 0x28(%r1)
        leave   48

        pad_to  0x8014E4F0
ftLt_SpecialN_CreateSausage:
        enter   104
        stw     %r31, 100(%r1)
        stw     %r30, 96(%r1)
        stw     %r29, 92(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     99f
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        lwz     %r4, 0x2D4(%r31)
        lwz     %r3, 0x2344(%r31)
        below_limit %r4, %r3
        bng     10f
        addi    %r3, %r3, 1
        stw     %r3, 0x2344(%r31)
        lfs     %f0, K25(%r2)
        stfs    %f0, 0x38(%r1)
        lfs     %f0, K65(%r2)
        stfs    %f0, 0x3C(%r1)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x40(%r1)
        mr      %r3, %r31
        li      %r4, 31
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        addi    %r4, %r1, 0x38
        addi    %r5, %r1, 0x44
        bl      lb_8000B1CC
        li      %r5, 0
        li      %r6, 0
        addi    %r7, %r1, 0x1C
1:      lwz     %r0, 0x2240(%r31)
        cmpw    %r5, %r0
        beq     2f
        lwz     %r0, 0x2244(%r31)
        cmpw    %r5, %r0
        beq     2f
        slwi    %r0, %r6, 2
        stwx    %r5, %r7, %r0
        addi    %r6, %r6, 1
2:      addi    %r5, %r5, 1
        cmpwi   %r5, 5
        blt     1b
        mr      %r3, %r6
        bl      TUL_Randi
        slwi    %r0, %r3, 2
        addi    %r7, %r1, 0x1C
        lwzx    %r29, %r7, %r0
        lwz     %r0, 0x2240(%r31)
        stw     %r0, 0x2244(%r31)
        stw     %r29, 0x2240(%r31)
        mr      %r3, %r30
        addi    %r4, %r1, 0x44
        li      %r5, 122
        mr      %r6, %r29
        lfs     %f1, 0x2C(%r31)
        bl      it_802C837C
10:     li      %r0, 0
        stw     %r0, 0x21BC(%r31)
99:     lwz     %r31, 100(%r1)
        lwz     %r30, 96(%r1)
        lwz     %r29, 92(%r1)
        leave   104

        pad_to  0x8014E73C
ftLt_SpecialN_Anim:
        anim    ftLt_SpecialN_Loop, ft_8008A2BC
        pad_to  0x8014E7DC
ftLt_SpecialAirN_Anim:
        anim    ftLt_SpecialAirN_Loop, ftCo_Fall_Enter
        pad_to  0x8014E87C
