# Elbrin's counter at its guest addresses, written from its steps: the
# entries, the window that installs the counter region, the physics, the
# ground/air switches of the wait (with the region again) and of the
# counter attack, the damage hand-over of the clone kind and the counter
# callback. Callees are host stand-ins; the constants lie in the small data
# where the tests put them.
        .globl  ftEb_SpecialLw_Enter, ftEb_SpecialAirLw_Enter, ftEb_SpecialLw_Anim, ftEb_SpecialAirLw_Anim
        .globl  ftEb_SpecialLw_IASA, ftEb_SpecialAirLw_IASA, ftEb_SpecialLw_Phys, ftEb_SpecialAirLw_Phys
        .globl  ftEb_SpecialLw_Coll, ftEb_SpecialAirLw_Coll, ftEb_SpecialLw_80138D38, ftEb_SpecialLw_80138DD0
        .globl  ftEb_SpecialLwHit_Anim, ftEb_SpecialAirLwHit_Anim, ftEb_SpecialLwHit_IASA, ftEb_SpecialAirLwHit_IASA
        .globl  ftEb_SpecialLwHit_Phys, ftEb_SpecialAirLwHit_Phys, ftEb_SpecialLwHit_Coll, ftEb_SpecialAirLwHit_Coll
        .globl  ftEb_SpecialLw_80139080, ftEb_SpecialLw_801390E0, ftEb_SpecialLw_80139140
        .text
        .set    BASE, 0x801389CC
        .set    ZERO, -0x7000
        .set    ONE, -0x6FFC
        .set    LARGE, -0x6FF8
        .set    LARGE_SPREAD, -0x6FF4
        .set    PI, -0x6FF0
        .set    THREE, -0x6FE8
        .set    SIGNED_BIAS, -0x6FE0
        .include "sub24d_guest.inc"

        .macro  fresh blend=1
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        .if     \blend
        lfs     %f3, ZERO(%r2)
        .endif
        bl      Fighter_ChangeMotionState
        .endm

        .macro  enter_lw air, size
        enter   \size
        stw     %r31, \size - 4(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        .if     \air
        lwz     %r5, 0x2D4(%r4)
        lfs     %f0, 0x80(%r4)
        lfs     %f1, 0x4C(%r5)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0x80(%r4)
        .endif
        lfs     %f3, ZERO(%r2)
        stfs    %f3, 0x84(%r4)
        .if     \air
        li      %r4, 371
        .else
        li      %r4, 369
        .endif
        fresh   0
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        lwz     %r4, 0x2C(%r31)
        li      %r0, 0
        stw     %r0, 0x2204(%r4)
        stw     %r0, 0x2340(%r4)
        lwz     %r31, \size - 4(%r1)
        leave   \size
        .endm

        # the region of the block at r5 with the counter callback, then the
        # counter mode (fighter at r31, gobj at r30)
        .macro  region
        mr      %r3, %r30
        addi    %r4, %r5, 0x64
        lis     %r5, 0x8013
        ori     %r5, %r5, 0x9140
        bl      ftColl_8007B1B8
        lbz     %r0, 0x221B(%r31)
        ori     %r0, %r0, 0x40
        stb     %r0, 0x221B(%r31)
        .endm

        .macro  wait_anim last
        enter   48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2204(%r31)
        cmplwi  %r0, 1
        bne     1f
        li      %r0, 2
        stw     %r0, 0x2204(%r31)
        lwz     %r5, 0x2D4(%r31)
        region
        lwz     %r5, 0x2D4(%r31)
        lfs     %f0, 0x60(%r5)
        stfs    %f0, 0x19B4(%r31)
        lfs     %f0, 0x60(%r5)
        stfs    %f0, 0x19B8(%r31)
        b       2f
1:
        lwz     %r0, 0x2204(%r31)
        cmplwi  %r0, 0
        bne     2f
        lbz     %r0, 0x221B(%r31)
        rlwinm  %r0, %r0, 0, 25, 31
        stb     %r0, 0x221B(%r31)
2:
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     3f
        mr      %r3, %r30
        bl      \last
3:
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        leave   48
        .endm

        .macro  coll ground, test, next
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      \test
        cmpwi   %r3, 0
        .if     \ground
        bne     1f
        .else
        beq     1f
        .endif
        mr      %r3, %r31
        bl      \next
1:
        lwz     %r31, 20(%r1)
        leave   24
        .endm

        .macro  situation air
        mr      %r3, %r31
        .if     \air
        bl      ftCommon_8007D5D4
        .else
        bl      ftCommon_8007D7FC
        .endif
        .endm

        # Fighter_ChangeMotionState(r30, r4 as set, \hi:\lo, 0, frame, 1.0, 0.0)
        .macro  keep_frame hi, lo
        mr      %r3, %r30
        lis     %r5, \hi
        ori     %r5, %r5, \lo
        li      %r6, 0
        lfs     %f1, 0x894(%r31)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        bl      Fighter_ChangeMotionState
        .endm

        .macro  wait_switch air, state
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        situation \air
        li      %r4, \state
        keep_frame 0x0C4C, 0x508C
        lwz     %r0, 0x2204(%r31)
        cmplwi  %r0, 2
        bne     1f
        lwz     %r5, 0x2D4(%r31)
        region
1:
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        leave   40
        .endm

        .macro  attack_switch air, state
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        situation \air
        li      %r4, \state
        keep_frame 0x0C4C, 0x508E
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        leave   24
        .endm

        .macro  hit_anim last
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        ble     3f
        bl      ftLib_GetKind
        cmpwi   %r3, 26
        bne     3f
        addi    %r29, %r31, 0x914
1:
        lwz     %r0, 0(%r29)
        cmplwi  %r0, 1
        bne     2f
        mr      %r3, %r29
        lwz     %r4, 0x2340(%r31)
        mr      %r5, %r30
        bl      ftColl_8007ABD0
2:
        addi    %r29, %r29, 0x138
        addi    %r0, %r31, 0xE34
        cmplw   %r29, %r0
        blt     1b
3:
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     4f
        mr      %r3, %r30
        bl      \last
4:
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        leave   40
        .endm

        .macro  one_call target
        enter   8
        bl      \target
        leave   8
        .endm

        # r5 = the joint of the part of index r3 (fighter at r31)
        .macro  joint
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r5, %r4, %r0
        .endm

start:
ftEb_SpecialLw_Enter:
        enter_lw 0, 32
        pad_to  0x80138A30
ftEb_SpecialAirLw_Enter:
        enter_lw 1, 40
        pad_to  0x80138AA8
ftEb_SpecialLw_Anim:
        wait_anim ft_8008A2BC
        pad_to  0x80138B64
ftEb_SpecialAirLw_Anim:
        wait_anim ftCo_Fall_Enter
        pad_to  0x80138C20
ftEb_SpecialLw_IASA:
        blr
ftEb_SpecialAirLw_IASA:
        blr
ftEb_SpecialLw_Phys:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ft_80084F3C
        mr      %r3, %r31
        bl      ftColl_8007AEE0
        lwz     %r31, 20(%r1)
        leave   24
        pad_to  0x80138C5C
ftEb_SpecialAirLw_Phys:
        enter   48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        mr      %r3, %r31
        lfs     %f1, 0x54(%r4)
        lfs     %f2, 0x58(%r4)
        bl      ftCommon_Fall
        lwz     %r4, 0x2D4(%r31)
        mr      %r3, %r31
        lfs     %f1, 0x50(%r4)
        bl      ftCommon_CalcSelfAccel_Deaccel
        mr      %r3, %r30
        bl      ftColl_8007AEE0
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        leave   48
        pad_to  0x80138CC0
ftEb_SpecialLw_Coll:
        coll    1, ft_800827A0, ftEb_SpecialLw_80138D38
        pad_to  0x80138CFC
ftEb_SpecialAirLw_Coll:
        coll    0, ft_80081D0C, ftEb_SpecialLw_80138DD0
        pad_to  0x80138D38
ftEb_SpecialLw_80138D38:
        wait_switch 1, 371
        pad_to  0x80138DD0
ftEb_SpecialLw_80138DD0:
        wait_switch 0, 369
        pad_to  0x80138E68
ftEb_SpecialLwHit_Anim:
        hit_anim ft_8008A2BC
        pad_to  0x80138F14
ftEb_SpecialAirLwHit_Anim:
        hit_anim ftCo_Fall_Enter
        pad_to  0x80138FC0
ftEb_SpecialLwHit_IASA:
        blr
ftEb_SpecialAirLwHit_IASA:
        blr
ftEb_SpecialLwHit_Phys:
        one_call ft_80084F3C
        pad_to  0x80138FE8
ftEb_SpecialAirLwHit_Phys:
        one_call ft_80084EEC
        pad_to  0x80139008
ftEb_SpecialLwHit_Coll:
        coll    1, ft_80082708, ftEb_SpecialLw_80139080
        pad_to  0x80139044
ftEb_SpecialAirLwHit_Coll:
        coll    0, ft_80081D0C, ftEb_SpecialLw_801390E0
        pad_to  0x80139080
ftEb_SpecialLw_80139080:
        attack_switch 1, 372
        pad_to  0x801390E0
ftEb_SpecialLw_801390E0:
        attack_switch 0, 370
        pad_to  0x80139140
ftEb_SpecialLw_80139140:
        enter   64
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, 0x19AC(%r31)
        stfs    %f0, 0x2C(%r31)
        lwz     %r0, 0x19A4(%r31)
        cmpwi   %r0, 0
        ble     1f
        xoris   %r0, %r0, 0x8000
        lis     %r3, 0x4330
        stw     %r0, 52(%r1)
        stw     %r3, 48(%r1)
        lfd     %f1, 48(%r1)
        lfd     %f0, SIGNED_BIAS(%r2)
        fsubs   %f1, %f1, %f0
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, 0x5C(%r4)
        fmuls   %f0, %f1, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 40(%r1)
        lwz     %r0, 44(%r1)
        stw     %r0, 0x2340(%r31)
1:
        mr      %r3, %r31
        li      %r4, 4
        bl      ftParts_GetBoneIndex
        joint
        mr      %r3, %r5
        li      %r4, 0
        addi    %r5, %r1, 0x10
        bl      lb_8000B1CC
        addi    %r3, %r1, 0x10
        li      %r4, 120
        lfs     %f1, LARGE(%r2)
        lfs     %f2, LARGE_SPREAD(%r2)
        lfd     %f0, PI(%r2)
        lfd     %f3, THREE(%r2)
        fdiv    %f3, %f0, %f3
        frsp    %f3, %f3
        bl      lb_800119DC
        lwz     %r0, 0xE0(%r31)
        mr      %r3, %r30
        li      %r4, 370
        cmplwi  %r0, 0
        beq     2f
        li      %r4, 372
2:
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        bl      Fighter_ChangeMotionState
        lwz     %r31, 0x2C(%r30)
        lbz     %r0, 0x2219(%r31)
        andi.   %r0, %r0, 0x80
        bne     5f
        mr      %r3, %r30
        bl      ftLib_GetKind
        cmpwi   %r3, 26
        bne     3f
        mr      %r3, %r31
        li      %r4, 35
        bl      ftParts_GetBoneIndex
        joint
        li      %r3, 1296
        mr      %r4, %r30
        addi    %r6, %r31, 0x2C
        crclr   6
        bl      efSync_Spawn
        b       4f
3:
        cmpwi   %r3, 18
        bne     4f
        mr      %r3, %r31
        li      %r4, 35
        bl      ftParts_GetBoneIndex
        joint
        li      %r3, 1265
        mr      %r4, %r30
        addi    %r6, %r31, 0x2C
        crclr   6
        bl      efSync_Spawn
4:
        lbz     %r0, 0x2219(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2219(%r31)
5:
        li      %r0, 0
        stw     %r0, 0x21D4(%r31)
        stw     %r0, 0x21D8(%r31)
        stw     %r0, 0x21BC(%r31)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        leave   64
        pad_to  0x801392DC
