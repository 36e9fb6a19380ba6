# The copier's reflector (the copy of the reflecting kind) at its guest
# addresses, written from its steps: the two effect callbacks, the entries,
# the reflector steps, the air hover and the ground/air swaps; callees are
# host stand-ins.
        .globl  fn_80105A34, fn_80105AB0, ftPv_SpecialNQr_80105B2C, ftPv_SpecialNQr_80105BA8
        .globl  ftPv_QrSpecialN_Anim, ftPv_QrSpecialAirN_Anim, ftPv_QrSpecialN_IASA
        .globl  ftPv_QrSpecialAirN_IASA, ftPv_QrSpecialN_Phys, ftPv_QrSpecialAirN_Phys
        .globl  ftPv_QrSpecialN_Coll, ftPv_QrSpecialAirN_Coll, ftPv_SpecialNVm_80105E8C
        .globl  ftPv_SpecialNVm_80105F3C
        .text
        .set    BASE, 0x80105A34
        .set    K0, -0x7000
        .set    K1, -0x6FFC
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

        # efLib_PauseAll and efLib_ResumeAll into the hit-pause pair of \fp
        .macro  pause_pair fp
        lis     %r3, 0x8006
        addi    %r0, %r3, -0x45C0
        stw     %r0, 0x21D4(\fp)
        addi    %r0, %r3, -0x453C
        stw     %r0, 0x21D8(\fp)
        .endm

        .macro  effect id
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r6, 0x2C(%r3)
        lbz     %r0, 0x2219(%r6)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     1f
        lwz     %r5, 0x5E8(%r6)
        lwz     %r5, 0x10(%r5)
        mr      %r4, %r3
        li      %r3, \id
        crclr   6
        bl      efSync_Spawn
        lwz     %r6, 0x2C(%r31)
        lbz     %r0, 0x2219(%r6)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2219(%r6)
1:      pause_pair %r6
        li      %r0, 0
        stw     %r0, 0x21BC(%r6)
        lwz     %r31, 20(%r1)
        leave   24
        .endm

        # reflector step 0, the hover counter, the effect callback
        .macro  reset callback
        lwz     %r3, 0x2C(%r31)
        lwz     %r4, 0x2D4(%r3)
        li      %r0, 0
        stw     %r0, 0x2200(%r3)
        lwz     %r0, 0x2A8(%r4)
        stw     %r0, 0x2340(%r3)
        lis     %r4, 0x8010
        ori     %r4, %r4, \callback
        stw     %r4, 0x21BC(%r3)
        .endm

        .macro  change state
        li      %r4, \state
        li      %r5, 0
        lfs     %f1, K0(%r2)
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        .endm

        .macro  reflect
        lwz     %r4, 0x2D4(%r31)
        addi    %r4, %r4, 0x400
        lis     %r5, 0x8010
        ori     %r5, %r5, 0x5FEC
        mr      %r3, %r30
        bl      ftColl_CreateReflectHit
        .endm

start:
fn_80105A34:
        effect  1206
        pad_to  0x80105AB0
fn_80105AB0:
        effect  1207
        pad_to  0x80105B2C
ftPv_SpecialNQr_80105B2C:
        enter   40
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        change  465
        reset   0x5A34
        lwz     %r31, 36(%r1)
        leave   40
        pad_to  0x80105BA8
ftPv_SpecialNQr_80105BA8:
        enter   48
        stw     %r31, 44(%r1)
        mr      %r31, %r3
        lwz     %r5, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r5)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x84(%r5)
        lfs     %f0, 0x80(%r5)
        lfs     %f1, 0x2AC(%r4)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0x80(%r5)
        change  466
        reset   0x5AB0
        lwz     %r31, 44(%r1)
        leave   48

        .macro  anim ended
        open    40
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 1
        bne     1f
        li      %r0, 2
        stw     %r0, 0x2200(%r31)
        reflect
1:      lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        bne     2f
        lbz     %r0, 0x2218(%r31)
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0x2218(%r31)
2:      mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        bl      \ended
9:      close   40
        .endm

        pad_to  0x80105C3C
ftPv_QrSpecialN_Anim:
        anim    ft_8008A2BC
        pad_to  0x80105CD0
ftPv_QrSpecialAirN_Anim:
        anim    ftCo_Fall_Enter
        pad_to  0x80105D64
ftPv_QrSpecialN_IASA:
        blr
ftPv_QrSpecialAirN_IASA:
        blr
ftPv_QrSpecialN_Phys:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ft_80084F3C
        mr      %r3, %r31
        bl      ftColl_8007AEF8
        lwz     %r31, 20(%r1)
        leave   24
        pad_to  0x80105DA0
ftPv_QrSpecialAirN_Phys:
        open    32
        lwz     %r3, 0x2340(%r31)
        lwz     %r4, 0x2D4(%r31)
        cmpwi   %r3, 0
        beq     1f
        addi    %r3, %r3, -1
        stw     %r3, 0x2340(%r31)
        b       2f
1:      mr      %r3, %r31
        lfs     %f1, 0x2B0(%r4)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
2:      mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_DeaccelQuickAir
        mr      %r3, %r30
        bl      ftColl_8007AEF8
        close   32

        .macro  coll test, branch, swap
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      \test
        cmpwi   %r3, 0
        \branch 9f
        mr      %r3, %r31
        bl      \swap
9:      lwz     %r31, 20(%r1)
        leave   24
        .endm

        pad_to  0x80105E14
ftPv_QrSpecialN_Coll:
        coll    ft_80082708, bne, ftPv_SpecialNVm_80105E8C
        pad_to  0x80105E50
ftPv_QrSpecialAirN_Coll:
        coll    ft_80081D0C, beq, ftPv_SpecialNVm_80105F3C

        .macro  swap situation, state
        open    40
        mr      %r3, %r31
        bl      \situation
        lfs     %f1, 0x894(%r31)
        mr      %r3, %r30
        li      %r4, \state
        lis     %r5, 0x0C4C
        ori     %r5, %r5, 0x508E
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lwz     %r31, 0x2C(%r30)
        lbz     %r0, 0x2219(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     1f
        pause_pair %r31
1:      lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 2
        bne     9f
        reflect
9:      close   40
        .endm

        pad_to  0x80105E8C
ftPv_SpecialNVm_80105E8C:
        swap    ftCommon_8007D5D4, 466
        pad_to  0x80105F3C
ftPv_SpecialNVm_80105F3C:
        swap    ftCommon_8007D7FC, 465
        pad_to  0x80105FEC
