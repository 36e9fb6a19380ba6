# The copier's copied electric projectile at its guest addresses, written
# from its steps: the two entries, the ground and air animation callbacks
# with their shots, the empty interrupts, the physics and the switches;
# callees are host stand-ins.
        .globl  ftPv_SpecialNZv_800F9FD4, ftPv_SpecialNZv_800FA064, ftPv_ZvSpecialN_Anim
        .globl  ftPv_ZvSpecialAirN_Anim, ftPv_ZvSpecialN_IASA, ftPv_ZvSpecialAirN_IASA
        .globl  ftPv_ZvSpecialN_Phys, ftPv_ZvSpecialAirN_Phys, ftPv_ZvSpecialN_Coll, ftPv_ZvSpecialAirN_Coll
        .text
        .set    BASE, 0x800F9FD4
        .set    KZ, -0x65F8
        .set    KFALL, -0x65F4
        .set    K0, -0x65F0
        .set    K1, -0x65EC
        .include "sub24d_guest.inc"

        # Fighter_ChangeMotionState(GObj r31, r4, \flags, \frame, 1.0, 0.0, 0)
        .macro  change flags_hi, flags_lo, kept
        mr      %r3, %r31
        lis     %r5, \flags_hi
        ori     %r5, %r5, \flags_lo
        .if     \kept
        lfs     %f1, 0x894(%r30)
        .else
        lfs     %f1, K0(%r2)
        .endif
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        # r4 = \usual, or \other when the copied kind is 23
        .macro  pick usual, other
        lwz     %r0, 0x2238(%r30)
        cmpwi   %r0, 23
        bne     1f
        li      %r4, \other
        b       2f
1:      li      %r4, \usual
2:
        .endm

        .macro  entry usual, other
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        pick    \usual, \other
        change  0, 0, 0
        li      %r0, 0
        stw     %r0, 0x220C(%r30)
        stw     %r0, 0x2208(%r30)
        stw     %r0, 0x2204(%r30)
        stw     %r0, 0x2200(%r30)
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        leave   32
        .endm

        # the start point from \fx, \fy of attr (r3 on the ground, r30 in
        # the air) and \z, the spawn of item \item, the sound \hi:\lo
        .macro  shot attr, fx, fy, item, hi, lo, gobj, fp, air
        lfs     %f1, \fx(\attr)
        lfs     %f0, 0x2C(\fp)
        lfs     %f2, 0x38(\fp)
        fmuls   %f0, %f1, %f0
        lfs     %f1, 0xB0(\fp)
        fmadds  %f0, %f2, %f0, %f1
        stfs    %f0, 0x14(%r1)
        lfs     %f1, \fy(\attr)
        lfs     %f0, 0x38(\fp)
        lfs     %f2, 0xB4(\fp)
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 0x18(%r1)
        .if     \air
        lfs     %f0, KZ(%r2)
        .else
        lfs     %f0, K0(%r2)
        .endif
        stfs    %f0, 0x1C(%r1)
        lwz     %r5, \item(\attr)
        mr      %r3, \gobj
        addi    %r4, %r1, 0x14
        lfs     %f1, 0x2C(\fp)
        bl      itZorvikThunderJolt_Spawn
        mr      %r3, \fp
        lis     %r4, \hi
        addi    %r4, %r4, \lo
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        .endm

start:
ftPv_SpecialNZv_800F9FD4:
        entry   429, 526
        pad_to  0x800FA064
ftPv_SpecialNZv_800FA064:
        entry   430, 527
        pad_to  0x800FA0F4

ftPv_ZvSpecialN_Anim:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x2D4(%r31)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 1
        bne     9f
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 0
        bne     9f
        li      %r0, 1
        stw     %r0, 0x2204(%r31)
        lwz     %r0, 0x2238(%r31)
        cmpwi   %r0, 23
        beq     23f
        bge     9f
        cmpwi   %r0, 12
        beq     12f
        b       9f
12:     shot    %r3, 0x1C0, 0x1C4, 0x1D4, 4, -0x5634, %r30, %r31, 0
        b       9f
23:     shot    %r3, 0x1DC, 0x1E0, 0x1F0, 4, -0x7D4D, %r30, %r31, 0
9:      mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     8f
        mr      %r3, %r30
        bl      ft_8008A2BC
8:      lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        leave   40
        pad_to  0x800FA254

ftPv_ZvSpecialAirN_Anim:
        enter   56
        stfd    %f31, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r0, 0x2200(%r31)
        cmplwi  %r0, 1
        bne     .Lkept
        # 0x800FA288
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 0
        bne     .Lkept
        # 0x800FA29C
        li      %r0, 1
        stw     %r0, 0x2204(%r31)
        lwz     %r0, 0x2238(%r31)
        cmpwi   %r0, 23
        beq     23f
        bge     .Lkept
        cmpwi   %r0, 12
        beq     12f
        b       .Lkept
12:     shot    %r30, 0x1C8, 0x1CC, 0x1D4, 4, -0x5634, %r29, %r31, 1
        b       .Lkept
23:     shot    %r30, 0x1E4, 0x1E8, 0x1F0, 4, -0x7D4D, %r29, %r31, 1
.Lkept: # 0x800FA38C
        lwz     %r0, 0x2238(%r31)
        cmpwi   %r0, 23
        beq     23f
        bge     .Lended
        cmpwi   %r0, 12
        beq     12f
        b       .Lended
12:     lfs     %f31, 0x1D0(%r30)
        b       .Lended
23:     lfs     %f31, 0x1EC(%r30)
.Lended: # 0x800FA3B4
        mr      %r3, %r29
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     .Lend
        # 0x800FA3C4
        lfs     %f0, KZ(%r2)
        fcmpu   %cr0, %f0, %f31
        bne     1f
        mr      %r3, %r29
        bl      ftCo_Fall_Enter
        b       .Lend
1:      mr      %r3, %r29
        li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        lfs     %f1, KFALL(%r2)
        fmr     %f2, %f31
        bl      ftCo_80096900
.Lend:  # 0x800FA3F8
        lwz     %r0, 60(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
        pad_to  0x800FA418

ftPv_ZvSpecialN_IASA:
        blr
ftPv_ZvSpecialAirN_IASA:
        blr
ftPv_ZvSpecialN_Phys:
        enter   8
        bl      ft_80084F3C
        leave   8
        pad_to  0x800FA440
ftPv_ZvSpecialAirN_Phys:
        enter   8
        bl      ft_80084DB0
        leave   8
        pad_to  0x800FA460

ftPv_ZvSpecialN_Coll:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      ft_80082708
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        bl      ftCommon_8007D5D4
        pick    430, 527
        change  0x0C4C, 0x5082, 1
9:      lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        leave   32
        pad_to  0x800FA4F0

ftPv_ZvSpecialAirN_Coll:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      ft_80081D0C
        cmpwi   %r3, 1
        bne     9f
        mr      %r3, %r30
        bl      ftCommon_8007D7FC
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x84(%r30)
        pick    429, 526
        change  0x0C4C, 0x5082, 1
9:      lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        leave   32
        pad_to  0x800FA588
