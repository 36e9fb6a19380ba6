# Elbrin's charged neutral special at its guest addresses, written from its
# steps: the entries, the start-up, charging loop and release states with
# their ground/air switches, the dynamics sources at part 4, the early
# release's damage and the release entries. Callees are host stand-ins; the
# constants lie in the small data where the tests put them.
        .globl  ftEb_SpecialN_Enter, ftEb_SpecialAirN_Enter, ftEb_SpecialNStart_Anim, ftEb_SpecialAirNStart_Anim
        .globl  ftEb_SpecialNStart_IASA, ftEb_SpecialAirNStart_IASA, ftEb_SpecialNStart_Phys
        .globl  ftEb_SpecialAirNStart_Phys, ftEb_SpecialNStart_Coll, ftEb_SpecialAirNStart_Coll
        .globl  ftEb_SpecialN_80136A1C, ftEb_SpecialN_80136A7C, ftEb_SpecialNLoop_Anim, ftEb_SpecialAirNLoop_Anim
        .globl  ftEb_SpecialNLoop_IASA, ftEb_SpecialAirNLoop_IASA, ftEb_SpecialNLoop_Phys, ftEb_SpecialAirNLoop_Phys
        .globl  ftEb_SpecialNLoop_Coll, ftEb_SpecialAirNLoop_Coll, ftEb_SpecialN_80136DB4, ftEb_SpecialN_80136E14
        .globl  ftEb_SpecialN_80136E74, ftEb_SpecialN_80136EAC, ftEb_SpecialNEnd_Anim, ftEb_SpecialAirNEnd_Anim
        .globl  ftEb_SpecialNEnd_IASA, ftEb_SpecialAirNEnd_IASA, ftEb_SpecialNEnd_Phys, ftEb_SpecialAirNEnd_Phys
        .globl  ftEb_SpecialNEnd_Coll, ftEb_SpecialAirNEnd_Coll, ftEb_SpecialN_801371FC, ftEb_SpecialN_801372A8
        .globl  ftEb_SpecialN_80137354, ftEb_SpecialN_801373B8
        .text
        .set    BASE, 0x80136744
        .set    ZERO, -0x7000
        .set    ONE, -0x6FFC
        .set    HALF, -0x6FF8
        .set    SMALL_SPREAD, -0x6FF4
        .set    LARGE, -0x6FF0
        .set    LARGE_SPREAD, -0x6FEC
        .set    SIXTY, -0x6FE8
        .set    DEGREE, -0x6FE4
        .set    NINE, -0x6FE0
        .set    SIGNED_BIAS, -0x6FD8
        .include "sub24d_guest.inc"

        .macro  open size
        enter   \size
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm

        .macro  close size
        lwz     %r31, \size - 4(%r1)
        lwz     %r30, \size - 8(%r1)
        leave   \size
        .endm

        .macro  hook off, hi, lo
        lis     %r0, \hi
        ori     %r0, %r0, \lo
        stw     %r0, \off(%r31)
        .endm

        # Fighter_ChangeMotionState(r30, r4 as set, \flags, 0, \frame, 1.0, 0.0)
        .macro  change hi, lo, frame
        mr      %r3, %r30
        lis     %r5, \hi
        ori     %r5, %r5, \lo
        li      %r6, 0
        \frame
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        bl      Fighter_ChangeMotionState
        .endm

        .macro  enter_n air
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r5, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r5)
        lis     %r0, 0x8013
        ori     %r0, %r0, 0x6730
        stw     %r0, 0x21EC(%r5)
        .if     \air
        lfs     %f0, 0x80(%r5)
        lfs     %f1, 0x0C(%r4)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0x80(%r5)
        lfs     %f0, 0x84(%r5)
        lfs     %f1, ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     1f
        stfs    %f1, 0x84(%r5)
1:
        li      %r4, 345
        .else
        lfs     %f0, 0xEC(%r5)
        lfs     %f1, 0x0C(%r4)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0xEC(%r5)
        li      %r4, 341
        .endif
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        bl      Fighter_ChangeMotionState
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        lwz     %r31, 28(%r1)
        leave   32
        .endm

        .macro  start_anim loop
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     2f
        mr      %r3, %r31
        bl      \loop
        lwz     %r3, 0x2C(%r31)
        lwz     %r0, 4(%r3)
        li      %r5, 0
        cmpwi   %r0, 18
        bne     1f
        li      %r4, 99
        bl      ftCo_800BFFD0
        b       2f
1:
        li      %r4, 100
        bl      ftCo_800BFFD0
2:
        lwz     %r31, 20(%r1)
        leave   24
        .endm

        .macro  coll ground, next
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        .if     \ground
        bl      ft_80082708
        cmpwi   %r3, 0
        bne     1f
        .else
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     1f
        .endif
        mr      %r3, %r31
        bl      \next
1:
        lwz     %r31, 20(%r1)
        leave   24
        .endm

        # the frame-keeping switch into \state with \hi:\lo
        .macro  switch air, state, hi, lo
        open    24
        mr      %r3, %r31
        .if     \air
        bl      ftCommon_8007D5D4
        .else
        bl      ftCommon_8007D7FC
        .endif
        li      %r4, \state
        change  \hi, \lo, "lfs %f1, 0x894(%r31)"
        close   24
        .endm

        # a dynamics source at part 4: the vector at sp+\at, \count, \f1, \f2
        .macro  source at, count, f1, f2
        mr      %r3, %r31
        li      %r4, 4
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, \at
        bl      lb_8000B1CC
        addi    %r3, %r1, \at
        li      %r4, \count
        lfs     %f1, \f1(%r2)
        lfs     %f2, \f2(%r2)
        lfs     %f0, SIXTY(%r2)
        lfs     %f3, DEGREE(%r2)
        fmuls   %f3, %f0, %f3
        bl      lb_800119DC
        .endm

        .macro  loop_anim release
        open    72
        lwz     %r0, 0x2340(%r31)
        li      %r4, 30
        divw    %r5, %r0, %r4
        mullw   %r5, %r5, %r4
        subf.   %r5, %r5, %r0
        bne     1f
        source  32, 10, HALF, SMALL_SPREAD
1:
        lwz     %r4, 0x2D4(%r31)
        lwz     %r3, 0x2340(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0x2340(%r31)
        lwz     %r0, 0(%r4)
        mulli   %r0, %r0, 30
        cmpw    %r0, %r3
        bge     2f
        li      %r0, 1
        stw     %r0, 0x2200(%r31)
        mr      %r3, %r30
        bl      \release
2:
        close   72
        .endm

        .macro  loop_iasa release
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x65C(%r4)
        andi.   %r0, %r0, 0x200
        bne     1f
        li      %r0, 0
        stw     %r0, 0x2200(%r4)
        bl      \release
1:
        leave   8
        .endm

        .macro  one_call target
        enter   8
        bl      \target
        leave   8
        .endm

        .macro  enter_loop state
        enter   8
        li      %r4, \state
        li      %r5, 0x12
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        bl      Fighter_ChangeMotionState
        leave   8
        .endm

        .macro  end_anim last
        enter   96
        stw     %r31, 92(%r1)
        stw     %r30, 88(%r1)
        stw     %r29, 84(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2200(%r31)
        cmplwi  %r0, 0
        bne     3f
        addi    %r29, %r31, 0x914
1:
        lwz     %r0, 0(%r29)
        cmplwi  %r0, 1
        bne     2f
        lwz     %r4, 0x2D4(%r31)
        lwz     %r5, 4(%r4)
        lwz     %r6, 0x2340(%r31)
        lwz     %r7, 8(%r4)
        li      %r0, 30
        divw    %r6, %r6, %r0
        mullw   %r6, %r7, %r6
        add     %r0, %r5, %r6
        xoris   %r0, %r0, 0x8000
        lis     %r3, 0x4330
        stw     %r0, 76(%r1)
        stw     %r3, 72(%r1)
        lfd     %f1, 72(%r1)
        lfd     %f0, SIGNED_BIAS(%r2)
        fsubs   %f1, %f1, %f0
        bl      __cvt_fp2unsigned
        mr      %r4, %r3
        mr      %r3, %r29
        mr      %r5, %r30
        bl      ftColl_8007ABD0
2:
        addi    %r29, %r29, 0x138
        addi    %r0, %r31, 0xE34
        cmplw   %r29, %r0
        blt     1b
3:
        lfs     %f0, 0x894(%r31)
        lfs     %f1, NINE(%r2)
        fcmpu   %cr0, %f0, %f1
        bne     4f
        source  24, 120, LARGE, LARGE_SPREAD
4:
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     5f
        mr      %r3, %r30
        bl      \last
5:
        lwz     %r31, 92(%r1)
        lwz     %r30, 88(%r1)
        lwz     %r29, 84(%r1)
        leave   96
        .endm

        .macro  release_switch air, early
        open    32
        lwz     %r0, 0x2200(%r31)
        stw     %r29, 20(%r1)
        mr      %r29, %r0
        mr      %r3, %r31
        .if     \air
        bl      ftCommon_8007D5D4
        .else
        bl      ftCommon_8007D7FC
        .endif
        li      %r4, \early
        cmplwi  %r29, 0
        beq     1f
        li      %r4, \early + 1
1:
        change  0x0C4C, 0x508E, "lfs %f1, 0x894(%r31)"
        lbz     %r0, 0x2219(%r31)
        andi.   %r0, %r0, 0x80
        beq     2f
        hook    0x21D4, 0x8005, 0xBA40
        hook    0x21D8, 0x8005, 0xBAC4
2:
        lwz     %r29, 20(%r1)
        close   32
        .endm

        .macro  enter_release early, hi, lo
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2200(%r31)
        li      %r4, \early
        cmplwi  %r0, 0
        beq     1f
        li      %r4, \early + 1
1:
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, ONE(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        bl      Fighter_ChangeMotionState
        hook    0x21BC, \hi, \lo
        lwz     %r31, 20(%r1)
        leave   24
        .endm

start:
ftEb_SpecialN_Enter:
        enter_n 0
        pad_to  0x801367B8
ftEb_SpecialAirN_Enter:
        enter_n 1
        pad_to  0x80136844
ftEb_SpecialNStart_Anim:
        start_anim ftEb_SpecialN_80136E74
        pad_to  0x801368AC
ftEb_SpecialAirNStart_Anim:
        start_anim ftEb_SpecialN_80136EAC
        pad_to  0x80136914
ftEb_SpecialNStart_IASA:
        blr
ftEb_SpecialAirNStart_IASA:
        blr
ftEb_SpecialNStart_Phys:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r3)
        lfs     %f1, 0x10(%r4)
        bl      ftCommon_CalcGroundAccel_Deaccel
        mr      %r3, %r31
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x8013695C
ftEb_SpecialAirNStart_Phys:
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      ftCommon_FallBasic
        lwz     %r4, 0x2D4(%r31)
        mr      %r3, %r31
        lfs     %f1, 0x10(%r4)
        bl      ftCommon_CalcSelfAccel_Deaccel
        lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x801369A4
ftEb_SpecialNStart_Coll:
        coll    1, ftEb_SpecialN_80136A1C
        pad_to  0x801369E0
ftEb_SpecialAirNStart_Coll:
        coll    0, ftEb_SpecialN_80136A7C
        pad_to  0x80136A1C
ftEb_SpecialN_80136A1C:
        switch  1, 345, 0x0C4C, 0x5084
        pad_to  0x80136A7C
ftEb_SpecialN_80136A7C:
        switch  0, 341, 0x0C4C, 0x5084
        pad_to  0x80136ADC
ftEb_SpecialNLoop_Anim:
        loop_anim ftEb_SpecialN_80137354
        pad_to  0x80136BB4
ftEb_SpecialAirNLoop_Anim:
        loop_anim ftEb_SpecialN_801373B8
        pad_to  0x80136C8C
ftEb_SpecialNLoop_IASA:
        loop_iasa ftEb_SpecialN_80137354
        pad_to  0x80136CC4
ftEb_SpecialAirNLoop_IASA:
        loop_iasa ftEb_SpecialN_801373B8
        pad_to  0x80136CFC
ftEb_SpecialNLoop_Phys:
        one_call ft_80084F3C
        pad_to  0x80136D1C
ftEb_SpecialAirNLoop_Phys:
        one_call ft_80084EEC
        pad_to  0x80136D3C
ftEb_SpecialNLoop_Coll:
        coll    1, ftEb_SpecialN_80136DB4
        pad_to  0x80136D78
ftEb_SpecialAirNLoop_Coll:
        coll    0, ftEb_SpecialN_80136E14
        pad_to  0x80136DB4
ftEb_SpecialN_80136DB4:
        switch  1, 346, 0x0C4C, 0x5A86
        pad_to  0x80136E14
ftEb_SpecialN_80136E14:
        switch  0, 342, 0x0C4C, 0x5A86
        pad_to  0x80136E74
ftEb_SpecialN_80136E74:
        enter_loop 342
        pad_to  0x80136EAC
ftEb_SpecialN_80136EAC:
        enter_loop 346
        pad_to  0x80136EE4
ftEb_SpecialNEnd_Anim:
        end_anim ft_8008A2BC
        pad_to  0x80137010
ftEb_SpecialAirNEnd_Anim:
        end_anim ftCo_Fall_Enter
        pad_to  0x8013713C
ftEb_SpecialNEnd_IASA:
        blr
ftEb_SpecialAirNEnd_IASA:
        blr
ftEb_SpecialNEnd_Phys:
        one_call ft_80084F3C
        pad_to  0x80137164
ftEb_SpecialAirNEnd_Phys:
        one_call ft_80084EEC
        pad_to  0x80137184
ftEb_SpecialNEnd_Coll:
        coll    1, ftEb_SpecialN_801371FC
        pad_to  0x801371C0
ftEb_SpecialAirNEnd_Coll:
        coll    0, ftEb_SpecialN_801372A8
        pad_to  0x801371FC
ftEb_SpecialN_801371FC:
        release_switch 1, 347
        pad_to  0x801372A8
ftEb_SpecialN_801372A8:
        release_switch 0, 343
        pad_to  0x80137354
ftEb_SpecialN_80137354:
        enter_release 343, 0x8013, 0x65A8
        pad_to  0x801373B8
ftEb_SpecialN_801373B8:
        enter_release 347, 0x8013, 0x666C
        pad_to  0x8013741C
