# The egg that the copier's egg move lays around its victim, at its guest
# addresses, written from their steps: the scale-in callback, the egg state's
# callbacks, the situation callbacks, the on-hit and the exit callbacks;
# callees are host stand-ins.
        .globl  fn_8010AA64, ftCo_PuvelUmvariEgg_Anim, ftCo_PuvelUmvariEgg_IASA
        .globl  ftCo_PuvelUmvariEgg_Phys, ftCo_PuvelUmvariEgg_Coll, fn_8010B124, fn_8010B148
        .globl  fn_8010B16C, fn_8010B1D4, ftPv_SpecialNUv_8010AC78
        .text
        .set    BASE, 0x8010AA64
        .set    K0, -0x7000
        .set    K1, -0x6FFC
        .include "sub24d_guest.inc"

        .macro  check_joint j, line
        cmplwi  \j, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3DE8
        li      %r4, \line
        addi    %r5, %r3, 8
        bl      __assert
1:
        .endm

        # the joint in \j takes the scale at r1+\v
        .macro  set_scale j, v
        check_joint \j, 760
      lwz     %r3, \v(%r1)
        lwz     %r4, \v + 4(%r1)
        lwz     %r5, \v + 8(%r1)
        stw     %r3, 0x2C(\j)
        stw     %r4, 0x30(\j)
        stw     %r5, 0x34(\j)
        cmplwi  \j, 0
        beq     2f
        lwz     %r6, 0x14(\j)
        rlwinm. %r0, %r6, 0, 6, 6
        bne     2f
        rlwinm. %r0, %r6, 0, 8, 8
        bne     3f
        rlwinm. %r0, %r6, 0, 25, 25
        bne     2f
3:      mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
2:
        .endm

        # r1+\v's three singles times the record's three at \at
        .macro  times v, at
        lfs     %f0, \v(%r1)
        lfs     %f1, \at(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \v(%r1)
        lfs     %f0, \v + 4(%r1)
        lfs     %f1, \at + 4(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \v + 4(%r1)
        lfs     %f0, \v + 8(%r1)
        lfs     %f1, \at + 8(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \v + 8(%r1)
        .endm

start:
fn_8010AA64:
        enter   56
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lfs     %f1, 0x2354(%r31)
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     10f
        mr      %r3, %r30
        bl      Fighter_UpdateModelScale
        li      %r0, 0
        stw     %r0, 0x21BC(%r31)
        b       90f
10:     lfs     %f0, K1(%r2)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0x2354(%r31)
        lfs     %f2, 0x2350(%r31)
        lfs     %f1, 0x2354(%r31)
        fsubs   %f3, %f2, %f1
        lfs     %f2, 0x2350(%r31)
        fdivs   %f3, %f3, %f2
        lfs     %f4, 0x234C(%r31)
        fmuls   %f3, %f3, %f4
        lfs     %f0, K1(%r2)
        lfs     %f4, 0x234C(%r31)
        fsubs   %f0, %f0, %f4
        fadds   %f0, %f0, %f3
        stfs    %f0, 0x28(%r1)
        stfs    %f0, 0x24(%r1)
        stfs    %f0, 0x20(%r1)
        lwz     %r3, 0x20(%r1)
        lwz     %r4, 0x24(%r1)
        lwz     %r5, 0x28(%r1)
        stw     %r3, 0x14(%r1)
        stw     %r4, 0x18(%r1)
        stw     %r5, 0x1C(%r1)
        times   0x20, 0x2358
        set_scale %r29, 0x20
        times   0x14, 0x2364
        lwz     %r29, 0x20A0(%r31)
        set_scale %r29, 0x14
90:     lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        leave   56

        .macro  copy3 from, fromreg, to, toreg
        lwz     %r3, \from(\fromreg)
        lwz     %r4, \from + 4(\fromreg)
        lwz     %r5, \from + 8(\fromreg)
        stw     %r3, \to(\toreg)
        stw     %r4, \to + 4(\toreg)
        stw     %r5, \to + 8(\toreg)
        .endm

        pad_to  0x8010AC78
ftPv_SpecialNUv_8010AC78:
        enter   120
        stw     %r31, 116(%r1)
        stw     %r30, 112(%r1)
        stw     %r29, 108(%r1)
        stw     %r28, 104(%r1)
        stw     %r27, 100(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r28, 0x28(%r3)
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        bne     20f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
20:     mr      %r3, %r30
        li      %r4, 332
        li      %r5, 0x40
        lfs     %f1, K0(%r2)
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        mr      %r6, %r29
        bl      Fighter_ChangeMotionState
        lis     %r3, 0x8011
        addi    %r3, %r3, -0x4E2C
        stw     %r3, 0x21DC(%r31)
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        lbz     %r0, 0x221E(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x221E(%r31)
        lfs     %f0, 0x1CC(%r31)
        stfs    %f0, 0x5C(%r1)
        stfs    %f0, 0x58(%r1)
        stfs    %f0, 0x54(%r1)
        mr      %r3, %r29
        bl      ftPv_SpecialNUv_801093A0
        mr      %r4, %r3
        mr      %r3, %r31
        bl      ftCommon_SetAccessory
        lwz     %r27, 0x20A0(%r31)
        set_scale %r27, 0x54
        mr      %r3, %r31
        li      %r4, 1
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r4, %r4, %r0
        lwz     %r3, 0x20A0(%r31)
        cmplwi  %r3, 0
        beq     21f
        lwz     %r3, 0x10(%r3)
21:     bl      lb_8000C2F8
        copy3   0x54, %r1, 0x2364, %r31
        mr      %r3, %r30
        li      %r4, 2
        bl      ftColl_8007B0C0
        mr      %r3, %r31
        li      %r4, 1
        bl      ftParts_GetBoneIndex
        stw     %r3, 0x2C(%r1)
        li      %r0, 1
        stw     %r0, 0x30(%r1)
        li      %r0, 0
        stw     %r0, 0x34(%r1)
        copy3   0x1D0, %r31, 0x38, %r1
        copy3   0x1DC, %r31, 0x44, %r1
        lfs     %f0, 0x1E8(%r31)
        stfs    %f0, 0x50(%r1)
        mr      %r3, %r31
        addi    %r4, %r31, 0x11A0
        addi    %r5, %r1, 0x2C
        bl      ftColl_HurtboxInit
        mr      %r3, %r29
        addi    %r4, %r31, 0x80
        bl      ftPv_SpecialNUv_80109260
        mr      %r3, %r29
        bl      ftPv_SpecialNUv_80109290
        stfs    %f1, 0x2C(%r31)
        mr      %r3, %r29
        bl      ftPv_SpecialNUv_8010929C
        stfs    %f1, 0x182C(%r31)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x2348(%r31)
        stw     %r29, 0x2340(%r31)
        lis     %r3, 0x8011
        addi    %r3, %r3, -0x4E94
        stw     %r3, 0x21F0(%r31)
        mr      %r3, %r31
        li      %r4, 1
        bl      ftCommon_8007EFC0
        mr      %r3, %r29
        bl      ftPv_SpecialNUv_801092BC
        stfs    %f1, 0x2350(%r31)
        lfs     %f0, 0x2350(%r31)
        stfs    %f0, 0x2354(%r31)
        mr      %r3, %r29
        bl      ftPv_SpecialNUv_801092AC
        stfs    %f1, 0x234C(%r31)
        mr      %r3, %r29
        bl      ftPv_SpecialNUv_801092CC
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_InitGrab
        check_joint %r28, 823
        copy3   0x2C, %r28, 0x2358, %r31
        lis     %r3, 0x8011
        addi    %r3, %r3, -0x559C
        stw     %r3, 0x21BC(%r31)
        lwz     %r31, 116(%r1)
        lwz     %r30, 112(%r1)
        lwz     %r29, 108(%r1)
        lwz     %r28, 104(%r1)
        lwz     %r27, 100(%r1)
        leave   120

        pad_to  0x8010AF54
ftCo_PuvelUmvariEgg_Anim:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ftPv_SpecialNUv_801092DC
        lfs     %f0, 0x1A4C(%r31)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x1A4C(%r31)
        bl      ftPv_SpecialNUv_801092F4
        mr      %r3, %r31
        bl      ftCommon_GrabMash
        stw     %r3, 0x2344(%r31)
        lfs     %f1, 0x1A4C(%r31)
        lfs     %f2, K0(%r2)
        fcmpo   %cr0, %f1, %f2
        cror    2, 0, 2
        beq     4f
        lfs     %f1, 0x2348(%r31)
        fcmpu   %cr0, %f1, %f2
        beq     2f
        lfs     %f0, K1(%r2)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0x2348(%r31)
        fcmpo   %cr0, %f1, %f2
        cror    2, 0, 2
        bne     2f
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 0
        bne     2f
        mr      %r3, %r30
        lfs     %f1, K1(%r2)
        bl      ftAnim_SetAnimRate
        lfs     %f2, K0(%r2)
        stfs    %f2, 0x2348(%r31)
2:      lfs     %f1, 0x2348(%r31)
        fcmpo   %cr0, %f1, %f2
        cror    2, 0, 2
        bne     9f
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 0
        beq     9f
        mr      %r3, %r30
        bl      ftPv_SpecialNUv_8010930C
        stfs    %f1, 0x2348(%r31)
        bl      ftPv_SpecialNUv_80109324
        mr      %r3, %r30
        bl      ftAnim_SetAnimRate
        b       9f
4:      mr      %r3, %r31
        lis     %r4, 4
        ori     %r4, %r4, 0x4618
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      ft_PlaySFX
        lwz     %r7, 0x5E8(%r31)
        lwz     %r7, 0(%r7)
        mr      %r3, %r30
        addi    %r4, %r31, 0x60C
        li      %r5, 4
        li      %r6, 1231
        addi    %r8, %r31, 0x1CC
        crclr   6
        bl      efAsync_Spawn
        addi    %r3, %r31, 0x80
        bl      ftPv_SpecialNUv_80109354
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        bl      ftPv_SpecialNUv_8010933C
        mr      %r4, %r3
        mr      %r3, %r30
        bl      ftColl_8007B760
        mr      %r3, %r30
        bl      ftCo_Fall_Enter_UmvariEgg_Puvel
9:      lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        leave   40

        pad_to  0x8010B0A0
ftCo_PuvelUmvariEgg_IASA:
        blr
ftCo_PuvelUmvariEgg_Phys:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 0
        beq     1f
        bl      ft_80084DB0
        b       2f
1:      bl      ft_80084F3C
2:      leave   8
        pad_to  0x8010B0DC
ftCo_PuvelUmvariEgg_Coll:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 0
        beq     1f
        lis     %r4, 0x8011
        addi    %r4, %r4, -0x4EDC
        bl      ft_80082C74
        b       2f
1:      lis     %r4, 0x8011
        addi    %r4, %r4, -0x4EB8
        bl      ft_8008403C
2:      leave   8
        pad_to  0x8010B124
fn_8010B124:
        enter   8
        lwz     %r3, 0x2C(%r3)
        bl      ftCommon_8007D7FC
        leave   8
        pad_to  0x8010B148
fn_8010B148:
        enter   8
        lwz     %r3, 0x2C(%r3)
        bl      ftCommon_8007D5D4
        leave   8
        pad_to  0x8010B16C
fn_8010B16C:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      ftPv_SpecialNUv_80109380
        lfs     %f0, 0x1838(%r31)
        lfs     %f2, 0x1A4C(%r31)
        fnmsubs %f0, %f0, %f1, %f2
        stfs    %f0, 0x1A4C(%r31)
        lwz     %r0, 0x18CC(%r31)
        cmplwi  %r0, 3
        bne     1f
        lwz     %r3, 0x18D0(%r31)
        bl      ftCo_800C0C88
        cmpwi   %r3, 0
        beq     1f
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x1A4C(%r31)
1:      li      %r0, 4
        stw     %r0, 0x1828(%r31)
        lwz     %r31, 20(%r1)
        leave   24
        pad_to  0x8010B1D4
fn_8010B1D4:
        enter   8
        bl      Fighter_UpdateModelScale
        leave   8
