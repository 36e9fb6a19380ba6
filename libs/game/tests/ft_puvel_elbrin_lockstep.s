# The copier's charged attack (the copy of the two charge-shot kinds) at its
# guest addresses, written from its steps: the charge-effect callback, the
# entries with the accessory fitting, the start, loop and release states and
# their ground/air swaps; callees are host stand-ins.
        .globl  fn_8010B1F4, fn_8010B2E8, ftPv_SpecialNEb_8010B2FC, ftPv_SpecialNEb_8010B4A0
        .globl  ftPv_EbSpecialNStart_Anim, ftPv_EbSpecialAirNStart_Anim, ftPv_EbSpecialNStart_IASA
        .globl  ftPv_EbSpecialAirNStart_IASA, ftPv_EbSpecialNStart_Phys, ftPv_EbSpecialAirNStart_Phys
        .globl  ftPv_EbSpecialNStart_Coll, ftPv_EbSpecialAirNStart_Coll, ftPv_SpecialNEb_8010B868
        .globl  ftPv_SpecialNEb_8010B8E0, ftPv_EbSpecialNLoop_Anim, ftPv_EbSpecialAirNLoop_Anim
        .globl  ftPv_EbSpecialNLoop_IASA, ftPv_EbSpecialAirNLoop_IASA, ftPv_EbSpecialNLoop_Phys
        .globl  ftPv_EbSpecialAirNLoop_Phys, ftPv_EbSpecialNLoop_Coll, ftPv_EbSpecialAirNLoop_Coll
        .globl  ftPv_SpecialNEb_8010BB50, ftPv_SpecialNEb_8010BBC8, ftPv_SpecialNEb_8010BC40
        .globl  ftPv_SpecialNEb_8010BC90, ftPv_EbSpecialNEnd_Anim, ftPv_EbSpecialAirNEnd_Anim
        .globl  ftPv_EbSpecialNEnd_IASA, ftPv_EbSpecialAirNEnd_IASA, ftPv_EbSpecialNEnd_Phys
        .globl  ftPv_EbSpecialAirNEnd_Phys, ftPv_EbSpecialNEnd_Coll, ftPv_EbSpecialAirNEnd_Coll
        .globl  ftPv_SpecialNQs_8010BF90, ftPv_SpecialNQs_8010C06C, ftPv_SpecialNQs_8010C148
        .globl  ftPv_SpecialNQs_8010C1E8
        .text
        .set    BASE, 0x8010B1F4
        .set    K0, -0x7000
        .set    K1, -0x6FFC
        .set    KCVT, -0x6FE8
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

        # \reg = the charge block of the copied kind of the record in \fp
        .macro  block reg, fp
        lwz     %r12, 0x2D4(\fp)
        lwz     %r0, 0x2238(\fp)
        cmpwi   %r0, 18
        addi    \reg, %r12, 0x370
        bne     77f
        addi    \reg, %r12, 0x35C
77:
        .endm

        # r4 = \first when the copied kind of the record in \fp is 18, else \second
        .macro  pick first, second, fp
        lwz     %r0, 0x2238(\fp)
        li      %r4, \second
        cmpwi   %r0, 18
        bne     78f
        li      %r4, \first
78:
        .endm

        .macro  motion hi, lo
        lis     %r5, \hi
        ori     %r5, %r5, \lo
        .endm

        .macro  fresh
        lfs     %f1, K0(%r2)
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

start:
fn_8010B1F4:
        open    24
        lbz     %r0, 0x2219(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     1f
        lwz     %r0, 0x2238(%r31)
        lwz     %r4, 0xE0(%r31)
        cmpwi   %r0, 18
        bne     2f
        li      %r3, 1204
        cmpwi   %r4, 0
        beq     3f
        li      %r3, 1205
        b       3f
2:      li      %r3, 1208
        cmpwi   %r4, 0
        beq     3f
        li      %r3, 1209
3:      lwz     %r5, 0x5E8(%r31)
        lwz     %r5, 0(%r5)
        mr      %r4, %r30
        crclr   6
        bl      efSync_Spawn
        lbz     %r0, 0x2219(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2219(%r31)
1:      lis     %r3, 0x8005
        ori     %r3, %r3, 0xBA40
        stw     %r3, 0x21D4(%r31)
        lis     %r3, 0x8005
        ori     %r3, %r3, 0xBAC4
        stw     %r3, 0x21D8(%r31)
        li      %r0, 0
        stw     %r0, 0x21BC(%r31)
        close   24

        pad_to  0x8010B2E8
fn_8010B2E8:
        lwz     %r3, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2200(%r3)
        stw     %r0, 0x2340(%r3)
        blr

        # the accessory of the copied kind, scaled, on bone 49
        .macro  fit
        lwz     %r31, 0x2C(%r30)
        lis     %r3, 0x8046
        lwz     %r4, -0x6430(%r3)
        lwz     %r5, -0x6410(%r3)
        lwz     %r0, 0x2238(%r31)
        cmpwi   %r0, 18
        bne     3f
        lwz     %r4, 0x0C(%r4)
        b       4f
3:      lwz     %r4, 0x0C(%r5)
4:      mr      %r3, %r31
        bl      ftCommon_SetAccessory
        mr      %r3, %r31
        bl      ftCommon_GetModelScale
        stfs    %f1, 0x30(%r1)
        stfs    %f1, 0x2C(%r1)
        stfs    %f1, 0x28(%r1)
        lwz     %r3, 0x20A0(%r31)
        cmplwi  %r3, 0
        bne     5f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3E00
        li      %r4, 760
        addi    %r5, %r3, 8
        bl      __assert
5:      lwz     %r3, 0x20A0(%r31)
        lwz     %r4, 0x28(%r1)
        lwz     %r0, 0x2C(%r1)
        stw     %r4, 0x2C(%r3)
        stw     %r0, 0x30(%r3)
        lwz     %r0, 0x30(%r1)
        stw     %r0, 0x34(%r3)
        cmplwi  %r3, 0
        beq     6f
        lwz     %r0, 0x14(%r3)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     6f
        lwz     %r0, 0x14(%r3)
        rlwinm. %r0, %r0, 0, 8, 8
        bne     7f
        lwz     %r0, 0x14(%r3)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     6f
7:      bl      TUL_JObjSetMtxDirtySub
6:      mr      %r3, %r31
        li      %r4, 49
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r4, %r4, %r0
        lwz     %r3, 0x20A0(%r31)
        bl      lb_8000C2F8
        .endm

        .macro  entry air, first, second
        open    72
        block   %r5, %r31
        lis     %r3, 0x8010
        ori     %r3, %r3, 0xB2E8
        stw     %r3, 0x21EC(%r31)
        .if     \air
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0xC(%r5)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x84(%r31)
        lfs     %f1, K0(%r2)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     1f
        stfs    %f1, 0x84(%r31)
1:
        .else
        lfs     %f0, 0xEC(%r31)
        lfs     %f1, 0xC(%r5)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0xEC(%r31)
        .endif
        lwz     %r31, 0x2C(%r30)
        pick    \first, \second, %r31
        mr      %r3, %r30
        li      %r5, 0
        fresh
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        fit
        close   72
        .endm

        pad_to  0x8010B2FC
ftPv_SpecialNEb_8010B2FC:
        entry   0, 492, 530

        pad_to  0x8010B4A0
ftPv_SpecialNEb_8010B4A0:
        entry   1, 496, 534

        .macro  start_anim enter_loop
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      \enter_loop
        lwz     %r3, 0x2C(%r31)
        pick    99, 100, %r3
        li      %r5, 0
        bl      ftCo_800BFFD0
9:      lwz     %r31, 20(%r1)
        leave   24
        .endm

        pad_to  0x8010B65C
ftPv_EbSpecialNStart_Anim:
        start_anim ftPv_SpecialNEb_8010BC40
        pad_to  0x8010B6C4
ftPv_EbSpecialAirNStart_Anim:
        start_anim ftPv_SpecialNEb_8010BC90
        pad_to  0x8010B72C
ftPv_EbSpecialNStart_IASA:
        blr
ftPv_EbSpecialAirNStart_IASA:
        blr
ftPv_EbSpecialNStart_Phys:
        enter   40
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        block   %r5, %r3
        lfs     %f1, 0x10(%r5)
        bl      ftCommon_CalcGroundAccel_Deaccel
        mr      %r3, %r31
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        lwz     %r31, 36(%r1)
        leave   40
        pad_to  0x8010B78C
ftPv_EbSpecialAirNStart_Phys:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        lwz     %r31, 0x2C(%r3)
        block   %r30, %r31
        mr      %r3, %r31
        bl      ftCommon_FallBasic
        lfs     %f1, 0x10(%r30)
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_Deaccel
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        leave   40

        .macro  coll_ground swap
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ft_80082708
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      \swap
9:      lwz     %r31, 20(%r1)
        leave   24
        .endm
        .macro  coll_air swap
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     9f
        mr      %r3, %r31
        bl      \swap
9:      lwz     %r31, 20(%r1)
        leave   24
        .endm

        .macro  swap size, situation, first, second, hi, lo
        open    \size
        mr      %r3, %r31
        bl      \situation
        pick    \first, \second, %r31
        lfs     %f1, 0x894(%r31)
        mr      %r3, %r30
        motion  \hi, \lo
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        pad_to  0x8010B7F0
ftPv_EbSpecialNStart_Coll:
        coll_ground ftPv_SpecialNEb_8010B868
        pad_to  0x8010B82C
ftPv_EbSpecialAirNStart_Coll:
        coll_air ftPv_SpecialNEb_8010B8E0
        pad_to  0x8010B868
ftPv_SpecialNEb_8010B868:
        swap    32, ftCommon_8007D5D4, 496, 534, 0x0C4C, 0x7084
        close   32
        pad_to  0x8010B8E0
ftPv_SpecialNEb_8010B8E0:
        swap    32, ftCommon_8007D7FC, 492, 530, 0x0C4C, 0x7084
        close   32

        .macro  loop_anim release
        enter   8
        lwz     %r5, 0x2C(%r3)
        block   %r4, %r5
        lwz     %r6, 0x2340(%r5)
        addi    %r6, %r6, 1
        stw     %r6, 0x2340(%r5)
        lwz     %r6, 0x2340(%r5)
        lwz     %r0, 0(%r4)
        mulli   %r0, %r0, 30
        cmpw    %r6, %r0
        ble     9f
        li      %r0, 1
        stw     %r0, 0x2200(%r5)
        bl      \release
9:      leave   8
        .endm
        .macro  loop_iasa release
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x65C(%r4)
        rlwinm. %r0, %r0, 0, 22, 22
        bne     9f
        li      %r0, 0
        stw     %r0, 0x2200(%r4)
        bl      \release
9:      leave   8
        .endm
        .macro  forward callee
        enter   8
        bl      \callee
        leave   8
        .endm

        pad_to  0x8010B958
ftPv_EbSpecialNLoop_Anim:
        loop_anim ftPv_SpecialNQs_8010C148
        pad_to  0x8010B9C0
ftPv_EbSpecialAirNLoop_Anim:
        loop_anim ftPv_SpecialNQs_8010C1E8
        pad_to  0x8010BA28
ftPv_EbSpecialNLoop_IASA:
        loop_iasa ftPv_SpecialNQs_8010C148
        pad_to  0x8010BA60
ftPv_EbSpecialAirNLoop_IASA:
        loop_iasa ftPv_SpecialNQs_8010C1E8
        pad_to  0x8010BA98
ftPv_EbSpecialNLoop_Phys:
        forward ft_80084F3C
        pad_to  0x8010BAB8
ftPv_EbSpecialAirNLoop_Phys:
        forward ft_80084EEC
        pad_to  0x8010BAD8
ftPv_EbSpecialNLoop_Coll:
        coll_ground ftPv_SpecialNEb_8010BB50
        pad_to  0x8010BB14
ftPv_EbSpecialAirNLoop_Coll:
        coll_air ftPv_SpecialNEb_8010BBC8
        pad_to  0x8010BB50
ftPv_SpecialNEb_8010BB50:
        swap    32, ftCommon_8007D5D4, 497, 535, 0x0C4C, 0x7A86
        close   32
        pad_to  0x8010BBC8
ftPv_SpecialNEb_8010BBC8:
        swap    32, ftCommon_8007D7FC, 493, 531, 0x0C4C, 0x7A86
        close   32

        .macro  enter_loop first, second
        enter   8
        lwz     %r5, 0x2C(%r3)
        pick    \first, \second, %r5
        li      %r5, 0x3200
        fresh
        leave   8
        .endm
        pad_to  0x8010BC40
ftPv_SpecialNEb_8010BC40:
        enter_loop 493, 531
        pad_to  0x8010BC90
ftPv_SpecialNEb_8010BC90:
        enter_loop 497, 535

        # an early release sets each active hitbox's damage from the charge:
        # one loop, one conversion (below the saved words) and one call site
        # of each callee
        .macro  release_anim ended
        enter   88
        stmw    %r27, 68(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        block   %r29, %r31
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        bne     8f
        li      %r27, 0
        addi    %r28, %r31, 0x914
2:      lwz     %r0, 0(%r28)
        cmpwi   %r0, 1
        bne     3f
        lwz     %r3, 4(%r29)
        lwz     %r4, 0x2340(%r31)
        lwz     %r5, 8(%r29)
        li      %r0, 30
        divw    %r4, %r4, %r0
        mullw   %r4, %r5, %r4
        add     %r3, %r3, %r4
        xoris   %r0, %r3, 0x8000
        stw     %r0, 0x3C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x38(%r1)
        lfd     %f1, KCVT(%r2)
        lfd     %f0, 0x38(%r1)
        fsubs   %f1, %f0, %f1
        bl      __cvt_fp2unsigned
        mr      %r4, %r3
        mr      %r3, %r28
        mr      %r5, %r30
        bl      ftColl_8007ABD0
3:      addi    %r27, %r27, 1
        addi    %r28, %r28, 0x138
        cmpwi   %r27, 4
        blt     2b
8:      mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        bl      \ended
9:      lmw     %r27, 68(%r1)
        leave   88
        .endm

        pad_to  0x8010BCE0
ftPv_EbSpecialNEnd_Anim:
        release_anim ft_8008A2BC
        pad_to  0x8010BDD8
ftPv_EbSpecialAirNEnd_Anim:
        release_anim ftCo_Fall_Enter
        pad_to  0x8010BED0
ftPv_EbSpecialNEnd_IASA:
        blr
ftPv_EbSpecialAirNEnd_IASA:
        blr
ftPv_EbSpecialNEnd_Phys:
        forward ft_80084F3C
        pad_to  0x8010BEF8
ftPv_EbSpecialAirNEnd_Phys:
        forward ft_80084EEC
        pad_to  0x8010BF18
ftPv_EbSpecialNEnd_Coll:
        coll_ground ftPv_SpecialNQs_8010BF90
        pad_to  0x8010BF54
ftPv_EbSpecialAirNEnd_Coll:
        coll_air ftPv_SpecialNQs_8010C06C

        # the release state of the full-charge flag in r7: \early or \full
        # (kind 18) or their twins \early2, \full2
        .macro  release_state early, full, early2, full2, fp
        lwz     %r7, 0x2200(\fp)
        lwz     %r0, 0x2238(\fp)
        cmpwi   %r7, 0
        beq     80f
        li      %r4, \full2
        cmpwi   %r0, 18
        bne     81f
        li      %r4, \full
        b       81f
80:     li      %r4, \early2
        cmpwi   %r0, 18
        bne     81f
        li      %r4, \early
81:
        .endm

        .macro  release_swap situation, early, full, early2, full2
        open    48
        release_state \early, \full, \early2, \full2, %r31
        stw     %r4, 0x1C(%r1)
        mr      %r3, %r31
        bl      \situation
        lwz     %r4, 0x1C(%r1)
        lfs     %f1, 0x894(%r31)
        mr      %r3, %r30
        motion  0x0C4C, 0x708E
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lbz     %r0, 0x2219(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     9f
        lis     %r3, 0x8005
        ori     %r3, %r3, 0xBA40
        stw     %r3, 0x21D4(%r31)
        lis     %r3, 0x8005
        ori     %r3, %r3, 0xBAC4
        stw     %r3, 0x21D8(%r31)
9:      close   48
        .endm

        pad_to  0x8010BF90
ftPv_SpecialNQs_8010BF90:
        release_swap ftCommon_8007D5D4, 498, 499, 536, 537
        pad_to  0x8010C06C
ftPv_SpecialNQs_8010C06C:
        release_swap ftCommon_8007D7FC, 494, 495, 532, 533

        .macro  enter_release early, full, early2, full2
        open    56
        release_state \early, \full, \early2, \full2, %r31
        mr      %r3, %r30
        li      %r5, 0x2000
        lfs     %f1, K1(%r2)
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lwz     %r31, 0x2C(%r30)
        lis     %r3, 0x8010
        ori     %r3, %r3, 0xB1F4
        stw     %r3, 0x21BC(%r31)
        close   56
        .endm

        pad_to  0x8010C148
ftPv_SpecialNQs_8010C148:
        enter_release 494, 495, 532, 533
        pad_to  0x8010C1E8
ftPv_SpecialNQs_8010C1E8:
        enter_release 498, 499, 536, 537
