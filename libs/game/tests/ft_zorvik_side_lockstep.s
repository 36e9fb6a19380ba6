# Zorvik's side special at its guest addresses, written from its steps: the
# effect hooks and the quick-start check of the neutral unit, the entries,
# the start and hold states with the charge, the launch with its damage,
# the flight, the end states and every ground/air switch. Callees are host
# stand-ins; the constants lie in the small data where the tests put them.
        .globl  ftZv_SpecialN_SpawnEffect0, ftZv_SpecialN_SpawnEffect1, ftZv_SpecialN_80124DC8
        .globl  ftZv_SpecialS_Enter, ftZv_SpecialAirS_Enter, ftZv_SpecialS_ZeroVelocity
        .globl  ftZv_SpecialSStart_Anim, ftZv_SpecialAirSStart_Anim, ftZv_SpecialSStart_IASA, ftZv_SpecialAirSStart_IASA
        .globl  ftZv_SpecialSStart_Phys, ftZv_SpecialAirSStart_Phys, ftZv_SpecialSStart_Coll, ftZv_SpecialAirSStart_Coll
        .globl  ftZv_SpecialS_ChangeMotion_Unk00, ftZv_SpecialS_ChangeMotion_Unk01, ftZv_SpecialSHold_Anim
        .globl  ftZv_SpecialAirSHold_Anim, ftZv_SpecialSHold_IASA, ftZv_SpecialAirSHold_IASA, ftZv_SpecialSHold_Phys
        .globl  ftZv_SpecialAirSHold_Phys, ftZv_SpecialSHold_Coll, ftZv_SpecialAirSHold_Coll
        .globl  ftZv_SpecialS_ChangeMotion_Unk02, ftZv_SpecialS_ChangeMotion_Unk03, ftZv_SpecialS_ChangeMotion_Unk04
        .globl  ftZv_SpecialS_ChangeMotion_Unk05, ftZv_SpecialS0_Anim, ftZv_SpecialAirS0_Anim, ftZv_SpecialS0_IASA
        .globl  ftZv_SpecialAirS0_IASA, ftZv_SpecialS0_Phys, ftZv_SpecialAirS0_Phys, ftZv_SpecialS0_Coll
        .globl  ftZv_SpecialAirS0_Coll, ftZv_SpecialS_ChangeMotion_Unk06, ftZv_SpecialS_ChangeMotion_Unk07
        .globl  ftZv_SpecialS_ChangeMotion_Unk08, ftZv_SpecialS_ChangeMotion_Unk09, ftZv_SpecialS1_Anim
        .globl  ftZv_SpecialAirS1_Anim, ftZv_SpecialS1_IASA, ftZv_SpecialAirS1_IASA, ftZv_SpecialS1_Phys
        .globl  ftZv_SpecialAirS1_Phys, ftZv_SpecialS1_Coll, ftZv_SpecialAirS1_Coll, ftZv_SpecialS_ChangeMotion_Unk10
        .globl  ftZv_SpecialSEnd_Anim, ftZv_SpecialAirSEnd_Anim, ftZv_SpecialSEnd_IASA, ftZv_SpecialAirSEnd_IASA
        .globl  ftZv_SpecialSEnd_Phys, ftZv_SpecialAirSEnd_Phys, ftZv_SpecialSEnd_Coll, ftZv_SpecialAirSEnd_Coll
        .globl  ftZv_SpecialS_ChangeMotion_Unk11, ftZv_SpecialS_ChangeMotion_Unk12
        .text
        .set    BASE, 0x80124C90
        .set    ZERO, -0x6000
        .set    ONE, -0x5FFC
        .set    HALF, -0x5FF8
        .set    UNSIGNED_BIAS, -0x5FF0
        .set    SIGNED_BIAS, -0x5FE8
        .include "sub24d_guest.inc"

        .macro  hook off, hi, lo, base=%r31
        lis     %r0, \hi
        ori     %r0, %r0, \lo
        stw     %r0, \off(\base)
        .endm

        # f1 = the charge of the fighter at r31 as a single (slots at sp+\at)
        .macro  charge at
        lwz     %r0, 0x2340(%r31)
        xoris   %r0, %r0, 0x8000
        lis     %r3, 0x4330
        stw     %r0, \at + 4(%r1)
        stw     %r3, \at(%r1)
        lfd     %f1, \at(%r1)
        lfd     %f0, SIGNED_BIAS(%r2)
        fsubs   %f1, %f1, %f0
        .endm

        # Fighter_ChangeMotionState(GObj in r3, \state, \flags, 0.0, 1.0, 0.0)
        .macro  fresh state, flags
        li      %r4, \state
        li      %r5, \flags
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        bl      Fighter_ChangeMotionState
        .endm

        # the effect hook of effect \id
        .macro  effect id
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0x2219(%r31)
        andi.   %r0, %r0, 0x80
        bne     1f
        mr      %r3, %r31
        li      %r4, 4
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r5, %r4, %r0
        li      %r3, \id
        mr      %r4, %r30
        crclr   6
        bl      efSync_Spawn
        lbz     %r0, 0x2219(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2219(%r31)
1:      hook    0x21D4, 0x8005, 0xBA40
        hook    0x21D8, 0x8005, 0xBAC4
        li      %r0, 0
        stw     %r0, 0x21BC(%r31)
        lwz     %r30, 16(%r1)
        lwz     %r31, 20(%r1)
        leave   24
        .endm

        # the entry: velocity at fp+\vel divided, state \state
        .macro  side_enter vel, state, air
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r5, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r5)
        hook    0x21EC, 0x8012, 0x4DC8, %r5
        lfs     %f1, \vel(%r5)
        lfs     %f0, 0x30(%r4)
        fdivs   %f0, %f1, %f0
        stfs    %f0, \vel(%r5)
        .if     \air
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x84(%r5)
        .endif
        fresh   \state, 0
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        lwz     %r31, 28(%r1)
        leave   32
        .endm

        # \callee(GObj) when \test(GObj) answers zero (\cond eq) or not (ne)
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

        # ground lost: ft_80082708 answers 0
        .macro  on_take_off callee
        when    ft_80082708, ne, \callee
        .endm
        # landed: ft_80081D0C answers nonzero
        .macro  on_landing callee
        when    ft_80081D0C, eq, \callee
        .endm
        .macro  at_end callee
        when    ftAnim_IsFramesRemaining, ne, \callee
        .endm

        # into the twin at the current frame: \move(fp), then the state change
        .macro  switch move, state, hi, lo
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        bl      \move
        mr      %r3, %r31
        li      %r4, \state
        lis     %r5, \hi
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

        .macro  only callee
        enter   8
        bl      \callee
        leave   8
        .endm

        # fp's ground deceleration by attr+\at, then the grounded movement
        .macro  ground_decel at
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r3)
        lfs     %f1, \at(%r4)
        bl      ftCommon_CalcGroundAccel_Deaccel
        mr      %r3, %r31
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        lwz     %r31, 28(%r1)
        leave   32
        .endm

        # hold: launch through \launch when the special button is released
        .macro  hold_input launch
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x65C(%r4)
        andi.   %r0, %r0, 0x200
        bne     1f
        bl      \launch
1:      leave   8
        .endm

        .macro  hold_anim launch
        enter   48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r30
        bl      ftCommon_8007DB24
        hook    0x21BC, 0x8012, 0x4C90
1:      lwz     %r3, 0x2340(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2340(%r31)
        charge  0x18
        lfs     %f0, 0x24(%r29)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        mr      %r3, %r30
        bl      \launch
2:      lwz     %r29, 36(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r31, 44(%r1)
        leave   48
        .endm

        .macro  to_hold state
        enter   40
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        fresh   \state, 0x200
        lwz     %r4, 0x2C(%r31)
        hook    0x21BC, 0x8012, 0x4C90, %r4
        lwz     %r31, 36(%r1)
        leave   40
        .endm

        .macro  to_launch state
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        fresh   \state, 0
        li      %r0, 0
        stw     %r0, 0x2200(%r30)
        mr      %r3, %r31
        bl      ftCommon_8007DB24
        hook    0x21BC, 0x8012, 0x4D2C, %r30
        lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32
        .endm

        .macro  launch_anim ground
        enter   48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        lwz     %r0, 0x914(%r31)
        cmplwi  %r0, 1
        bne     1f
        charge  0x20
        lfs     %f2, 0x2C(%r4)
        lfs     %f3, 0x28(%r4)
        fmadds  %f1, %f1, %f2, %f3
        bl      __cvt_fp2unsigned
        mr      %r4, %r3
        addi    %r3, %r31, 0x914
        mr      %r5, %r30
        bl      ftColl_8007ABD0
1:      lwz     %r0, 0x2200(%r31)
        cmplwi  %r0, 0
        beq     2f
        .if     \ground
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        .endif
        mr      %r3, %r30
        bl      ftZv_SpecialS_ChangeMotion_Unk10
2:      lwz     %r30, 40(%r1)
        lwz     %r31, 44(%r1)
        leave   48
        .endm

        # into an end state: velocity at fp+\vel divided by attr+0x50
        .macro  to_end vel, state
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x2D4(%r4)
        li      %r0, 0
        stw     %r0, 0x2200(%r4)
        lfs     %f1, \vel(%r4)
        lfs     %f0, 0x50(%r5)
        fdivs   %f0, %f1, %f0
        stfs    %f0, \vel(%r4)
        fresh   \state, 0
        leave   8
        .endm

start:
ftZv_SpecialN_SpawnEffect0:
        effect  1214
        pad_to  0x80124D2C
ftZv_SpecialN_SpawnEffect1:
        effect  1215
        pad_to  0x80124DC8
ftZv_SpecialN_80124DC8:
        stwu    %r1, -32(%r1)
        lwz     %r3, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r3)
        li      %r0, 0
        stw     %r0, 0x2200(%r3)
        lbz     %r0, 0x673(%r3)
        lis     %r5, 0x4330
        stw     %r0, 0x1C(%r1)
        stw     %r5, 0x18(%r1)
        lfd     %f1, 0x18(%r1)
        lfd     %f0, UNSIGNED_BIAS(%r2)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0x1C(%r4)
        fcmpo   %cr0, %f0, %f1
        ble     1f
        lfs     %f0, 0x20(%r4)
        fctiwz  %f0, %f0
        stfd    %f0, 0x10(%r1)
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0x2340(%r3)
        lbz     %r0, 0x2072(%r3)
        ori     %r0, %r0, 8
        stb     %r0, 0x2072(%r3)
        b       2f
1:      li      %r0, 0
        stw     %r0, 0x2340(%r3)
2:      addi    %r1, %r1, 32
        blr

        pad_to  0x80124E38
ftZv_SpecialS_Enter:
        side_enter 0xEC, 343, 0
        pad_to  0x80124EAC
ftZv_SpecialAirS_Enter:
        side_enter 0x80, 348, 1
        pad_to  0x80124F24
ftZv_SpecialS_ZeroVelocity:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x80(%r4)
        lfs     %f1, 0x84(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
        stfs    %f0, 0x84(%r4)
1:      bl      ftZv_SpecialS_ChangeMotion_Unk12
        leave   8
        pad_to  0x80124F64
ftZv_SpecialSStart_Anim:
        at_end  ftZv_SpecialS_ChangeMotion_Unk04
        pad_to  0x80124FA0
ftZv_SpecialAirSStart_Anim:
        at_end  ftZv_SpecialS_ChangeMotion_Unk05
        pad_to  0x80124FDC
ftZv_SpecialSStart_IASA:
        blr
ftZv_SpecialAirSStart_IASA:
        blr
ftZv_SpecialSStart_Phys:
        ground_decel 0x34
        pad_to  0x80125024
ftZv_SpecialAirSStart_Phys:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r0, 0x2200(%r31)
        cmplwi  %r0, 0
        beq     1f
        mr      %r3, %r31
        lfs     %f1, 0x38(%r30)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
1:      mr      %r3, %r31
        lfs     %f1, 0x34(%r30)
        bl      ftCommon_CalcSelfAccel_Deaccel
        lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x80125084
ftZv_SpecialSStart_Coll:
        on_take_off ftZv_SpecialS_ChangeMotion_Unk00
        pad_to  0x801250C0
ftZv_SpecialAirSStart_Coll:
        on_landing ftZv_SpecialS_ChangeMotion_Unk01
        pad_to  0x801250FC
ftZv_SpecialS_ChangeMotion_Unk00:
        switch  ftCommon_8007D5D4, 348, 0x0C4C, 0x5284
        pad_to  0x8012515C
ftZv_SpecialS_ChangeMotion_Unk01:
        switch  ftCommon_8007D7FC, 343, 0x0C4C, 0x5284
        pad_to  0x801251BC
ftZv_SpecialSHold_Anim:
        hold_anim ftZv_SpecialS_ChangeMotion_Unk08
        pad_to  0x8012525C
ftZv_SpecialAirSHold_Anim:
        hold_anim ftZv_SpecialS_ChangeMotion_Unk09
        pad_to  0x801252FC
ftZv_SpecialSHold_IASA:
        hold_input ftZv_SpecialS_ChangeMotion_Unk08
        pad_to  0x8012532C
ftZv_SpecialAirSHold_IASA:
        hold_input ftZv_SpecialS_ChangeMotion_Unk09
        pad_to  0x8012535C
ftZv_SpecialSHold_Phys:
        only    ft_80084F3C
ftZv_SpecialAirSHold_Phys:
        only    ft_80084EEC
ftZv_SpecialSHold_Coll:
        on_take_off ftZv_SpecialS_ChangeMotion_Unk02
        pad_to  0x801253D8
ftZv_SpecialAirSHold_Coll:
        on_landing ftZv_SpecialS_ChangeMotion_Unk03
        pad_to  0x80125414
ftZv_SpecialS_ChangeMotion_Unk02:
        switch  ftCommon_8007D5D4, 349, 0x0C4C, 0x5286
        pad_to  0x80125474
ftZv_SpecialS_ChangeMotion_Unk03:
        switch  ftCommon_8007D7FC, 344, 0x0C4C, 0x5286
        pad_to  0x801254D4
ftZv_SpecialS_ChangeMotion_Unk04:
        to_hold 344
        pad_to  0x80125528
ftZv_SpecialS_ChangeMotion_Unk05:
        to_hold 349
        pad_to  0x8012557C
ftZv_SpecialS0_Anim:
        launch_anim 1
        pad_to  0x8012561C
ftZv_SpecialAirS0_Anim:
        launch_anim 0
        pad_to  0x801256B4
ftZv_SpecialS0_IASA:
        blr
ftZv_SpecialAirS0_IASA:
        blr
ftZv_SpecialS0_Phys:
        only    ft_80084F3C
ftZv_SpecialAirS0_Phys:
        only    ft_80084EEC
ftZv_SpecialS0_Coll:
        on_take_off ftZv_SpecialS_ChangeMotion_Unk06
        pad_to  0x80125738
ftZv_SpecialAirS0_Coll:
        on_landing ftZv_SpecialS_ChangeMotion_Unk07
        pad_to  0x80125774
ftZv_SpecialS_ChangeMotion_Unk06:
        switch  ftCommon_8007D5D4, 352, 0x0C4C, 0x5086
        pad_to  0x801257D4
ftZv_SpecialS_ChangeMotion_Unk07:
        switch  ftCommon_8007D7FC, 347, 0x0C4C, 0x5086
        pad_to  0x80125834
ftZv_SpecialS_ChangeMotion_Unk08:
        to_launch 347
        pad_to  0x801258A0
ftZv_SpecialS_ChangeMotion_Unk09:
        to_launch 352
        pad_to  0x8012590C
ftZv_SpecialS1_Anim:
        blr
ftZv_SpecialAirS1_Anim:
        at_end  ftZv_SpecialS_ChangeMotion_Unk12
        pad_to  0x8012594C
ftZv_SpecialS1_IASA:
        blr
ftZv_SpecialAirS1_IASA:
        blr
ftZv_SpecialS1_Phys:
        blr
ftZv_SpecialAirS1_Phys:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r0, 0x2200(%r31)
        cmplwi  %r0, 0
        beq     1f
        mr      %r3, %r31
        lfs     %f1, 0x58(%r30)
        lfs     %f2, 0x4C(%r30)
        bl      ftCommon_Fall
        b       2f
1:      mr      %r3, %r31
        lfs     %f1, 0x48(%r30)
        lfs     %f2, 0x4C(%r30)
        bl      ftCommon_Fall
2:      lwz     %r0, 0x2200(%r31)
        cmplwi  %r0, 0
        beq     3f
        mr      %r3, %r31
        lfs     %f1, 0x54(%r30)
        bl      ftCommon_CalcSelfAccel_Deaccel
3:      lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x801259D4
ftZv_SpecialS1_Coll:
        blr
ftZv_SpecialAirS1_Coll:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r30
        bl      ftCommon_8007D7FC
        mr      %r3, %r31
        bl      ftZv_SpecialS_ChangeMotion_Unk11
1:      lwz     %r0, 0x824(%r30)
        andi.   %r3, %r0, 0x3F
        bne     2f
        andi.   %r0, %r0, 0xFC0
        beq     3f
2:      mr      %r3, %r31
        bl      ftZv_SpecialS_ChangeMotion_Unk12
3:      lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x80125A54
ftZv_SpecialS_ChangeMotion_Unk10:
        enter   48
        stw     %r31, 44(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r5, 0x2D4(%r31)
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        lwz     %r0, 0x2340(%r31)
        xoris   %r0, %r0, 0x8000
        lis     %r6, 0x4330
        stw     %r0, 0x1C(%r1)
        stw     %r6, 0x18(%r1)
        lfd     %f1, 0x18(%r1)
        lfd     %f4, SIGNED_BIAS(%r2)
        fsubs   %f1, %f1, %f4
        lfs     %f2, 0x40(%r5)
        lfs     %f3, 0x3C(%r5)
        fmadds  %f0, %f2, %f1, %f3
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lwz     %r0, 0x2340(%r31)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x24(%r1)
        stw     %r6, 0x20(%r1)
        lfd     %f1, 0x20(%r1)
        fsubs   %f1, %f1, %f4
        lfs     %f0, HALF(%r2)
        fmuls   %f1, %f0, %f1
        lfs     %f2, 0x24(%r5)
        fdivs   %f1, %f1, %f2
        lfs     %f2, 0x44(%r5)
        fmuls   %f1, %f2, %f1
        fmadds  %f1, %f0, %f2, %f1
        stfs    %f1, 0x84(%r31)
        li      %r4, 350
        li      %r5, 0xA
        li      %r6, 0
        lfs     %f1, 0x894(%r31)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        bl      Fighter_ChangeMotionState
        hook    0x21F8, 0x8007, 0xF76C
        hook    0x21C0, 0x8012, 0x4F24
        lwz     %r31, 44(%r1)
        leave   48
        pad_to  0x80125B34
ftZv_SpecialSEnd_Anim:
        at_end  ft_8008A2BC
        pad_to  0x80125B70
ftZv_SpecialAirSEnd_Anim:
        at_end  ftCo_Fall_Enter
        pad_to  0x80125BAC
ftZv_SpecialSEnd_IASA:
        blr
ftZv_SpecialAirSEnd_IASA:
        blr
ftZv_SpecialSEnd_Phys:
        ground_decel 0x54
        pad_to  0x80125BF4
ftZv_SpecialAirSEnd_Phys:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        mr      %r3, %r31
        lfs     %f1, 0x58(%r30)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
        mr      %r3, %r31
        lfs     %f1, 0x54(%r30)
        bl      ftCommon_CalcSelfAccel_Deaccel
        lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x80125C44
ftZv_SpecialSEnd_Coll:
        on_take_off ftCo_Fall_Enter
        pad_to  0x80125C80
ftZv_SpecialAirSEnd_Coll:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     1f
        lwz     %r3, 0x2C(%r31)
        bl      ftCommon_8007D7FC
        mr      %r3, %r31
        bl      ftZv_SpecialS_ChangeMotion_Unk11
1:      lwz     %r31, 20(%r1)
        leave   24
        pad_to  0x80125CD0
ftZv_SpecialS_ChangeMotion_Unk11:
        to_end  0xEC, 346
        pad_to  0x80125D28
ftZv_SpecialS_ChangeMotion_Unk12:
        to_end  0x80, 351
        pad_to  0x80125D80
