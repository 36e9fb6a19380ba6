# The copying kind's rolling charge at its guest addresses, written from its
# steps: the hit and reversal callbacks, the rolling hitbox, the spin sound
# with its three sound sites, the ground end's squash, scale setter and pose
# restore, and the hit bounce's spin; the callees are the test's stand-ins.
        .text
        .globl  fn_80100E0C, ftPv_SpecialNFw_80100F94, ftPv_SpecialNFw_8010140C
        .globl  ftPv_FwSpecialNEnd_Anim, ftPv_FwSpecialNHit_Anim, fn_80105978
        .globl  ftPv_FwSpecialN1_Coll, ftPv_FwSpecialAirN_Coll, ftPv_FwSpecialAirN_Anim
        .set    BASE, 0x80100E0C
        .set    KZ, -0x7000             # single 0.0
        .set    K1, -0x6FFC             # single 1.0
        .set    KM1, -0x6FF8            # single -1.0
        .set    KHPI, -0x6FF4           # single pi/2
        .set    KPI, -0x6FF0            # double pi
        .set    KTWO, -0x6FE8           # double 2.0
        .set    KFIFTH, -0x6FE0         # double 0.2
        .set    KBIAS, -0x6FD8          # double 2^52 + 2^31
        .set    KHALF, -0x6FD0          # single 0.5
        .set    KDEG, -0x6FCC           # single pi/180
        .set    KTHREE, -0x6FC8         # double 3.0

        .macro  prologue size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        stw     %r29, \size-12(%r1)
        .endm

        .macro  epilogue size
        lwz     %r0, \size+4(%r1)
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        lwz     %r29, \size-12(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

        # f0 = 2 pi, made anew
        .macro  two_pi
        lfd     %f0, KPI(%r2)
        lfd     %f13, KTWO(%r2)
        fmul    %f0, %f0, %f13
        .endm

        # f1 = single of pi / 2.0 x the single at \off(\reg)
        .macro  half_pi_times reg, off
        lfd     %f1, KPI(%r2)
        lfd     %f0, KTWO(%r2)
        fdiv    %f1, %f1, %f0
        lfs     %f0, \off(\reg)
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        .endm

        # The angle at +0x2354 of the record r31 kept within [0, 2 pi].
        .macro  wrap_angle
1:      lfs     %f1, 0x2354(%r31)
        lfs     %f0, KZ(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        two_pi
        lfs     %f1, 0x2354(%r31)
        fadd    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0x2354(%r31)
        b       1b
2:      lfs     %f1, 0x2354(%r31)
        two_pi
        fcmpo   %cr0, %f1, %f0
        ble     3f
        lfs     %f1, 0x2354(%r31)
        fsub    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0x2354(%r31)
        b       2b
3:
        .endm

        # The wrap, then part 3 turned to the angle.
        .macro  apply_spin
        wrap_angle
        mr      %r3, %r31
        li      %r4, 3
        lfs     %f1, 0x2354(%r31)
        bl      ftPartSetRotX
        .endm

        # The joint r29 scaled from the three singles at \src (a register
        # other than r3 to r12) and marked dirty unless it says otherwise or
        # is marked already, its flags read once; the copy leaves the
        # argument registers alone.
        .macro  set_scale src
        cmplwi  %r29, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3DD0
        li      %r4, 760
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x3DD8
        bl      __assert
1:      cmplwi  \src, 0
        bne     2f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3DD0
        li      %r4, 761
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x3DE0
        bl      __assert
2:      lwz     %r11, 0(\src)
        lwz     %r12, 4(\src)
        lwz     %r0, 8(\src)
        stw     %r11, 0x2C(%r29)
        stw     %r12, 0x30(%r29)
        stw     %r0, 0x34(%r29)
        lwz     %r0, 0x14(%r29)
        cmplwi  %r29, 0
        beq     4f
        andis.  %r11, %r0, 0x0200
        bne     4f
        andis.  %r11, %r0, 0x0080
        bne     3f
        andi.   %r11, %r0, 0x40
        bne     4f
3:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
4:
        .endm

        # One squash step with the vector at r1 + \vec; r30 the GObj.
        .macro  squash vec
        lwz     %r31, 0x2C(%r30)
        lwz     %r29, 0x28(%r30)
        lwz     %r0, 0x2348(%r31)
        cmplwi  %r0, 3
        ble     5f
        addi    %r28, %r31, 0x22B8
        set_scale %r28
        b       6f
5:      slwi    %r9, %r0, 2
        lfs     %f0, 0x22B8(%r31)
        stfs    %f0, \vec(%r1)
        lis     %r10, 0x803CB710@ha
        addi    %r10, %r10, 0x803CB710@l
        lfsx    %f1, %r10, %r9
        lfs     %f0, 0x22BC(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \vec+4(%r1)
        lis     %r10, 0x803CB720@ha
        addi    %r10, %r10, 0x803CB720@l
        lfsx    %f1, %r10, %r9
        lfs     %f0, 0x22C0(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \vec+8(%r1)
        addi    %r28, %r1, \vec
        set_scale %r28
        lwz     %r3, 0x2348(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0x2348(%r31)
6:
        .endm

        # The pose restored; r30 the GObj.
        .macro  restore_pose
        lwz     %r31, 0x2C(%r30)
        lwz     %r29, 0x28(%r30)
        addi    %r28, %r31, 0x22B8
        set_scale %r28
        half_pi_times %r31, 0x2C
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotY
        lfs     %f1, 0x2360(%r31)
        lfs     %f0, KZ(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     7f
        lfs     %f1, 0x2360(%r31)
        stfs    %f1, 0x2C(%r31)
7:      lfs     %f0, KZ(%r2)
        stfs    %f0, 0x2360(%r31)
        .endm

        # The roll sound; r30 the GObj.
        .macro  roll_sound
        lwz     %r3, 0x2C(%r30)
        lwz     %r0, 0xE0(%r3)
        cmpwi   %r0, 1
        lis     %r4, 3
        ori     %r4, %r4, 0xD0D0
        bne     8f
        ori     %r4, %r4, 0xD0D3
8:      li      %r5, 127
        li      %r6, 64
        bl      ft_80088510
        .endm

        # f1 = |the single at \off(r31)|, read again when negative.
        .macro  speed_at off
        lfs     %f1, \off(%r31)
        lfs     %f0, KZ(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     9f
        lfs     %f1, \off(%r31)
        fneg    %f1, %f1
9:
        .endm

        .macro  speed
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        bne     10f
        speed_at 0x80
        b       11f
10:     speed_at 0xEC
11:
        .endm

        # f1 = single of pi / 2.0
        .macro  half_pi
        lfd     %f1, KPI(%r2)
        lfd     %f0, KTWO(%r2)
        fdiv    %f1, %f1, %f0
        frsp    %f1, %f1
        .endm

        # f0 = the s32 at \off(r31) as a single, through r1 + 0x10.
        .macro  to_single off
        lwz     %r0, \off(%r31)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x14(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x10(%r1)
        lfd     %f0, 0x10(%r1)
        lfd     %f13, KBIAS(%r2)
        fsubs   %f0, %f0, %f13
        .endm

        # The s32 at \off(r31) = the integer of f0, through r1 + 0x10.
        .macro  store_int off
        fctiwz  %f0, %f0
        stfd    %f0, 0x10(%r1)
        lwz     %r0, 0x14(%r1)
        stw     %r0, \off(%r31)
        .endm

        # The four callback words of the move; r31 the record.
        .macro  callbacks
        lis     %r4, 0x800EE74C@ha
        addi    %r0, %r4, 0x800EE74C@l
        stw     %r0, 0x21E4(%r31)
        addi    %r0, %r4, 0x800EE7B8@l
        stw     %r0, 0x21DC(%r31)
        lis     %r4, 0x80100E0C@ha
        addi    %r0, %r4, 0x80100E0C@l
        stw     %r0, 0x21C0(%r31)
        addi    %r4, %r4, 0x80105978@l
        stw     %r4, 0x21F8(%r31)
        .endm

        # The wall hit's effect on the side \side (an offset of r2), with the
        # position at r1 + \pos and the angle at r1 + \ang; r30 the GObj,
        # r31 the record. The side is known where the code is placed: the box
        # edge \edge moves the point by \move (fadds on the +1.0 side, fsubs
        # on the other).
        .macro  wall_effect side, pos, ang, edge, move
        lwz     %r3, 0xB0(%r31)
        lwz     %r4, 0xB4(%r31)
        lwz     %r5, 0xB8(%r31)
        stw     %r3, \pos(%r1)
        stw     %r4, \pos+4(%r1)
        stw     %r5, \pos+8(%r1)
        lfs     %f1, 0x858(%r31)
        fneg    %f1, %f1
        lfs     %f0, \side(%r2)
        fmuls   %f1, %f1, %f0
        lfs     %f2, 0x85C(%r31)
        bl      atan2f
        stfs    %f1, \ang(%r1)
        lfs     %f0, KZ(%r2)
        lfs     %f1, \edge(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     13f
        fneg    %f1, %f1
13:     lfs     %f0, \pos(%r1)
        \move   %f0, %f0, %f1
        stfs    %f0, \pos(%r1)
        lfs     %f1, 0x798(%r31)
        lfs     %f0, 0x7A0(%r31)
        fadds   %f1, %f1, %f0
        lfs     %f0, KZ(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     16f
        fneg    %f1, %f1
16:     lfs     %f0, KHALF(%r2)
        lfs     %f2, \pos+4(%r1)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, \pos+4(%r1)
        li      %r3, 1030
        mr      %r4, %r30
        addi    %r5, %r1, \pos
        addi    %r6, %r1, \ang
        crclr   6
        bl      efSync_Spawn
        li      %r3, 3
        addi    %r4, %r1, \pos
        bl      Camera_RequestQuake
        mr      %r3, %r31
        li      %r4, 12
        li      %r5, 10
        bl      ftCommon_8007EBAC
        mr      %r3, %r31
        lis     %r4, 3
        ori     %r4, %r4, 0xD0D6
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        .endm

fn_80100E0C:
        prologue 40
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        li      %r0, 0
        stw     %r0, 0x234C(%r31)
        lwz     %r3, 0x10(%r31)
        addi    %r0, %r3, -479
        li      %r4, -10
        and.    %r0, %r0, %r4
        bne     99f
        lwz     %r3, 0x2340(%r31)
        lwz     %r4, 0x2B8(%r29)
        subf    %r3, %r4, %r3
        stw     %r3, 0x2340(%r31)
        lfs     %f0, 0x2374(%r31)
        stfs    %f0, 0x2C(%r31)
        mr      %r3, %r30
        bl      ftColl_8007AFF8
        mr      %r3, %r30
        li      %r4, 491
        lis     %r5, 0x0C4C
        ori     %r5, %r5, 0x0292
        lfs     %f1, 0x894(%r31)
        lfs     %f2, KZ(%r2)
        fmr     %f3, %f2
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lis     %r4, 0x800EE74C@ha
        addi    %r4, %r4, 0x800EE74C@l
        stw     %r4, 0x21E4(%r31)
        lis     %r4, 0x800EE7B8@ha
        addi    %r4, %r4, 0x800EE7B8@l
        stw     %r4, 0x21DC(%r31)
        li      %r0, 0
        stw     %r0, 0x21C0(%r31)
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     1f
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x308(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        b       2f
1:      lfs     %f0, 0xEC(%r31)
        lfs     %f1, 0x308(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
2:      lfs     %f0, 0x30C(%r29)
        stfs    %f0, 0x84(%r31)
        lfs     %f0, KZ(%r2)
        stfs    %f0, 0x78(%r31)
        stfs    %f0, 0x74(%r31)
        stfs    %f0, 0xE4(%r31)
        stfs    %f0, 0xEC(%r31)
        stfs    %f0, 0x2360(%r31)
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, KHPI(%r2)
        bl      ftPartSetRotY
        mr      %r3, %r31
        lis     %r4, 3
        ori     %r4, %r4, 0xD0D6
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
99:     epilogue 40

        .org    0x80100F94 - BASE
ftPv_SpecialNFw_80100F94:
        prologue 48
        stw     %r28, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        lwz     %r28, 0x914(%r31)
        speed
        lfs     %f0, 0x34C(%r29)
        fcmpo   %cr0, %f1, %f0
        bge     4f
        li      %r0, 0
        stw     %r0, 0x914(%r31)
        mr      %r3, %r31
        bl      ftCo_800BFFAC
        b       5f
4:      cmpwi   %r28, 0
        bne     5f
        li      %r0, 1
        stw     %r0, 0x914(%r31)
5:      lwz     %r0, 0x914(%r31)
        cmpwi   %r0, 0
        beq     99f
        speed
        lfs     %f0, 0x300(%r29)
        fadds   %f1, %f0, %f1
        lfs     %f0, 0x304(%r29)
        fmuls   %f1, %f0, %f1
        fctiwz  %f1, %f1
        stfd    %f1, 16(%r1)
        lwz     %r4, 20(%r1)
        cmpwi   %r4, 2
        bge     6f
        li      %r4, 1
6:      addi    %r3, %r31, 0x914
        mr      %r5, %r30
        bl      ftColl_8007ABD0
99:     lwz     %r28, 32(%r1)
        epilogue 48

        .org    0x8010140C - BASE
ftPv_SpecialNFw_8010140C:
        prologue 40
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        wrap_angle
        lfs     %f1, 0x2378(%r31)
        lfs     %f0, KZ(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     4f
        roll_sound
        b       5f
4:      cmpwi   %r29, 0
        lfs     %f0, K1(%r2)
        beq     6f
        lfs     %f0, KM1(%r2)
6:      lfs     %f1, 0x2374(%r31)
        fcmpu   %cr0, %f1, %f0
        bne     7f
        lfs     %f1, 0x2354(%r31)
        lfs     %f0, 0x2378(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     5f
        roll_sound
        b       5f
7:      lfs     %f1, 0x2354(%r31)
        lfs     %f0, 0x2378(%r31)
        fcmpo   %cr0, %f1, %f0
        ble     5f
        roll_sound
5:      lfs     %f0, 0x2354(%r31)
        stfs    %f0, 0x2378(%r31)
        epilogue 40

        .org    0x80102198 - BASE
ftPv_FwSpecialNEnd_Anim:
        prologue 64
        stw     %r28, 48(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, KZ(%r2)
        stfs    %f0, 0x2360(%r31)
        squash  0x20
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     99f
        restore_pose
        mr      %r3, %r30
        bl      ft_8008A2BC
99:     lwz     %r28, 48(%r1)
        epilogue 64

        .org    0x8010286C - BASE
ftPv_FwSpecialAirN_Anim:
        prologue 112
        stw     %r28, 96(%r1)
        stw     %r27, 92(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r27, 0x2D4(%r31)
        li      %r4, 0
        bl      ftPv_SpecialNFw_8010140C
        lfs     %f0, KZ(%r2)
        stfs    %f0, 0x2360(%r31)
        squash  0x30
        lwz     %r3, 0x234C(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0x234C(%r31)
        lwz     %r3, 0x234C(%r31)
        lwz     %r0, 0x31C(%r27)
        cmpw    %r3, %r0
        blt     1f
        lwz     %r0, 0x914(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r0, 0x918(%r31)
        clrlwi  %r0, %r0, 31
        xori    %r0, %r0, 1
        stw     %r0, 0x918(%r31)
        li      %r0, 0
        stw     %r0, 0x234C(%r31)
1:      mr      %r3, %r30
        bl      ftPv_SpecialNFw_80100F94
        to_single 0x236C
        lfs     %f3, KDEG(%r2)
        fmuls   %f3, %f3, %f0
        lfs     %f0, 0x33C(%r27)
        fmuls   %f3, %f3, %f0
        lfs     %f0, 0x318(%r27)
        lfd     %f2, KFIFTH(%r2)
        fmul    %f0, %f2, %f0
        lfs     %f2, 0x2374(%r31)
        fmul    %f0, %f0, %f2
        frsp    %f0, %f0
        fmuls   %f4, %f0, %f3
        lfs     %f1, 0x2354(%r31)
        fadds   %f5, %f1, %f4
        stfs    %f5, 0x2354(%r31)
        stfs    %f1, 0x40(%r1)
        stfs    %f4, 0x44(%r1)
        apply_spin
        lwz     %r3, 0x2340(%r31)
        subi    %r3, %r3, 1
        stw     %r3, 0x2340(%r31)
        lwz     %r3, 0x2340(%r31)
        cmpwi   %r3, 0
        ble     20f
        mr      %r3, %r31
        li      %r4, 0
        half_pi
        bl      ftPartSetRotY
        b       99f
20:     lfd     %f2, KPI(%r2)
        lfd     %f0, KTWO(%r2)
        fdiv    %f2, %f2, %f0
        lfs     %f1, 0x2354(%r31)
        fcmpo   %cr0, %f1, %f2
        ble     23f
        lfs     %f1, 0x2354(%r31)
        lfd     %f3, KTHREE(%r2)
        fmul    %f3, %f2, %f3
        fcmpo   %cr0, %f1, %f3
        bge     23f
        lfs     %f4, 0x44(%r1)
        lfs     %f0, KZ(%r2)
        fcmpo   %cr0, %f4, %f0
        ble     21f
        lfs     %f1, 0x2354(%r31)
        lfs     %f5, 0x40(%r1)
        lfd     %f6, KPI(%r2)
        fcmpo   %cr0, %f5, %f6
        bge     23f
        fcmpo   %cr0, %f1, %f6
        bgt     25f
        b       23f
21:     lfs     %f1, 0x2354(%r31)
        lfs     %f5, 0x40(%r1)
        lfd     %f6, KPI(%r2)
        fcmpo   %cr0, %f5, %f6
        ble     23f
        fcmpo   %cr0, %f1, %f6
        blt     25f
23:     lwz     %r3, 0x5E8(%r31)
        lwz     %r29, 0(%r3)
        cmplwi  %r29, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3DD0
        li      %r4, 660
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x3DD8
        bl      __assert
1:      lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0002
        beq     2f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3DD0
        li      %r4, 661
        lis     %r5, 0x803CB730@ha
        addi    %r5, %r5, 0x803CB730@l
        bl      __assert
2:      half_pi
        stfs    %f1, 0x20(%r29)
        lwz     %r0, 0x14(%r29)
        cmplwi  %r29, 0
        beq     99f
        andis.  %r3, %r0, 0x0200
        bne     99f
        andis.  %r3, %r0, 0x0080
        bne     3f
        andi.   %r3, %r0, 0x40
        bne     99f
3:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
        b       99f
25:     li      %r0, 0
        stw     %r0, 0x2340(%r31)
        mr      %r3, %r30
        li      %r4, 1
        lis     %r5, 4
        ori     %r5, %r5, 0x0012
        lfs     %f1, KZ(%r2)
        bl      ftPv_SpecialNFw_801010D4
99:     lwz     %r28, 96(%r1)
        lwz     %r27, 92(%r1)
        epilogue 112

        .org    0x80103374 - BASE
ftPv_FwSpecialNHit_Anim:
        prologue 80
        stw     %r28, 64(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        squash  0x20
        lwz     %r31, 0x2C(%r30)
        lwz     %r3, 0x2D4(%r31)
        lfs     %f2, 0x33C(%r3)
        lfd     %f0, KFIFTH(%r2)
        lfs     %f1, 0x2EC(%r3)
        fmul    %f1, %f0, %f1
        lfs     %f0, 0x2374(%r31)
        fneg    %f0, %f0
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        lfs     %f0, 0x2354(%r31)
        fmadds  %f0, %f2, %f1, %f0
        stfs    %f0, 0x2354(%r31)
        apply_spin
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, KHPI(%r2)
        bl      ftPartSetRotY
        lwz     %r28, 64(%r1)
        epilogue 80

        .org    0x8010496C - BASE
ftPv_FwSpecialN1_Coll:
        prologue 120
        stw     %r28, 104(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        lis     %r4, 0x803CB758@ha
        addi    %r4, %r4, 0x803CB758@l
        bl      ft_80082888
        mr      %r28, %r3
        lfs     %f1, 0x2374(%r31)
        lfs     %f0, K1(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lwz     %r0, 0x824(%r31)
        andi.   %r0, %r0, 0x3F
        beq     4f
        wall_effect K1, 0x40, 0x3C, 0x7A4, fadds
        b       2f
1:      lwz     %r0, 0x824(%r31)
        andi.   %r0, %r0, 0xFC0
        beq     4f
        wall_effect KM1, 0x30, 0x2C, 0x7AC, fsubs
2:      to_single 0x236C
        lfs     %f1, 0x354(%r29)
        fmuls   %f0, %f0, %f1
        store_int 0x236C
        lwz     %r0, 0x236C(%r31)
        cmpwi   %r0, 0
        bge     3f
        li      %r0, 0
        stw     %r0, 0x236C(%r31)
3:      lfs     %f0, 0x2358(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x2358(%r31)
        lfs     %f0, 0xEC(%r31)
        fneg    %f0, %f0
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xEC(%r31)
        lfs     %f0, 0x80(%r31)
        fneg    %f0, %f0
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f1, 0xEC(%r31)
        lfs     %f0, KZ(%r2)
        fcmpo   %cr0, %f1, %f0
        lfs     %f0, K1(%r2)
        bgt     5f
        lfs     %f0, KM1(%r2)
5:      stfs    %f0, 0x2374(%r31)
        mr      %r3, %r31
        li      %r4, 0
        half_pi
        bl      ftPartSetRotY
4:      cmpwi   %r28, 0
        bne     99f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        mr      %r3, %r30
        li      %r4, 487
        lis     %r5, 0x0C4C
        ori     %r5, %r5, 0x509A
        lfs     %f1, 0x894(%r31)
        lfs     %f2, KZ(%r2)
        fmr     %f3, %f2
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        callbacks
        apply_spin
        mr      %r3, %r31
        li      %r4, 0
        half_pi
        bl      ftPartSetRotY
        lfs     %f0, 0x2D4(%r29)
        stfs    %f0, 0x235C(%r31)
99:     lwz     %r28, 104(%r1)
        epilogue 120

        .org    0x80105120 - BASE
ftPv_FwSpecialAirN_Coll:
        prologue 136
        stw     %r28, 120(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        lfs     %f1, 0x2374(%r31)
        lfs     %f0, K1(%r2)
        fcmpu   %cr0, %f1, %f0
        li      %r4, 1
        beq     1f
        li      %r4, -1
1:      lis     %r5, 0x803CB758@ha
        addi    %r5, %r5, 0x803CB758@l
        bl      ft_8008239C
        mr      %r28, %r3
        lfs     %f1, 0x2374(%r31)
        lfs     %f0, K1(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lwz     %r0, 0x824(%r31)
        andi.   %r0, %r0, 0x3F
        beq     4f
        wall_effect K1, 0x50, 0x4C, 0x7A4, fadds
        b       2f
1:      lwz     %r0, 0x824(%r31)
        andi.   %r0, %r0, 0xFC0
        beq     4f
        wall_effect KM1, 0x40, 0x3C, 0x7AC, fsubs
2:      to_single 0x236C
        lfs     %f1, 0x354(%r29)
        fmuls   %f0, %f0, %f1
        store_int 0x236C
        lwz     %r0, 0x236C(%r31)
        cmpwi   %r0, 0
        bge     3f
        li      %r0, 0
        stw     %r0, 0x236C(%r31)
3:      lfs     %f0, 0x2358(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x2358(%r31)
        lfs     %f0, 0x80(%r31)
        fneg    %f0, %f0
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x2374(%r31)
        fneg    %f0, %f0
        frsp    %f0, %f0
        stfs    %f0, 0x2374(%r31)
4:      cmpwi   %r28, 0
        beq     50f
        lfs     %f1, 0x84(%r31)
        lfs     %f0, 0x2F8(%r29)
        fmuls   %f2, %f1, %f0
        lfs     %f3, KZ(%r2)
        fcmpo   %cr0, %f2, %f3
        bge     6f
        fneg    %f2, %f2
6:      frsp    %f2, %f2
        stfs    %f2, 0x84(%r31)
        lfs     %f0, 0x2FC(%r29)
        fcmpo   %cr0, %f2, %f0
        blt     40f
        lfs     %f1, 0x620(%r31)
        lfs     %f0, KZ(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     7f
        fneg    %f1, %f1
7:      lfs     %f0, 0x2E8(%r29)
        fcmpo   %cr0, %f1, %f0
        ble     45f
        lfs     %f1, 0x620(%r31)
        lfs     %f0, KZ(%r2)
        fcmpo   %cr0, %f1, %f0
        lfs     %f0, K1(%r2)
        bgt     8f
        lfs     %f0, KM1(%r2)
8:      stfs    %f0, 0x2374(%r31)
        lfs     %f1, 0x2358(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0xEC(%r31)
        stfs    %f0, 0x80(%r31)
        mr      %r3, %r31
        li      %r4, 0
        half_pi
        bl      ftPartSetRotY
        b       45f
40:     mr      %r3, %r31
        bl      ftCommon_8007D7FC
        mr      %r3, %r30
        li      %r4, 479
        lis     %r5, 0x0C4C
        ori     %r5, %r5, 0x509A
        lfs     %f1, 0x894(%r31)
        lfs     %f2, KZ(%r2)
        fmr     %f3, %f2
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        callbacks
        lfs     %f1, 0x2358(%r31)
        lfs     %f0, 0x2374(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0xEC(%r31)
        stfs    %f0, 0x80(%r31)
        lfs     %f0, KZ(%r2)
        stfs    %f0, 0x88(%r31)
        stfs    %f0, 0x84(%r31)
        apply_spin
        mr      %r3, %r31
        li      %r4, 0
        half_pi
        bl      ftPartSetRotY
        lfs     %f1, 0x844(%r31)
        fneg    %f1, %f1
        frsp    %f1, %f1
        lfs     %f2, 0x848(%r31)
        frsp    %f2, %f2
        bl      atan2f
        li      %r3, 1023
        mr      %r4, %r30
        addi    %r5, %r31, 0xB0
        addi    %r6, %r31, 0x2374
        addi    %r7, %r31, 0x2354
        crclr   6
        bl      efSync_Spawn
        lfs     %f0, 0x2C4(%r29)
        stfs    %f0, 0x235C(%r31)
        b       46f
45:     apply_spin
46:     li      %r0, 0
        stw     %r0, 0x2348(%r31)
        b       99f
50:     mr      %r3, %r30
        bl      ftCliffCommon_80081298
        cmpwi   %r3, 0
        beq     99f
        restore_pose
        mr      %r3, %r30
        bl      ftCliffCommon_80081370
99:     lwz     %r28, 120(%r1)
        epilogue 136

        .org    0x80105978 - BASE
fn_80105978:
        prologue 32
        lwz     %r31, 0x2C(%r3)
        half_pi_times %r31, 0x2C
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotY
        .irp    off, 0x80, 0xEC, 0xE4, 0x2350, 0x2354, 0x2358, 0x235C, 0x2360, 0x2374, 0x2378
        lfs     %f0, \off(%r31)
        fneg    %f0, %f0
        stfs    %f0, \off(%r31)
        .endr
        epilogue 32
