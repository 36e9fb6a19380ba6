# Quenti's neutral special at the guest addresses of its functions, written
# from their steps: the two hold points, the accessory shot, the ground loop
# with its repeat, end and shot, the air end with its two falls, and the
# throw hook. A shot without a blaster skips the blaster's fire step. The
# callees are the test's stand-ins.
        .include "ft_quenti_guest.inc"
        .text
        .globl  ftQn_SpecialN_FtGetHoldJoint, ftQn_SpecialN_ItGetHoldJoint, ftQn_SpecialN_CreateBlasterShot
        .globl  ftQn_SpecialNLoop_Anim, ftQn_SpecialAirNEnd_Anim, ftQn_Throw_Anim, ftQn_SpecialN_Enter
        .globl  ftQn_SpecialNStart_Anim, ftQn_SpecialAirNLoop_Anim
        .set    BASE, 0x800E5CB0

        # The offset (0.0, 1.2325, \z) at \off(r1).
        .macro  offset off, z
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, \off(%r1)
        lfs     %f0, K_MUZZLE_Y(%r2)
        stfs    %f0, \off+4(%r1)
        lfs     %f0, \z(%r2)
        stfs    %f0, \off+8(%r1)
        .endm

        # The hand's joint position with the offset at \off(r1) into r5.
        .macro  hand off
        mr      %r3, %r31
        li      %r4, 49
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        addi    %r4, %r1, \off
        bl      lb_8000B1CC
        .endm

        # The clean-up installed in both slots.
        .macro  clean_up
        lis     %r0, 0x800E
        ori     %r0, %r0, 0x5588
        stw     %r0, 0x21DC(%r31)
        stw     %r0, 0x21E4(%r31)
        .endm

        # The blaster's tick: mode 1, and its draw animation once asked for.
        .macro  tick
        lwz     %r3, 0x222C(%r31)
        li      %r4, 1
        bl      it_802ADDD0
        lwz     %r0, 0x220C(%r31)
        cmpwi   %r0, 1
        bne     51f
        lwz     %r3, 0x222C(%r31)
        cmpwi   %r3, 0
        beq     51f
        li      %r0, 0
        stw     %r0, 0x220C(%r31)
        bl      it_802AE538
51:
        .endm

        # A shot from the muzzle, position at \pos(r1), offset at \off(r1).
        .macro  shot pos, off
        offset  \off, K_MUZZLE_Z
        addi    %r5, %r1, \pos
        hand    \off
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, \pos+8(%r1)
        lfs     %f1, 0x10(%r30)
        lfs     %f0, 0x2C(%r31)
        lfs     %f2, K_ONE(%r2)
        fcmpu   %cr0, %f0, %f2
        beq     41f
        lfd     %f2, K_PID(%r2)
        fsub    %f1, %f2, %f1
        frsp    %f1, %f1
41:     mr      %r3, %r29
        addi    %r4, %r1, \pos
        lwz     %r5, 0x1C(%r30)
        lfs     %f2, 0x14(%r30)
        bl      it_8029C6A4
        lwz     %r3, 0x222C(%r31)
        cmpwi   %r3, 0
        beq     42f
        bl      it_802AE1D0
42:     mr      %r3, %r29
        bl      ftLib_GetKind
        lis     %r5, 0x804D
        lfs     %f0, 0x2C(%r31)
        lfs     %f2, K_MONE(%r2)
        fcmpu   %cr1, %f0, %f2
        cmpwi   %r3, 22
        bne     43f
        lwz     %r4, 0x3D88(%r5)
        bne     %cr1, 45f
        lwz     %r4, 0x3D8C(%r5)
        b       45f
43:     cmpwi   %r3, 1
        bne     44f
        lwz     %r4, 0x3D80(%r5)
        bne     %cr1, 45f
        lwz     %r4, 0x3D84(%r5)
45:     mr      %r3, %r31
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
44:
        .endm

ftQn_SpecialN_FtGetHoldJoint:
        enter   40, 30
        mr      %r30, %r4
        lwz     %r31, 0x2C(%r3)
        offset  0x14, K_MUZZLE_Z
        mr      %r5, %r30
        hand    0x14
        leave   40, 30

        .org    0x800E5D20 - BASE
ftQn_SpecialN_ItGetHoldJoint:
        enter   40, 30
        mr      %r30, %r4
        lwz     %r31, 0x2C(%r3)
        offset  0x14, K_GRIP_Z
        mr      %r5, %r30
        hand    0x14
        leave   40, 30

        .org    0x800E5F28 - BASE
ftQn_SpecialN_CreateBlasterShot:
        enter   72
        fighter
        lwz     %r0, 0x2208(%r31)
        cmpwi   %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0x2208(%r31)
        shot    0x2C, 0x1C
1:      leave   72

        .org    0x800E608C - BASE
ftQn_SpecialN_Enter:
        enter   40
        fighter
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        change  341, 0
        li      %r0, 0
        stw     %r0, 0x220C(%r31)
        stw     %r0, 0x2208(%r31)
        stw     %r0, 0x2204(%r31)
        stw     %r0, 0x2200(%r31)
        mr      %r3, %r29
        bl      ftAnim_8006EBA4
        li      %r0, 0
        stw     %r0, 0xEC(%r31)
        stw     %r0, 0x88(%r31)
        stw     %r0, 0x84(%r31)
        stw     %r0, 0x80(%r31)
        stw     %r0, 0x2340(%r31)
        mr      %r3, %r31
        li      %r4, 49
        bl      ftParts_GetBoneIndex
        mr      %r5, %r3
        mr      %r3, %r29
        addi    %r4, %r31, 0xB0
        lwz     %r6, 0x20(%r30)
        lfs     %f1, 0x2C(%r31)
        bl      it_802AE8A8
        stw     %r3, 0x222C(%r31)
        cmpwi   %r3, 0
        beq     1f
        lfs     %f1, K_SCALE(%r2)
        bl      it_8026BAE8
        clean_up
        b       2f
1:      lis     %r3, 0x803C
        addi    %r3, %r3, 0x7DE8
        crxor   6, 6, 6
        bl      OSReport
        lis     %r3, 0x803C
        addi    %r3, %r3, 0x7E08
        li      %r4, 305
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x3D90
        bl      __assert
2:      leave   40

        .org    0x800E62A4 - BASE
ftQn_SpecialNStart_Anim:
        enter   32
        fighter
        tick
        mr      %r3, %r29
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        change  342, 0x12
        clean_up
        store_word 0x21BC, 0x800E, 0x5F28
        lwz     %r3, 0x222C(%r31)
        li      %r4, 1
        bl      it_802ADDD0
1:      leave   32

        .org    0x800E6368 - BASE
ftQn_SpecialNLoop_Anim:
        enter   80
        fighter
        lwz     %r3, 0x222C(%r31)
        li      %r4, 1
        bl      it_802ADDD0
        lwz     %r0, 0x220C(%r31)
        cmpwi   %r0, 1
        bne     1f
        lwz     %r3, 0x222C(%r31)
        cmpwi   %r3, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0x220C(%r31)
        bl      it_802AE538
1:      mr      %r3, %r29
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     4f
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 1
        bne     2f
        store_word 0x21EC, 0x800E, 0x5D90
        mr      %r3, %r29
        li      %r4, 342
        lis     %r5, 0x0200
        ori     %r5, %r5, 0x12
        lfs     %f1, K_ZERO(%r2)
        lfs     %f2, K_ONE(%r2)
        lfs     %f3, K_ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        store_word 0x21BC, 0x800E, 0x5F28
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        lwz     %r3, 0x222C(%r31)
        li      %r4, 1
        bl      it_802ADDD0
        b       3f
2:      change  343, 0x12
        lwz     %r3, 0x222C(%r31)
        li      %r0, 1
        stw     %r0, 0x2204(%r31)
        li      %r4, 1
        bl      it_802ADDD0
3:      clean_up
4:      lwz     %r0, 0x2208(%r31)
        cmpwi   %r0, 0
        beq     5f
        li      %r0, 0
        stw     %r0, 0x2208(%r31)
        shot    0x34, 0x24
5:      leave   80


        .org    0x800E6740 - BASE
ftQn_SpecialAirNLoop_Anim:
        enter   88
        fighter
        tick
        mr      %r3, %r29
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     4f
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 1
        bne     2f
        store_word 0x21EC, 0x800E, 0x5D90
        mr      %r3, %r29
        li      %r4, 345
        lis     %r5, 0x0200
        ori     %r5, %r5, 0x12
        lfs     %f1, K_ZERO(%r2)
        lfs     %f2, K_ONE(%r2)
        lfs     %f3, K_ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        clean_up
        store_word 0x21BC, 0x800E, 0x5F28
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        lwz     %r3, 0x222C(%r31)
        li      %r4, 1
        bl      it_802ADDD0
        b       3f
2:      change  346, 0x12
        clean_up
        lwz     %r3, 0x222C(%r31)
        li      %r0, 1
        stw     %r0, 0x2204(%r31)
        li      %r4, 1
        bl      it_802ADDD0
3:      clean_up
4:      lwz     %r0, 0x2208(%r31)
        cmpwi   %r0, 0
        beq     5f
        li      %r0, 0
        stw     %r0, 0x2208(%r31)
        shot    0x3C, 0x2C
5:      leave   88

        .org    0x800E69BC - BASE
ftQn_SpecialAirNEnd_Anim:
        enter   48
        fighter
        lwz     %r3, 0x222C(%r31)
        lwz     %r4, 0x2204(%r31)
        bl      it_802ADDD0
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 2
        bne     1f
        mr      %r3, %r29
        li      %r4, 0
        bl      ftpickupitem_80094818
1:      lwz     %r0, 0x220C(%r31)
        cmpwi   %r0, 2
        bne     2f
        lwz     %r3, 0x222C(%r31)
        cmpwi   %r3, 0
        beq     2f
        li      %r0, 0
        stw     %r0, 0x220C(%r31)
        bl      it_802AE608
2:      mr      %r3, %r29
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     5f
        lwz     %r0, 0x222C(%r31)
        cmpwi   %r0, 0
        beq     3f
        li      %r0, 0
        stw     %r0, 0x222C(%r31)
3:      li      %r0, 0
        stw     %r0, 0x21DC(%r31)
        stw     %r0, 0x21E4(%r31)
        lfs     %f2, 0x18(%r30)
        lfs     %f0, K_ZERO(%r2)
        fcmpu   %cr0, %f2, %f0
        mr      %r3, %r29
        bne     4f
        bl      ftCo_Fall_Enter
        b       5f
4:      li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        lfs     %f1, K_ONE(%r2)
        bl      ftCo_80096900
5:      leave   48

        .org    0x800E6CDC - BASE
        # The blaster reference and both clean-up slots emptied.
        .macro  drop_all
        li      %r0, 0
        stw     %r0, 0x222C(%r31)
        stw     %r0, 0x21DC(%r31)
        stw     %r0, 0x21E4(%r31)
        .endm
ftQn_Throw_Anim:
        enter   112
        fighter
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 1
        beq     1f
        cmpwi   %r0, 22
        bne     9f
1:      mr      %r3, %r29
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     2f
        drop_all
        b       9f
2:      lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 0
        beq     10f
        cmpwi   %r0, 2
        beq     11f
        cmpwi   %r0, 1
        beq     12f
        b       9f
10:     drop_all
        mr      %r3, %r29
        li      %r4, 0
        bl      ftpickupitem_80094818
        b       9f
11:     lwz     %r0, 0x222C(%r31)
        cmpwi   %r0, 0
        beq     9f
        drop_all
        mr      %r3, %r29
        bl      ftLib_GetKind
        lis     %r4, 1
        ori     %r4, %r4, 0xAE14
        cmpwi   %r3, 1
        beq     13f
        cmpwi   %r3, 22
        bne     9f
        lis     %r4, 1
        ori     %r4, %r4, 0x8700
13:     mr      %r3, %r31
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        b       9f
12:     lwz     %r0, 0x222C(%r31)
        cmpwi   %r0, 0
        bne     14f
        mr      %r3, %r31
        li      %r4, 49
        bl      ftParts_GetBoneIndex
        mr      %r5, %r3
        mr      %r3, %r29
        addi    %r4, %r31, 0xB0
        lwz     %r6, 0x20(%r30)
        lfs     %f1, 0x2C(%r31)
        bl      it_802AE8A8
        stw     %r3, 0x222C(%r31)
        cmpwi   %r3, 0
        beq     9f
        lfs     %f0, 0x38(%r31)
        lfs     %f1, 0x19C(%r31)
        fmuls   %f0, %f0, %f1
        lfs     %f1, K_SCALE(%r2)
        fmuls   %f1, %f1, %f0
        bl      it_8026BAE8
        clean_up
        b       9f
14:     lwz     %r3, 0x222C(%r31)
        lwz     %r4, 0x2204(%r31)
        bl      it_802ADDD0
        lwz     %r0, 0x220C(%r31)
        cmpwi   %r0, 1
        bne     15f
        li      %r0, 0
        stw     %r0, 0x220C(%r31)
        lwz     %r3, 0x222C(%r31)
        bl      it_802AE538
        b       16f
15:     cmpwi   %r0, 2
        bne     16f
        li      %r0, 0
        stw     %r0, 0x220C(%r31)
        lwz     %r3, 0x222C(%r31)
        bl      it_802AE608
16:     lbz     %r0, 0x2210(%r31)
        andi.   %r3, %r0, 0x80
        beq     9f
        rlwinm  %r0, %r0, 0, 25, 31
        stb     %r0, 0x2210(%r31)
        offset  0x08, K_MUZZLE_Z
        addi    %r5, %r1, 0x50
        hand    0x08
        offset  0x18, K_GRIP_Z
        addi    %r5, %r1, 0x44
        hand    0x18
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x4C(%r1)
        stfs    %f0, 0x58(%r1)
        lfs     %f1, 0x54(%r1)
        lfs     %f0, 0x48(%r1)
        fsubs   %f1, %f1, %f0
        lfs     %f2, 0x50(%r1)
        lfs     %f0, 0x44(%r1)
        fsubs   %f2, %f2, %f0
        bl      atan2f
        mr      %r3, %r29
        addi    %r4, %r1, 0x50
        lwz     %r5, 0x1C(%r30)
        lfs     %f2, 0x14(%r30)
        lwz     %r6, 0x10(%r31)
        subi    %r6, %r6, 220
        cmplwi  %r6, 2
        bgt     17f
        bl      it_8029C6CC
        b       18f
17:     bl      it_8029C6A4
18:     lwz     %r3, 0x222C(%r31)
        bl      it_802AE1D0
        lwz     %r6, 0x10(%r31)
        subi    %r6, %r6, 220
        cmplwi  %r6, 2
        bgt     9f
        mr      %r3, %r29
        bl      ftLib_GetKind
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 220
        bne     20f
        lis     %r5, 0x804D
        lfs     %f0, 0x2C(%r31)
        lfs     %f2, K_ONE(%r2)
        fcmpu   %cr1, %f0, %f2
        cmpwi   %r3, 1
        bne     19f
        lwz     %r4, 0x3D80(%r5)
        bne     %cr1, 22f
        lwz     %r4, 0x3D84(%r5)
        b       22f
19:     cmpwi   %r3, 22
        bne     9f
        lwz     %r4, 0x3D88(%r5)
        bne     %cr1, 22f
        lwz     %r4, 0x3D8C(%r5)
        b       22f
20:     lis     %r4, 1
        ori     %r4, %r4, 0xAE1D
        cmpwi   %r3, 1
        beq     22f
        cmpwi   %r3, 22
        bne     9f
        lis     %r4, 1
        ori     %r4, %r4, 0x8709
22:     mr      %r3, %r31
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
9:      leave   112
