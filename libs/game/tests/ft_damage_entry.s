# The damage entry at its guest address, written from its steps, with its
# constants where the unit keeps them below r2 and the state tables of the
# unit at 0x803C5520.
        .globl  ftCo_8008DCE0
        .text
        .set    BASE, 0x8008DCE0
        .set    K0, -0x750C
        .set    K1, -0x7508
        .set    BIAS, -0x7500
        .set    KA, -0x74F8
        .set    KB, -0x74F4
        .set    KD, -0x74F0
        .set    CD, -0x514C
        .include "ft_damage_hit_guest.inc"

        # r31 = the entry of the table at r31 + \off for row r28 and the
        # fighter's column
        .macro  table_entry off
        lwz     %r0, 0x184C(%r29)
        mulli   %r4, %r28, 12
        slwi    %r0, %r0, 2
        add     %r4, %r4, %r0
        addi    %r3, %r31, \off
        lwzx    %r31, %r3, %r4
        .endm

        # f0 = the s32 in r0 as a single, through the frame's conversion slot
        .macro  int_to_single
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x5C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x58(%r1)
        lfd     %f1, 0x58(%r1)
        lfd     %f0, BIAS(%r2)
        fsubs   %f0, %f1, %f0
        .endm

start:
ftCo_8008DCE0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -200(%r1)
        stfd    %f31, 0xC0(%r1)
        stfd    %f30, 0xB8(%r1)
        stfd    %f29, 0xB0(%r1)
        stfd    %f28, 0xA8(%r1)
        stfd    %f27, 0xA0(%r1)
        stfd    %f26, 0x98(%r1)
        stfd    %f25, 0x90(%r1)
        stmw    %r24, 0x70(%r1)
        mr      %r24, %r3
        mr      %r25, %r4
        fmr     %f27, %f1
        lis     %r31, 0x803C
        addi    %r31, %r31, 0x5520
        li      %r27, 1
        lwz     %r29, 0x2C(%r24)
        # damage, truncated
        lfs     %f0, 0x1838(%r29)
        lfs     %f28, 0x1850(%r29)
        fctiwz  %f0, %f0
        stfd    %f0, 0x68(%r1)
        lwz     %r4, 0x6C(%r1)
        mr      %r3, %r29
        bl      Fighter_8006CDA4
        stfs    %f28, 0x18E0(%r29)
        lbz     %r3, 0xC(%r29)
        lbz     %r0, 0x221F(%r29)
        rlwinm  %r4, %r0, 29, 31, 31
        fmr     %f1, %f28
        bl      pl_80040270
        # hit-stun
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x154(%r3)
        fmuls   %f30, %f28, %f0
        fctiwz  %f0, %f30
        stfd    %f0, 0x60(%r1)
        lwz     %r0, 0x64(%r1)
        int_to_single
        stfs    %f0, 0x2340(%r29)
        lfs     %f1, 0x2340(%r29)
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        bne     1f
        lfs     %f0, K1(%r2)
        stfs    %f0, 0x2340(%r29)
        # level
1:      lwz     %r3, CD(%r13)
        lfs     %f0, 0x158(%r3)
        fcmpo   %cr0, %f30, %f0
        bge     2f
        li      %r30, 0
        b       5f
2:      lwz     %r3, CD(%r13)
        lfs     %f0, 0x15C(%r3)
        fcmpo   %cr0, %f30, %f0
        bge     3f
        li      %r30, 1
        b       5f
3:      lwz     %r3, CD(%r13)
        lfs     %f0, 0x160(%r3)
        fcmpo   %cr0, %f30, %f0
        bge     4f
        li      %r30, 2
        b       5f
4:      li      %r30, 3
5:      cmpwi   %r25, -1
        bne     6f
        mr      %r28, %r30
        b       7f
6:      li      %r28, 3
7:      lwz     %r3, CD(%r13)
        lfs     %f0, 0x100(%r3)
        fmuls   %f31, %f28, %f0
        li      %r0, 0
        stb     %r0, 0x235A(%r29)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x2354(%r29)
        mr      %r3, %r29
        fmr     %f1, %f28
        bl      ftCo_Damage_CalcAngle
        fmr     %f29, %f1
        # the freezing average
        cmpwi   %r30, 2
        blt     9f
        lwz     %r0, 0x1860(%r29)
        cmpwi   %r0, 5
        bne     9f
        lfs     %f1, KA(%r2)
        bl      cosf
        fmr     %f25, %f1
        fmr     %f1, %f29
        bl      cosf
        fadds   %f25, %f1, %f25
        lfs     %f1, KA(%r2)
        bl      sinf
        fmr     %f26, %f1
        fmr     %f1, %f29
        bl      sinf
        fadds   %f26, %f1, %f26
        fmuls   %f0, %f26, %f26
        fmadds  %f0, %f25, %f25, %f0
        lfs     %f1, KB(%r2)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     8f
        lfs     %f29, K0(%r2)
        b       9f
8:      fmr     %f1, %f26
        fmr     %f2, %f25
        bl      atan2f
        fmr     %f29, %f1
9:      fmr     %f1, %f29
        bl      cosf
        fmuls   %f25, %f31, %f1
        fmr     %f1, %f29
        bl      sinf
        fmuls   %f26, %f31, %f1
        lfs     %f0, 0x1844(%r29)
        stfs    %f0, 0x2C(%r29)
        lwz     %r0, 0xE0(%r29)
        cmpwi   %r0, 1
        bne     ground
        # in the air
        table_entry 0x30
        mr      %r3, %r29
        bl      ftCo_Damage_CheckAirMotion
        cmpwi   %r3, 0
        beq     10f
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x190(%r3)
        fmuls   %f31, %f31, %f0
        fmr     %f1, %f29
        bl      cosf
        fmuls   %f25, %f31, %f1
        fmr     %f1, %f29
        bl      sinf
        fmuls   %f26, %f31, %f1
10:     lfs     %f0, 0x2C(%r29)
        fneg    %f1, %f25
        fmuls   %f1, %f1, %f0
        fmr     %f2, %f26
        mr      %r3, %r29
        bl      ftCo_Damage_CalcVel
        lfs     %f0, K0(%r2)
        stfs    %f0, 0xF0(%r29)
        b       clear
ground:
        addi    %r26, %r29, 0x844
        lfs     %f0, 0x2C(%r29)
        fneg    %f1, %f25
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x44(%r1)
        stfs    %f26, 0x48(%r1)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x4C(%r1)
        mr      %r3, %r26
        addi    %r4, %r1, 0x44
        bl      lbVector_Angle
        fmr     %f25, %f1
        lfs     %f0, KA(%r2)
        fcmpo   %cr0, %f25, %f0
        bge     11f
        # launched away from the floor
        table_entry 0
        mr      %r3, %r29
        bl      ftCommon_8007D5D4
        mr      %r3, %r29
        lfs     %f1, 0x44(%r1)
        lfs     %f2, 0x48(%r1)
        bl      ftCo_Damage_CalcVel
        lfs     %f0, K0(%r2)
        stfs    %f0, 0xF0(%r29)
        b       clear
11:     cmpwi   %r28, 3
        bne     13f
        mr      %r3, %r29
        bl      ftCommon_8007D5D4
        table_entry 0
        lfd     %f0, KD(%r2)
        lwz     %r3, CD(%r13)
        lfs     %f1, 0x1E8(%r3)
        fadd    %f0, %f0, %f1
        fcmpo   %cr0, %f25, %f0
        ble     12f
        # the bounce off the ground
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x1EC(%r3)
        lfs     %f2, 0x48(%r1)
        fneg    %f2, %f2
        fmuls   %f2, %f2, %f0
        lfs     %f1, 0x44(%r1)
        mr      %r3, %r29
        bl      ftCo_Damage_CalcVel
        li      %r27, 0
        lfs     %f0, K0(%r2)
        stfs    %f0, 0xF0(%r29)
        lfs     %f0, 0(%r26)
        fneg    %f1, %f0
        lfs     %f2, 4(%r26)
        bl      atan2f
        stfs    %f1, 0x40(%r1)
        mr      %r3, %r24
        addi    %r4, %r29, 0x60C
        li      %r5, 4
        li      %r6, 1030
        lwz     %r7, 0x5E8(%r29)
        lwz     %r7, 0(%r7)
        addi    %r8, %r1, 0x40
        mr      %r9, %r29
        crclr   6
        bl      efAsync_Spawn
        b       clear
12:     mr      %r3, %r29
        lfs     %f1, 0x44(%r1)
        lfs     %f2, 0x48(%r1)
        bl      ftCo_Damage_CalcVel
        lfs     %f0, K0(%r2)
        stfs    %f0, 0xF0(%r29)
        b       clear
        # sliding along the ground
13:     table_entry 0
        lfs     %f0, 0x44(%r1)
        stfs    %f0, 0xF0(%r29)
        lfs     %f2, 0xF0(%r29)
        lfs     %f1, 4(%r26)
        fmuls   %f1, %f1, %f2
        lfs     %f0, 0(%r26)
        fneg    %f0, %f0
        fmuls   %f2, %f0, %f2
        mr      %r3, %r29
        bl      ftCo_Damage_CalcVel
clear:
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x88(%r29)
        stfs    %f0, 0x84(%r29)
        stfs    %f0, 0x80(%r29)
        stfs    %f0, 0xEC(%r29)
        # states 90 and 91
        cmpwi   %r28, 3
        bne     14f
        lwz     %r0, 0xE0(%r29)
        cmpwi   %r0, 1
        bne     14f
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x234(%r3)
        fcmpo   %cr0, %f0, %f29
        bge     15f
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x238(%r3)
        fcmpo   %cr0, %f29, %f0
        bge     15f
        li      %r31, 90
        b       14f
15:     lwz     %r3, CD(%r13)
        lwz     %r0, 0x23C(%r3)
        int_to_single
        lfs     %f1, 0x1830(%r29)
        fcmpo   %cr0, %f1, %f0
        bnge    14f
        bl      TUL_Randf
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x240(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     14f
        li      %r31, 91
14:     cmpwi   %r25, -1
        beq     16f
        mr      %r31, %r25
16:     cmpwi   %r31, 325
        beq     17f
        cmpwi   %r30, 2
        blt     17f
        lwz     %r0, 0x1860(%r29)
        cmpwi   %r0, 5
        bne     17f
        li      %r31, 90
17:     fmr     %f1, %f28
        fmr     %f2, %f29
        bl      un_803222EC
        stfs    %f1, 0x18A4(%r29)
        lwz     %r3, 0x18C0(%r29)
        lwz     %r4, 0x8(%r29)
        bl      un_8032233C
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f27, %f0
        beq     18f
        stfs    %f27, 0x2C(%r29)
        # the colour animation
18:     lfs     %f1, 0x1838(%r29)
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        beq     23f
        lwz     %r0, 0x1860(%r29)
        colour_choice %r0, %r28
        mr      %r3, %r29
        bl      ftCo_800BFFD0
23:     mr      %r3, %r24
        lwz     %r4, 0x1860(%r29)
        fmr     %f1, %f28
        bl      ftCo_8008DB10
        mr      %r3, %r24
        mr      %r4, %r31
        li      %r5, 0x40
        li      %r6, 0
        lfs     %f1, K0(%r2)
        lfs     %f2, K1(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        mr      %r3, %r24
        bl      ftAnim_8006EBA4
        bl      gm_8016B014
        cmpwi   %r3, 0
        beq     24f
        mr      %r3, %r24
        bl      ftColl_8007B6A0
        lbz     %r0, 0x2221(%r29)
        ori     %r0, %r0, 0x40
        stb     %r0, 0x2221(%r29)
24:     lwz     %r3, CD(%r13)
        lfs     %f0, 0x12C(%r3)
        li      %r0, 0
        fcmpo   %cr0, %f28, %f0
        ble     25f
        li      %r0, 1
25:     stw     %r0, 0x2344(%r29)
        li      %r0, 0
        stb     %r0, 0x2359(%r29)
        lis     %r3, 0x8009
        addi    %r3, %r3, -0x1B10
        stw     %r3, 0x21D0(%r29)
        li      %r0, 254
        stb     %r0, 0x670(%r29)
        stb     %r0, 0x671(%r29)
        lis     %r3, 0x8009
        addi    %r3, %r3, -0x18EC
        stw     %r3, 0x21D8(%r29)
        lfs     %f0, 0x1850(%r29)
        stfs    %f0, 0x18A8(%r29)
        lbz     %r0, 0x221C(%r29)
        ori     %r0, %r0, 0x02
        stb     %r0, 0x221C(%r29)
        li      %r0, 0
        stw     %r0, 0x18AC(%r29)
        # the tilt of state 91
        cmpwi   %r31, 91
        bne     26f
        lwz     %r25, 0x2C(%r24)
        lfs     %f1, 0x80(%r25)
        lfs     %f0, 0x8C(%r25)
        fadds   %f1, %f1, %f0
        lfs     %f2, 0x84(%r25)
        lfs     %f0, 0x90(%r25)
        fadds   %f2, %f2, %f0
        bl      atan2f
        lfs     %f0, 0x2C(%r25)
        fmuls   %f29, %f0, %f1
        mr      %r3, %r25
        li      %r4, 2
        bl      ftParts_GetBoneIndex
        mr      %r4, %r3
        mr      %r3, %r25
        fmr     %f1, %f29
        bl      ftPartSetRotX
26:     li      %r0, 255
        stb     %r0, 0x67F(%r29)
        mr      %r3, %r29
        bl      ftCo_Damage_SetMv8FromKbThreshold
        lwz     %r0, 0x2348(%r29)
        cmpwi   %r0, 0
        beq     27f
        li      %r0, 1
        stw     %r0, 0x2348(%r29)
27:     cmpwi   %r28, 3
        bne     28f
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x5E8(%r3)
        fcmpo   %cr0, %f31, %f0
        bnge    28f
        lwz     %r3, CD(%r13)
        lwz     %r4, 0x5EC(%r3)
        mr      %r3, %r29
        bl      ftCommon_8007EFC0
        # the hit sounds
28:     cmpwi   %r27, 0
        beq     30f
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x20C(%r3)
        fcmpo   %cr0, %f30, %f0
        bnge    29f
        li      %r0, 79
        stw     %r0, 0x1908(%r29)
        lwz     %r3, 0x10C(%r29)
        lwz     %r3, 0x4C(%r3)
        lwz     %r0, 0x20(%r3)
        stw     %r0, 0x190C(%r29)
        b       30f
29:     lwz     %r3, CD(%r13)
        lfs     %f0, 0x208(%r3)
        fcmpo   %cr0, %f30, %f0
        bnge    30f
        li      %r0, 80
        stw     %r0, 0x1908(%r29)
        lwz     %r3, 0x10C(%r29)
        lwz     %r3, 0x4C(%r3)
        lwz     %r0, 0x1C(%r3)
        stw     %r0, 0x190C(%r29)
        # the camera quake
30:     cmpwi   %r28, 3
        bne     33f
        lwz     %r0, 0xE0(%r29)
        cmpwi   %r0, 1
        bne     33f
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x174(%r3)
        fcmpo   %cr0, %f30, %f0
        li      %r3, 4
        bifge   32f
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x170(%r3)
        fcmpo   %cr0, %f30, %f0
        li      %r3, 3
        bifge   32f
        li      %r3, 2
32:     addi    %r4, %r29, 0xB0
        bl      Camera_RequestQuake
33:     mr      %r3, %r24
        bl      ftCommon_8007F824
        lwz     %r0, 0x10(%r29)
        cmpwi   %r0, 325
        beq     34f
        cmpwi   %r30, 2
        blt     34f
        lwz     %r0, 0x1860(%r29)
        cmpwi   %r0, 5
        bne     34f
        mr      %r3, %r24
        bl      ftCo_DamageIce_Init
34:     lmw     %r24, 0x70(%r1)
        lwz     %r0, 0xCC(%r1)
        lfd     %f31, 0xC0(%r1)
        lfd     %f30, 0xB8(%r1)
        lfd     %f29, 0xB0(%r1)
        lfd     %f28, 0xA8(%r1)
        lfd     %f27, 0xA0(%r1)
        lfd     %f26, 0x98(%r1)
        lfd     %f25, 0x90(%r1)
        mtlr    %r0
        addi    %r1, %r1, 200
        blr
        pad_to  0x8008E498
