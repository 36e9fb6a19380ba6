# The Selvune stage's set-up, load callback, main object's on-init and the
# reflection camera's render callback at their guest addresses, written from
# their steps; callees are host stand-ins. The constants 0.0, 1.0, -27.0,
# 0.49, -0.49 and 0.5 lie in the small-data area at r2 - 0x2400.
        .globl  grSelvune_801CBB88, grSelvune_OnLoad, grSelvune_801CBE64, grSelvune_801CCEA0
        .text
        .set    BASE, 0x801CBB88
        .set    SDA, 0x804DB6A0
        .include "item_kind_guest.inc"
        .set    K_ZERO, -0x2400
        .set    K_ONE, -0x23FC
        .set    K_M27, -0x23F8
        .set    K_049, -0x23F4
        .set    K_M049, -0x23F0
        .set    K_HALF, -0x23EC
start:

        at      0x801CBB88
grSelvune_801CBB88:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      Ground_GetYakumonoParam
        stw     %r3, yakumono_param-SDA(%r13)
        lis     %r3, 0x8049E754@ha
        addi    %r3, %r3, 0x8049E754@l
        lbz     %r0, 0(%r3)
        li      %r4, 0
        rlwimi  %r0, %r4, 3, 28, 28
        stb     %r0, 0(%r3)
        lbz     %r0, 0(%r3)
        li      %r4, 1
        rlwimi  %r0, %r4, 2, 29, 29
        stb     %r0, 0(%r3)
        li      %r3, 0
        bl      grSelvune_801CBCE8
        li      %r3, 1
        bl      grSelvune_801CBCE8
        li      %r3, 3
        bl      grSelvune_801CBCE8
        li      %r4, 3
        li      %r5, 0
        lfs     %f1, K_ZERO(%r2)
        lfs     %f2, K_ONE(%r2)
        bl      grAnime_801C8780
        bl      Ground_801C39C0
        bl      Ground_801C3BB4
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        at      0x801CBC0C
grSelvune_OnLoad:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        lis     %r3, 0x804D782C@ha
        lwz     %r3, 0x804D782C@l(%r3)
        lwz     %r31, 12(%r3)
1:      cmplwi  %r31, 0
        beq     9f
        lhz     %r0, 0(%r31)
        cmplwi  %r0, 12
        beq     2f
        lwz     %r31, 8(%r31)
        b       1b
2:      lwz     %r31, 0x28(%r31)
3:      cmplwi  %r31, 0
        beq     9f
        mr      %r3, %r31
        li      %r4, 7
        li      %r5, 0
        ori     %r5, %r5, 0xFFFF
        lis     %r6, TUL_AObjSetFlags@ha
        addi    %r6, %r6, TUL_AObjSetFlags@l
        li      %r7, 3
        lis     %r8, 0x2000
        crclr   6
        bl      TUL_ForeachAnim
        lwz     %r31, 0x0C(%r31)
        b       3b
9:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        .macro  platform joint, side, anchor, height
        mr      %r3, %r31
        li      %r4, \joint
        bl      Ground_801C3FA4
        li      %r4, 0
        addi    %r5, %r1, 0x38
        bl      lb_8000B1CC
        addi    %r3, %r1, 0x38
        li      %r4, \side
        lwz     %r5, \anchor(%r30)
        lfs     %f1, \height(%r28)
        bl      grSelvune_801CCBDC
        lwz     %r26, 0x2C(%r3)
        lfs     %f0, 0x0C(%r28)
        stfs    %f0, 0xDC(%r26)
        lbz     %r0, 0x10(%r26)
        ori     %r0, %r0, 0x10
        stb     %r0, 0x10(%r26)
        lwz     %r0, 0xC8(%r30)
        stw     %r0, 0x18(%r26)
        .endm

        .macro  scaled off
        bl      Ground_801C0498
        lfs     %f0, \off(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \off(%r1)
        .endm

        at      0x801CBE64
grSelvune_801CBE64:
        stwu    %r1, -112(%r1)
        mflr    %r0
        stw     %r0, 116(%r1)
        stmw    %r26, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r28, yakumono_param-SDA(%r13)
        mr      %r3, %r29
        lwz     %r4, 0x14(%r30)
        bl      Ground_InitMapColl
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        lbz     %r0, 0x11(%r30)
        li      %r3, 1
        rlwimi  %r0, %r3, 5, 24, 26
        stb     %r0, 0x11(%r30)
        lbz     %r0, 0x10(%r30)
        ori     %r0, %r0, 0x04
        stb     %r0, 0x10(%r30)
        mr      %r3, %r31
        li      %r4, 1
        bl      Ground_801C3FA4
        stw     %r3, 0xD0(%r30)
        mr      %r3, %r31
        li      %r4, 2
        bl      Ground_801C3FA4
        stw     %r3, 0xD4(%r30)
        bl      grSelvune_801CCD98
        stw     %r3, 0xC8(%r30)
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0x30(%r4)
        mr      %r3, %r31
        bl      grSelvune_801CD090
        mr.     %r27, %r3
        beq     1f
        li      %r0, 0
        stw     %r0, 0x10(%r27)
        stw     %r0, 0x40(%r27)
        stw     %r0, 0x44(%r27)
        lwz     %r0, 0x4C(%r27)
        rlwinm  %r0, %r0, 0, 0, 22
        ori     %r0, %r0, 0x103
        stw     %r0, 0x4C(%r27)
        b       2f
1:      lis     %r3, 0x803E0EC0@ha
        addi    %r3, %r3, 0x803E0EC0@l
        lis     %r4, 0x803E0EB4@ha
        addi    %r4, %r4, 0x803E0EB4@l
        li      %r5, 387
        crclr   6
        bl      OSReport
2:      stw     %r27, 0xC4(%r30)
        lis     %r3, grSelvune_801CD220@ha
        addi    %r0, %r3, grSelvune_801CD220@l
        stw     %r0, 0x1C(%r31)
        mr      %r3, %r31
        bl      grSelvune_801CCB18
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x54(%r1)
        stfs    %f0, 0x58(%r1)
        stfs    %f0, 0x5C(%r1)
        li      %r3, 30004
        li      %r4, 30
        addi    %r5, %r1, 0x54
        bl      grLib_801C96F8
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x48(%r1)
        lfs     %f0, K_ONE(%r2)
        stfs    %f0, 0x4C(%r1)
        lfs     %f0, K_M27(%r2)
        stfs    %f0, 0x50(%r1)
        scaled  0x48
        scaled  0x4C
        scaled  0x50
        li      %r3, 30006
        li      %r4, 30
        addi    %r5, %r1, 0x48
        bl      grLib_801C96F8
        li      %r3, 2
        bl      grSelvune_801CBCE8
        stw     %r3, 0xCC(%r30)
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xC8(%r30)
        stw     %r0, 0x18(%r4)
        platform 4, 0, 0xD0, 0x00
        platform 6, 1, 0xD4, 0x08
        lwz     %r0, 116(%r1)
        mtlr    %r0
        lmw     %r26, 16(%r1)
        addi    %r1, %r1, 112
        blr

        .macro  copy get, set
        mr      %r3, %r28
        bl      \get
        frsp    %f1, %f1
        mr      %r3, %r29
        bl      \set
        .endm

        .macro  mirror get, set
        mr      %r3, %r28
        addi    %r4, %r1, 0x28
        bl      \get
        lfs     %f0, 0x2C(%r1)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r1)
        mr      %r3, %r29
        addi    %r4, %r1, 0x28
        bl      \set
        .endm

# the 64-bit link mask: its high word is cleared by the first store only
        .macro  links mask, pass, high
        li      %r3, \mask
        .ifnb   \high
        li      %r0, 0
        stw     %r0, 0x20(%r31)
        .endif
        stw     %r3, 0x24(%r31)
        mr      %r3, %r31
        li      %r4, \pass
        bl      TUL_GObj_80390ED0
        .endm

        at      0x801CCEA0
grSelvune_801CCEA0:
        stwu    %r1, -128(%r1)
        mflr    %r0
        stw     %r0, 132(%r1)
        stmw    %r28, 112(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0x30(%r30)
        cmplwi  %r0, 0
        beq     9f
        lwz     %r29, 0x28(%r31)
        bl      ftDrawCommon_80081140
        bl      Camera_80030A50
        bl      Camera_8002A4AC
        bl      Camera_80030A50
        cmplwi  %r3, 0
        beq     3f
        lwz     %r28, 0x28(%r3)
        cmplwi  %r28, 0
        beq     3f
        copy    TUL_CObjGetNear, TUL_CObjSetNear
        copy    TUL_CObjGetFar, TUL_CObjSetFar
        copy    TUL_CObjGetFov, TUL_CObjSetFov
        copy    TUL_CObjGetAspect, TUL_CObjSetAspect
        mirror  TUL_CObjGetEyePosition, TUL_CObjSetEyePosition
        mirror  TUL_CObjGetInterest, TUL_CObjSetInterest
3:      mr      %r3, %r29
        bl      TUL_CObjSetCurrent
        cmpwi   %r3, 0
        beq     4f
        li      %r3, 255
        li      %r4, 0
        li      %r5, 255
        li      %r6, 1
        bl      TUL_SetEraseColor
        mr      %r3, %r29
        li      %r4, 1
        li      %r5, 0
        li      %r6, 0
        bl      TUL_CObjEraseScreen
        li      %r3, 0
        bl      TUL_LObjDeleteCurrentAll
        li      %r3, 0
        bl      Camera_800310A0
        li      %r3, 1
        bl      Camera_80031074
        links   37, 3, high
        li      %r3, 0
        bl      Camera_80031074
        links   112, 7
        li      %r3, 0
        bl      TUL_FogSet
        links   128, 7
        bl      TUL_CObjEndCurrent
4:      lwz     %r3, 0x30(%r30)
        li      %r4, 0
        li      %r5, 0
        li      %r6, 1
        bl      lb_800122C8
        addi    %r3, %r1, 0x34
        lfs     %f1, 0x40(%r29)
        lfs     %f2, 0x44(%r29)
        lfs     %f3, K_049(%r2)
        lfs     %f4, K_M049(%r2)
        lfs     %f5, K_HALF(%r2)
        lfs     %f6, K_HALF(%r2)
        bl      MTXLightPerspective
        mr      %r3, %r29
        bl      TUL_CObjGetViewingMtxPtr
        mr      %r4, %r3
        addi    %r3, %r1, 0x34
        mr      %r5, %r30
        bl      PSMTXConcat
        bl      ftDrawCommon_80081118
9:      lwz     %r0, 132(%r1)
        mtlr    %r0
        lmw     %r28, 112(%r1)
        addi    %r1, %r1, 128
        blr
        at      0x801CD090
