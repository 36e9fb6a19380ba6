# Zorvik's up special entries, velocity hook, start states and switches,
# air-leg body step and the two ends of a leg at their guest addresses,
# written from their steps. Callees
# are host stand-ins; the constants lie in the small data where the tests
# put them.
        .globl  ftZv_SpecialHi_UpdateVel, ftZv_SpecialHi_Enter, ftZv_SpecialAirHi_Enter, ftZv_SpecialHi_8012642C
        .globl  ftZv_SpecialHi_MotionChangeUpdateVel_Unk0, ftZv_SpecialHi_MotionChangeUpdateVel_Unk1
        .globl  ftZv_SpecialHiStart0_Anim, ftZv_SpecialAirHiStart0_Anim, ftZv_SpecialHiStart0_IASA
        .globl  ftZv_SpecialAirHiStart0_IASA, ftZv_SpecialHiStart0_Phys, ftZv_SpecialAirHiStart0_Phys
        .globl  ftZv_SpecialHiStart0_Coll, ftZv_SpecialAirHiStart0_Coll, ftZv_SpecialHi_ChangeMotion_Unk00
        .globl  ftZv_SpecialHi_ChangeMotion_Unk01, ftZv_SpecialHiStart1_Phys, ftZv_SpecialAirHiStart1_Phys
        .globl  ftZv_SpecialHiStart1_IASA, ftZv_SpecialAirHiStart1_IASA
        .globl  ftZv_SpecialHi_ChangeMotion_Unk02, ftZv_SpecialHiEnd_Anim, ftZv_SpecialAirHiEnd_Anim
        .globl  ftZv_SpecialHiEnd_IASA, ftZv_SpecialAirHiEnd_IASA, ftZv_SpecialHiEnd_Phys, ftZv_SpecialAirHiEnd_Phys
        .globl  ftZv_SpecialHiEnd_Coll, ftZv_SpecialAirHiEnd_Coll, ftZv_SpecialHi_ChangeMotion_Unk04
        .text
        .set    BASE, 0x80125D80
        .set    ZERO, -0x6000
        .set    ONE, -0x5FFC
        .set    QUARTER, -0x5FF8
        .set    NINE, -0x5FF4
        .include "sub24d_guest.inc"

        # r3 = GObj, f1 = 0.0: Fighter_ChangeMotionState(\state, \flags, 0.0, 1.0, 0.0)
        .macro  fresh state, flags
        li      %r4, \state
        li      %r5, \flags
        li      %r6, 0
        lfs     %f2, ONE(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        .endm

        .macro  hi_enter state
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r5, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r5)
        li      %r0, 0
        stw     %r0, 0x2200(%r5)
        lwz     %r6, 0x5C(%r4)
        stw     %r6, 0x2340(%r5)
        stw     %r0, 0x2348(%r5)
        stw     %r0, 0x2358(%r5)
        lfs     %f1, ZERO(%r2)
        stfs    %f1, 0xEC(%r5)
        stfs    %f1, 0x84(%r5)
        stfs    %f1, 0x80(%r5)
        fresh   \state, 0
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        lwz     %r31, 28(%r1)
        leave   32
        .endm

        # the end of a leg: the velocity saved, cleared, partly restored
        .macro  leg_end air
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, 0x80(%r31)
        stfs    %f0, 0x235C(%r31)
        lfs     %f0, 0x84(%r31)
        stfs    %f0, 0x2360(%r31)
        lfs     %f0, 0xEC(%r31)
        stfs    %f0, 0x2364(%r31)
        lfs     %f1, ZERO(%r2)
        stfs    %f1, 0x84(%r31)
        stfs    %f1, 0x80(%r31)
        stfs    %f1, 0xEC(%r31)
        .if     \air
        lfs     %f2, 0x235C(%r31)
        lfs     %f0, 0xA4(%r4)
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0x80(%r31)
        lfs     %f2, 0x2360(%r31)
        lfs     %f0, 0xA4(%r4)
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0x84(%r31)
        fresh   358, 2
        .else
        lfs     %f2, 0x2364(%r31)
        lfs     %f0, 0xA4(%r4)
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0xEC(%r31)
        fresh   355, 2
        .endif
        lis     %r0, 0x8012
        ori     %r0, %r0, 0x5D80
        stw     %r0, 0x21F8(%r31)
        lwz     %r31, 28(%r1)
        leave   32
        .endm

        .macro  when test, cond, callee
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      \test
        cmpwi   %r3, 0
        b\cond  1f
        mr      %r3, %r31
        bl      \callee
1:      lwz     %r31, 20(%r1)
        leave   24
        .endm

        .macro  only callee
        enter   8
        bl      \callee
        leave   8
        .endm

        # into the start twin at the current frame
        .macro  start_switch move, state, lo=0x5084
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        bl      \move
        mr      %r3, %r31
        li      %r4, \state
        lis     %r5, 0x0C4C
        ori     %r5, %r5, \lo
        li      %r6, 0
        lwz     %r7, 0x2C(%r31)
        lfs     %f1, 0x894(%r7)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        bl      Fighter_ChangeMotionState
        lwz     %r31, 20(%r1)
        leave   24
        .endm

start:
ftZv_SpecialHi_UpdateVel:
        lwz     %r4, 0x2C(%r3)
        lfs     %f0, ZERO(%r2)
        .irp    off, 0xEC, 0x80, 0x2350
        lfs     %f1, \off(%r4)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      lfs     %f2, 0x2C(%r4)
        fmuls   %f1, %f2, %f1
        stfs    %f1, \off(%r4)
        .endr
        blr

        pad_to  0x80125DE8
ftZv_SpecialHi_Enter:
        hi_enter 353
        pad_to  0x80125E60
ftZv_SpecialAirHi_Enter:
        hi_enter 356

        pad_to  0x80125ED8
ftZv_SpecialHiStart0_Anim:
        when    ftAnim_IsFramesRemaining, ne, ftZv_SpecialHi_80126C0C
        pad_to  0x80125F14
ftZv_SpecialAirHiStart0_Anim:
        when    ftAnim_IsFramesRemaining, ne, ftZv_SpecialHi_80126E1C
        pad_to  0x80125F50
ftZv_SpecialHiStart0_IASA:
        blr
ftZv_SpecialAirHiStart0_IASA:
        blr
ftZv_SpecialHiStart0_Phys:
        only    ft_80084F3C
ftZv_SpecialAirHiStart0_Phys:
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        lwz     %r3, 0x2340(%r31)
        cmpwi   %r3, 0
        beq     1f
        addi    %r0, %r3, -1
        stw     %r0, 0x2340(%r31)
        b       2f
1:      mr      %r3, %r31
        lfs     %f1, 0x64(%r4)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
2:      mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_DeaccelQuickAir
        lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x80125FD8
ftZv_SpecialHiStart0_Coll:
        when    ft_80082708, ne, ftZv_SpecialHi_ChangeMotion_Unk00
        pad_to  0x80126014
ftZv_SpecialAirHiStart0_Coll:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x2C(%r4)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        li      %r4, -1
        b       2f
1:      li      %r4, 1
2:      bl      ft_CheckGroundAndLedge
        cmpwi   %r3, 0
        beq     3f
        mr      %r3, %r31
        bl      ftZv_SpecialHi_ChangeMotion_Unk01
        b       4f
3:      mr      %r3, %r31
        bl      ftCliffCommon_80081298
4:      lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x80126084
ftZv_SpecialHi_ChangeMotion_Unk00:
        start_switch ftCommon_8007D60C, 356
        pad_to  0x801260E4
ftZv_SpecialHi_ChangeMotion_Unk01:
        start_switch ftCommon_8007D7FC, 353

        pad_to  0x80126424
ftZv_SpecialHiStart1_IASA:
        blr
ftZv_SpecialAirHiStart1_IASA:
        blr
ftZv_SpecialHi_8012642C:
        enter   72
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        stw     %r29, 60(%r1)
        stw     %r28, 56(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lfs     %f1, 0x80(%r31)
        lfs     %f2, 0x84(%r31)
        bl      atan2f
        lfs     %f0, 0x78(%r30)
        lfs     %f2, QUARTER(%r2)
        fsubs   %f0, %f0, %f2
        lfs     %f2, 0x2C(%r31)
        fmadds  %f1, %f2, %f1, %f0
        stfs    %f1, 0x10(%r1)
        mr      %r3, %r31
        li      %r4, 2
        bl      ftParts_GetBoneIndex
        mr      %r4, %r3
        mr      %r3, %r31
        lfs     %f1, 0x10(%r1)
        bl      ftPartSetRotX
        lfs     %f0, 0x7C(%r30)
        stfs    %f0, 0x20(%r1)
        lfs     %f0, 0x80(%r30)
        stfs    %f0, 0x24(%r1)
        lfs     %f0, 0x84(%r30)
        stfs    %f0, 0x28(%r1)
        mr      %r3, %r31
        li      %r4, 2
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r28, %r4, %r0
        cmplwi  %r28, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3E20
        li      %r4, 760
        addi    %r5, %r3, 8
        bl      __assert
1:      addi    %r4, %r1, 0x20
        cmplwi  %r4, 0
        bne     2f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3E20
        li      %r4, 761
        addi    %r5, %r3, 0xC
        bl      __assert
2:      lwz     %r5, 0x20(%r1)
        lwz     %r0, 0x24(%r1)
        stw     %r5, 0x2C(%r28)
        stw     %r0, 0x30(%r28)
        lwz     %r0, 0x28(%r1)
        stw     %r0, 0x34(%r28)
        lwz     %r0, 0x14(%r28)
        andis.  %r0, %r0, 0x0200
        bne     3f
        lwz     %r0, 0x14(%r28)
        andis.  %r0, %r0, 0x0080
        bne     4f
        lwz     %r0, 0x14(%r28)
        andi.   %r0, %r0, 0x40
        bne     3f
4:      mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
3:      lwz     %r3, 0x80(%r31)
        lwz     %r0, 0x84(%r31)
        stw     %r3, 0x14(%r1)
        stw     %r0, 0x18(%r1)
        lwz     %r0, 0x88(%r31)
        stw     %r0, 0x1C(%r1)
        mr      %r3, %r29
        bl      ftCommon_8007E2FC
        lwz     %r3, 0x14(%r1)
        lwz     %r0, 0x18(%r1)
        stw     %r3, 0x80(%r31)
        stw     %r0, 0x84(%r31)
        lwz     %r0, 0x1C(%r1)
        stw     %r0, 0x88(%r31)
        lfs     %f0, ZERO(%r2)
        .irp    off, 0x694, 0x690, 0x68C, 0x6AC, 0x6A8, 0x6A4, 0x6BC, 0x6C8, 0x6C4, 0x6C0, 0x6E0, 0x6DC, 0x6D8
        stfs    %f0, \off(%r31)
        .endr
        lwz     %r28, 56(%r1)
        lwz     %r29, 60(%r1)
        lwz     %r30, 64(%r1)
        lwz     %r31, 68(%r1)
        leave   72

        pad_to  0x801265D4
ftZv_SpecialHiStart1_Phys:
        only    ftCommon_SetSelfMovementFromGroundedMovement
ftZv_SpecialAirHiStart1_Phys:
        only    ftZv_SpecialHi_8012642C

        pad_to  0x80126A2C
ftZv_SpecialHi_ChangeMotion_Unk02:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        mr      %r3, %r30
        bl      ftCommon_8007D60C
        mr      %r3, %r31
        li      %r4, 357
        lis     %r5, 0x0C4C
        ori     %r5, %r5, 0x508A
        li      %r6, 0
        lfs     %f1, 0x894(%r30)
        lfs     %f2, ZERO(%r2)
        fmr     %f3, %f2
        bl      Fighter_ChangeMotionState
        lbz     %r0, 0x2223(%r30)
        ori     %r0, %r0, 8
        stb     %r0, 0x2223(%r30)
        mr      %r3, %r31
        bl      ftZv_SpecialHi_8012642C
        lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32

        # the end states' redirect window, or their end action
        .macro  end_anim setup, air, size
        enter   \size
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .if     \air
        stw     %r29, \size - 12(%r1)
        lwz     %r29, 0x2D4(%r31)
        .endif
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 1
        bne     2f
        bl      ftZv_SpecialHi_80127064
        cmpwi   %r3, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        li      %r0, 1
        stw     %r0, 0x2348(%r31)
        mr      %r3, %r30
        bl      \setup
        b       3f
1:      li      %r0, 2
        stw     %r0, 0x2200(%r31)
        b       3f
2:      mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     3f
        mr      %r3, %r30
        .if     \air
        li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        lfs     %f1, 0xAC(%r29)
        lfs     %f2, 0xB0(%r29)
        bl      ftCo_80096900
        .else
        bl      ft_8008A2BC
        .endif
3:      .if     \air
        lwz     %r29, \size - 12(%r1)
        .endif
        lwz     %r30, \size - 8(%r1)
        lwz     %r31, \size - 4(%r1)
        leave   \size
        .endm

        pad_to  0x80127198
ftZv_SpecialHiEnd_Anim:
        end_anim ftZv_SpecialHi_80126C0C, 0, 24
        pad_to  0x80127228
ftZv_SpecialAirHiEnd_Anim:
        end_anim ftZv_SpecialHi_80126E1C, 1, 40
        pad_to  0x801272D8
ftZv_SpecialHiEnd_IASA:
        blr
ftZv_SpecialAirHiEnd_IASA:
        blr
ftZv_SpecialHiEnd_Phys:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x2200(%r4)
        cmpwi   %r0, 0
        beq     1f
        bl      ft_80084F3C
1:      leave   8
ftZv_SpecialAirHiEnd_Phys:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        bne     1f
        lfs     %f1, 0x84(%r31)
        lfs     %f0, NINE(%r2)
        fdivs   %f0, %f1, %f0
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x84(%r31)
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_DeaccelAir
        b       2f
1:      mr      %r3, %r31
        bl      ftCommon_FallBasic
        lfs     %f1, 0x9C(%r30)
        lfs     %f0, 0x17C(%r31)
        fmuls   %f1, %f1, %f0
        mr      %r3, %r31
        bl      ftCommon_ClampSelfVelX
2:      lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x8012738C
ftZv_SpecialHiEnd_Coll:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r4)
        addi    %r4, %r4, 0xE0
        bl      ft_80082888
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      ftZv_SpecialHi_ChangeMotion_Unk04
1:      lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x801273D4
ftZv_SpecialAirHiEnd_Coll:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r4)
        lfs     %f0, 0x2C(%r4)
        fctiwz  %f0, %f0
        stfd    %f0, 0x18(%r1)
        lwz     %r4, 0x1C(%r1)
        addi    %r5, %r30, 0xE0
        bl      ft_8008239C
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, 0xB0(%r30)
        bl      ftCo_LandingFallSpecial_Enter
        b       2f
1:      mr      %r3, %r31
        bl      ftCliffCommon_80081298
2:      lwz     %r30, 32(%r1)
        lwz     %r31, 36(%r1)
        leave   40
        pad_to  0x8012744C
ftZv_SpecialHi_ChangeMotion_Unk04:
        start_switch ftCommon_8007D60C, 358, 0x508A

        pad_to  0x801274AC
ftZv_SpecialHi_MotionChangeUpdateVel_Unk0:
        leg_end 0
        pad_to  0x80127534
ftZv_SpecialHi_MotionChangeUpdateVel_Unk1:
        leg_end 1
        pad_to  0x801275CC
