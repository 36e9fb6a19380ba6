# Fennow's rolling special at its guest addresses, written from the steps of
# its entry, charge and shared functions: the pose restore, the spin sound
# with its three sound sites, the state set-up with its scale capture, both
# entries, the start and charge physics, the air gravity (four copies), the
# ground charge and full charge per frame, the release and the reversal;
# the callees are the test's stand-ins.
        .text
        .globl  ftFw_SpecialS_8013D658, ftFw_SpecialS_8013DC64, ftFw_SpecialS_8013DD54
        .globl  ftFw_SpecialN_Enter, ftFw_SpecialAirN_Enter, ftFw_SpecialNLoop_Anim
        .globl  ftFw_SpecialNFull_Anim, ftFw_SpecialNLoop_IASA, ftFw_SpecialNStart_Phys
        .globl  ftFw_SpecialNLoop_Phys, ftFw_SpecialAirNStart_Phys, ftFw_SpecialAirNChargeLoop_Phys
        .globl  ftFw_SpecialAirNChargeFull_Phys, ftFw_SpecialAirNEnd_Phys, ftFw_SpecialN_8014222C
        .globl  ftFw_SpecialS_8013D764, ftFw_SpecialS_8013D8E4, ftFw_SpecialNHit_Phys
        .globl  ftFw_SpecialNEnd_Coll, ftFw_SpecialAirNEnd_Coll, ftFw_SpecialAirNChargeLoop_Anim
        .globl  ftFw_SpecialNFull_IASA, ftFw_SpecialAirNChargeLoop_IASA, ftFw_SpecialAirNChargeFull_IASA
        .globl  ftFw_SpecialNStart_Coll, ftFw_SpecialNLoop_Coll, ftFw_SpecialNFull_Coll
        .globl  ftFw_SpecialAirNChargeLoop_Coll, ftFw_SpecialAirNChargeFull_Coll
        .globl  ftFw_SpecialS_8013DA24, ftFw_SpecialNEnd_Phys, ftFw_SpecialNHit_Coll
        .globl  ftFw_SpecialNTurn_Anim, ftFw_SpecialNStart_Anim, ftFw_SpecialAirNStart_Anim
        .globl  ftFw_SpecialAirNStart_Coll, ftFw_SpecialAirNStartTurn_Anim, ftFw_SpecialAirNStartTurn_Phys
        .globl  ftFw_SpecialAirNStartTurn_Coll, ftFw_SpecialNTurn_Phys, ftFw_SpecialNTurn_Coll
        .globl  ftFw_SpecialNHit_Anim, ftFw_SpecialNEnd_Anim, ftFw_SpecialAirNEnd_Anim
        .globl  ftFw_SpecialNRelease_Anim, ftFw_SpecialNRelease_IASA, ftFw_SpecialNRelease_Phys
        .globl  ftFw_SpecialNRelease_Coll, ftFw_SpecialAirNChargeRelease_Phys
        .globl  ftFw_SpecialAirNChargeRelease_Coll, ftFw_SpecialAirNChargeRelease_Anim
        .globl  ftFw_SpecialAirNChargeFull_Anim, ftFw_SpecialS_8013D8B0, ftFw_SpecialNFull_Phys
        .set    BASE, 0x8013D658
        .set    KZ, -0x7000             # single 0.0
        .set    K1, -0x6FFC             # single 1.0
        .set    KM1, -0x6FF8            # single -1.0
        .set    KHPI, -0x6FF4           # single pi/2
        .set    KPI, -0x6FF0            # double pi
        .set    KTWO, -0x6FE8           # double 2.0
        .set    KBIAS, -0x6FD8          # double 2^52 + 2^31
        .set    KDEG, -0x6FCC           # single pi/180
        .set    KTINY, -0x6FC4          # single 0.0001
        .set    KSKID, -0x6FC0          # single -0.05
        .set    KTHREE, -0x6FB8         # double 3.0
        .set    KD1, -0x6FB0            # double 1.0
        .set    KDM1, -0x6FA8           # double -1.0
        .set    KHALF, -0x6FA0          # single 0.5

        # A frame of \size bytes keeping r31 down to r(32 - \regs).
        .macro  prologue size, regs
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        .if \regs > 0
        stw     %r31, \size-4(%r1)
        .endif
        .if \regs > 1
        stw     %r30, \size-8(%r1)
        .endif
        .if \regs > 2
        stw     %r29, \size-12(%r1)
        .endif
        .if \regs > 3
        stw     %r28, \size-16(%r1)
        .endif
        .endm

        .macro  epilogue size, regs
        lwz     %r0, \size+4(%r1)
        .if \regs > 0
        lwz     %r31, \size-4(%r1)
        .endif
        .if \regs > 1
        lwz     %r30, \size-8(%r1)
        .endif
        .if \regs > 2
        lwz     %r29, \size-12(%r1)
        .endif
        .if \regs > 3
        lwz     %r28, \size-16(%r1)
        .endif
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
        two_pi
1:      lfs     %f1, 0x2354(%r31)
        lfs     %f12, KZ(%r2)
        fcmpo   %cr0, %f1, %f12
        bge     2f
        fadd    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0x2354(%r31)
        b       1b
2:      lfs     %f1, 0x2354(%r31)
        fcmpo   %cr0, %f1, %f0
        ble     3f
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

        # Model part 0 turned to the half-turn.
        .macro  half_turn
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, KHPI(%r2)
        bl      ftPartSetRotY
        .endm

        # f\fr = the single of the s32 at \off(r31), through the stack;
        # \first: the high word and f13 = the bias set up too.
        .macro  to_single fr, off, first
        lwz     %r0, \off(%r31)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x14(%r1)
        .if \first
        lis     %r0, 0x4330
        stw     %r0, 0x10(%r1)
        lfd     %f13, KBIAS(%r2)
        .endif
        lfd     \fr, 0x10(%r1)
        fsubs   \fr, \fr, %f13
        .endm

        # The s32 at \off(r31) = f\fr truncated.
        .macro  to_s32 fr, off
        fctiwz  \fr, \fr
        stfd    \fr, 0x18(%r1)
        lwz     %r0, 0x1C(%r1)
        stw     %r0, \off(%r31)
        .endm

        # The four hooks, through the record fetched again from the GObj r30.
        .macro  hook_set
        lwz     %r3, 0x2C(%r30)
        lis     %r4, 0x8014
        addi    %r5, %r4, -0x29A8       # 0x8013D658
        stw     %r5, 0x21E4(%r3)
        stw     %r5, 0x21DC(%r3)
        addi    %r5, %r4, -0x289C       # 0x8013D764
        stw     %r5, 0x21C0(%r3)
        addi    %r5, %r4, 0x222C
        stw     %r5, 0x21F8(%r3)
        .endm

        # Fighter_ChangeMotionState(r30, \state, \flags, f1 = the frame or
        # 0.0, f2 = \rate, f3 = 0.0, r6 = 0).
        .macro  change state, flags_hi, flags_lo, frame, rate
        mr      %r3, %r30
        li      %r4, \state
        lis     %r5, \flags_hi
        ori     %r5, %r5, \flags_lo
        .if \frame
        lfs     %f1, 0x894(%r31)
        .else
        lfs     %f1, KZ(%r2)
        .endif
        lfs     %f2, \rate(%r2)
        lfs     %f3, KZ(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        # The joint r29 scaled from the three singles at \src and marked
        # dirty unless it says otherwise or is marked already.
        .macro  set_scale src
        cmplwi  %r29, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r5, %r3, 0x3EA0
        addi    %r3, %r3, 0x3E98
        li      %r4, 760
        bl      __assert
1:      cmplwi  \src, 0
        bne     2f
        lis     %r3, 0x804D
        addi    %r5, %r3, 0x3EA8
        addi    %r3, %r3, 0x3E98
        li      %r4, 761
        bl      __assert
2:      lwz     %r11, 0(\src)
        lwz     %r12, 4(\src)
        lwz     %r0, 8(\src)
        stw     %r11, 0x2C(%r29)
        stw     %r12, 0x30(%r29)
        stw     %r0, 0x34(%r29)
        cmplwi  %r29, 0
        beq     4f
        lwz     %r0, 0x14(%r29)
        andis.  %r11, %r0, 0x0200
        bne     4f
        lwz     %r0, 0x14(%r29)
        andis.  %r11, %r0, 0x0080
        bne     3f
        lwz     %r0, 0x14(%r29)
        andi.   %r11, %r0, 0x40
        bne     4f
3:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
4:
        .endm

        # One squash step with the vector at r1 + vec: r30 the GObj, r31 the
        # record; the saved scale when the step is not 0 to 3.
        .macro  squash vec
        lwz     %r29, 0x28(%r30)
        lwz     %r0, 0x2348(%r31)
        cmplwi  %r0, 3
        ble     6f
        addi    %r28, %r31, 0x2230
        set_scale %r28
        b       7f
6:      lfs     %f0, 0x2230(%r31)
        stfs    %f0, \vec(%r1)
        lwz     %r0, 0x2348(%r31)
        slwi    %r4, %r0, 2
        lis     %r5, 0x803D
        addi    %r5, %r5, 0x05C8
        lfsx    %f1, %r5, %r4
        lfs     %f0, 0x2234(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \vec+4(%r1)
        addi    %r5, %r5, 0x10
        lfsx    %f1, %r5, %r4
        lfs     %f0, 0x2238(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \vec+8(%r1)
        addi    %r28, %r1, \vec
        set_scale %r28
        lwz     %r3, 0x2348(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2348(%r31)
7:
        .endm

        # r30 = the revolution sound of the airborne word.
        .macro  sound_id
        lwz     %r0, 0xE0(%r31)
        lis     %r30, 3
        cmpwi   %r0, 1
        ori     %r30, %r30, 0xD0D0      # 250064
        bne     8f
        addi    %r30, %r30, 3           # 250067
8:
        .endm

        .macro  roll_sound
        mr      %r3, %r31
        mr      %r4, %r30
        li      %r5, 127
        li      %r6, 64
        bl      ft_80088510
        .endm

        # The pose restore's four steps: r31 the record, r29 the joint, r28
        # free.
        .macro  restore
        addi    %r28, %r31, 0x2230
        set_scale %r28
        half_pi_times %r31, 0x2C
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotY
        lfs     %f1, 0x2360(%r31)
        lfs     %f0, KZ(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     5f
        stfs    %f1, 0x2C(%r31)
5:      stfs    %f0, 0x2360(%r31)
        .endm

ftFw_SpecialS_8013D658:
        prologue 32, 4
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        restore
        epilogue 32, 4

        .org    0x8013D764 - BASE
ftFw_SpecialS_8013D764:
        prologue 40, 2
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x234C(%r31)
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 350
        beq     1f
        cmpwi   %r0, 351
        beq     1f
        cmpwi   %r0, 358
        beq     1f
        cmpwi   %r0, 359
        bne     9f
1:      lwz     %r4, 0x2D4(%r31)
        lwz     %r3, 0x2340(%r31)
        lwz     %r0, 0x38(%r4)
        subf    %r0, %r0, %r3
        stw     %r0, 0x2340(%r31)
        lfs     %f0, 0x2374(%r31)
        stfs    %f0, 0x2C(%r31)
        mr      %r3, %r30
        bl      ftColl_8007AFF8
        change  362, 0x0C4C, 0x0292, 1, KZ
        lis     %r4, 0x8014
        addi    %r5, %r4, -0x29A8       # 0x8013D658
        stw     %r5, 0x21E4(%r31)
        stw     %r5, 0x21DC(%r31)
        li      %r0, 0
        stw     %r0, 0x21C0(%r31)
        lwz     %r4, 0x2D4(%r31)
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     2f
        lfs     %f1, 0x80(%r31)
        lfs     %f0, 0x88(%r4)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x80(%r31)
        b       3f
2:      lfs     %f1, 0xEC(%r31)
        lfs     %f0, 0x88(%r4)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x80(%r31)
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
3:      lwz     %r4, 0x2D4(%r31)
        lfs     %f0, 0x8C(%r4)
        stfs    %f0, 0x84(%r31)
        lfs     %f0, KZ(%r2)
        stfs    %f0, 0x78(%r31)
        stfs    %f0, 0x74(%r31)
        stfs    %f0, 0xE4(%r31)
        stfs    %f0, 0xEC(%r31)
        stfs    %f0, 0x2360(%r31)
        half_turn
        mr      %r3, %r31
        lis     %r4, 3
        ori     %r4, %r4, 0xD0D6        # 250070
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
9:      epilogue 40, 2

        # f1 = |the roll's speed|: the air speed when the airborne word is
        # 1, else the ground speed.
        .macro  roll_speed
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        bne     1f
        lfs     %f1, 0x80(%r31)
        b       2f
1:      lfs     %f1, 0xEC(%r31)
2:      lfs     %f0, KZ(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     3f
        fneg    %f1, %f1
3:
        .endm

        # The one-shot hook of the turn's end: two calls with the GObj.
        .org    0x8013D8B0 - BASE
ftFw_SpecialS_8013D8B0:
        prologue 24, 1
        mr      %r31, %r3
        bl      ft_80089824
        mr      %r3, %r31
        bl      ft_800892A0
        epilogue 24, 1

        .org    0x8013D8E4 - BASE
ftFw_SpecialS_8013D8E4:
        prologue 48, 3
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x914(%r31)
        lwz     %r4, 0x2D4(%r31)
        roll_speed
        lfs     %f0, 0xCC(%r4)
        fcmpo   %cr0, %f1, %f0
        bge     4f
        li      %r0, 0
        stw     %r0, 0x914(%r31)
        mr      %r3, %r31
        bl      ftCo_800BFFAC
        b       5f
4:      cmpwi   %r29, 0
        bne     5f
        li      %r0, 1
        stw     %r0, 0x914(%r31)
5:      lwz     %r0, 0x914(%r31)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r4, 0x2D4(%r31)
        roll_speed
        lfs     %f0, 0x80(%r4)
        fadds   %f0, %f0, %f1
        lfs     %f2, 0x84(%r4)
        fmuls   %f0, %f2, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 0x18(%r1)
        lwz     %r4, 0x1C(%r1)
        cmpwi   %r4, 2
        bge     6f
        li      %r4, 1
6:      addi    %r3, %r31, 0x914
        mr      %r5, %r30
        bl      ftColl_8007ABD0
9:      epilogue 48, 3

        .org    0x8013DA24 - BASE
ftFw_SpecialS_8013DA24:
        prologue 80, 4
        stw     %r27, 80-20(%r1)
        stw     %r26, 80-24(%r1)
        mr      %r30, %r3
        mr      %r27, %r4
        mr      %r26, %r5
        frsp    %f1, %f1
        stfs    %f1, 0x10(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lfs     %f0, 0x2374(%r31)
        stfs    %f0, 0x2C(%r31)
        bl      ftColl_8007AFF8
        lfs     %f0, 0x2C(%r31)
        lfs     %f2, K1(%r2)
        cmpwi   %r27, 0
        beq     2f
        li      %r4, 361
        fcmpu   %cr0, %f0, %f2
        bne     1f
        li      %r4, 360
        b       1f
2:      li      %r4, 353
        fcmpu   %cr0, %f0, %f2
        bne     1f
        li      %r4, 352
1:      mr      %r3, %r30
        mr      %r5, %r26
        lfs     %f1, 0x10(%r1)
        lfs     %f2, K1(%r2)
        lfs     %f3, KZ(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lwz     %r4, 0x2D4(%r31)
        lfs     %f12, KZ(%r2)
        cmpwi   %r27, 0
        beq     3f
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x90(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x84(%r31)
        lfs     %f1, 0x94(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        stfs    %f12, 0xE4(%r31)
        stfs    %f12, 0xEC(%r31)
        b       4f
3:      lfs     %f0, 0xEC(%r31)
        lfs     %f1, 0x90(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xEC(%r31)
        stfs    %f12, 0x78(%r31)
        stfs    %f12, 0x84(%r31)
4:      hook_set
        restore
        lfs     %f0, KZ(%r2)
        stfs    %f0, 0x2360(%r31)
        half_pi_times %r31, 0x2C
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotY
        lwz     %r27, 80-20(%r1)
        lwz     %r26, 80-24(%r1)
        epilogue 80, 4

        .org    0x8013DC64 - BASE
ftFw_SpecialS_8013DC64:
        prologue 48, 3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lis     %r30, 0x804D
        cmplwi  %r29, 0
        bne     1f
        addi    %r3, %r30, 0x3E98
        li      %r4, 823
        addi    %r5, %r30, 0x3EA0
        bl      __assert
1:      addi    %r3, %r31, 0x2230
        cmplwi  %r3, 0
        bne     2f
        addi    %r3, %r30, 0x3E98
        li      %r4, 824
        addi    %r5, %r30, 0x3EA8
        bl      __assert
2:      lwz     %r11, 0x2C(%r29)
        lwz     %r12, 0x30(%r29)
        lwz     %r0, 0x34(%r29)
        stw     %r11, 0x2230(%r31)
        stw     %r12, 0x2234(%r31)
        stw     %r0, 0x2238(%r31)
        li      %r12, 0                 # 0, also the bits of 0.0
        stw     %r12, 0xEC(%r31)
        lwz     %r4, 0x2D4(%r31)
        lwz     %r0, 0x34(%r4)
        stw     %r0, 0x2340(%r31)
        li      %r0, -1
        stw     %r0, 0x2344(%r31)
        stw     %r0, 0x2348(%r31)
        stw     %r12, 0x234C(%r31)
        stw     %r12, 0x2354(%r31)
        stw     %r12, 0x2378(%r31)
        stw     %r12, 0x2360(%r31)
        stw     %r12, 0x2364(%r31)
        stw     %r12, 0x2368(%r31)
        lfs     %f1, 0xA0(%r4)
        to_s32  %f1, 0x236C
        stw     %r12, 0x2370(%r31)
        lis     %r4, 0x8014
        addi    %r5, %r4, -0x289C       # 0x8013D764
        stw     %r5, 0x21C0(%r31)
        addi    %r5, %r4, 0x222C
        stw     %r5, 0x21F8(%r31)
        epilogue 48, 3

        .org    0x8013DD54 - BASE
ftFw_SpecialS_8013DD54:
        prologue 40, 3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        sound_id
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
        epilogue 40, 3

        # The two entries: \first / \second by the facing copy, then the
        # entry's own writes.
        .macro  entry first, second, air
        prologue 48, 2
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, 0x2C(%r31)
        stfs    %f0, 0x2374(%r31)
        lfs     %f0, 0x2374(%r31)
        lfs     %f1, K1(%r2)
        li      %r4, \second
        fcmpu   %cr0, %f0, %f1
        bne     1f
        li      %r4, \first
1:      mr      %r3, %r30
        li      %r5, 0
        lfs     %f1, KZ(%r2)
        lfs     %f2, K1(%r2)
        lfs     %f3, KZ(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        li      %r0, 0
        stw     %r0, 0x220C(%r31)
        stw     %r0, 0x2208(%r31)
        stw     %r0, 0x2204(%r31)
        stw     %r0, 0x2200(%r31)
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        mr      %r3, %r30
        bl      ftFw_SpecialS_8013DC64
        lwz     %r4, 0x2D4(%r31)
        .if \air
        lfs     %f0, 0x3C(%r4)
        stfs    %f0, 0x78(%r31)
        lfs     %f0, 0x54(%r4)
        stfs    %f0, 0x235C(%r31)
        .else
        lfs     %f0, KZ(%r2)
        stfs    %f0, 0x78(%r31)
        stfs    %f0, 0x84(%r31)
        lfs     %f0, 0x44(%r4)
        stfs    %f0, 0x235C(%r31)
        .endif
        epilogue 48, 2
        .endm

        .org    0x8013DEA8 - BASE
ftFw_SpecialN_Enter:
        entry   346, 347, 0

        .org    0x8013DF60 - BASE
ftFw_SpecialAirN_Enter:
        entry   354, 355, 1

        # The charge per frame; \loop: the charge's switch to the full
        # charge \full.
        .macro  charge loop, full=349
        prologue 64, 3
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r4, 0
        bl      ftFw_SpecialS_8013DD54
        lfs     %f0, KZ(%r2)
        stfs    %f0, 0x2360(%r31)
        lwz     %r29, 0x2D4(%r31)
        to_single %f1, 0x236C, 1
        lfs     %f0, 0xA8(%r29)
        fadds   %f1, %f1, %f0
        to_s32  %f1, 0x236C
        to_single %f1, 0x236C, 0
        lfs     %f0, 0xA4(%r29)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     2f
        lfs     %f1, 0xA4(%r29)
        to_s32  %f1, 0x236C
        .if \loop
        lwz     %r0, 0x2370(%r31)
        cmpwi   %r0, 0
        bne     3f
        mr      %r3, %r31
        li      %r4, 5
        li      %r5, 0
        bl      ftCo_800BFFD0
3:      li      %r0, 1
        stw     %r0, 0x2370(%r31)
        change  \full, 0x0C4C, 0x0292, 1, KZ
        .else
        li      %r0, 1
        stw     %r0, 0x2370(%r31)
        .endif
2:      lfs     %f0, KDEG(%r2)
        lfs     %f1, 0xAC(%r29)
        fmuls   %f12, %f0, %f1
        to_single %f2, 0x236C, 1
        fmuls   %f12, %f2, %f12
        lfs     %f1, 0x2374(%r31)
        lfs     %f2, 0x2354(%r31)
        fmadds  %f12, %f1, %f12, %f2
        stfs    %f12, 0x2354(%r31)
        apply_spin
        half_turn
        epilogue 64, 3
        .endm

        # A start's animation end: the charge, frozen at frame 0; on the
        # ground the creep speed goes to the ground speed too.
        .macro  start_anim charge, ground
        prologue 40, 2
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, KZ(%r2)
        stfs    %f0, 0x2360(%r31)
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        change  \charge, 0x0004, 0x0012, 0, KZ
        hook_set
        lfs     %f0, KZ(%r2)
        stfs    %f0, 0x894(%r31)
        mr      %r3, %r30
        lfs     %f1, KZ(%r2)
        bl      ftAnim_SetAnimRate
        lfs     %f1, KTINY(%r2)
        lfs     %f0, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x80(%r31)
        .if \ground
        stfs    %f0, 0xEC(%r31)
        .endif
        lfs     %f1, KZ(%r2)
        stfs    %f1, 0x74(%r31)
        .if \ground
        stfs    %f1, 0xE4(%r31)
        .endif
        half_turn
9:      epilogue 40, 2
        .endm

        .org    0x8013E014 - BASE
ftFw_SpecialNStart_Anim:
        start_anim 348, 1

        .org    0x8013E0F0 - BASE
ftFw_SpecialNLoop_Anim:
        charge  1

        .org    0x8013E2A0 - BASE
ftFw_SpecialNFull_Anim:
        charge  0

        .set    PTURN, -0x5D68          # double 0.2
        .set    PTWOPI, -0x5D88         # double 2 pi
        .set    PZERO, -0x5D98          # single 0.0
        .set    PHALF, -0x5D94          # single pi/2

        .org    0x8013E410 - BASE
ftFw_SpecialNRelease_Anim:
        prologue 112, 4
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r4, 0
        bl      ftFw_SpecialS_8013DD54
        lfs     %f0, KZ(%r2)
        stfs    %f0, 0x2360(%r31)
        squash  0x28
        lwz     %r3, 0x234C(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x234C(%r31)
        lwz     %r4, 0x2D4(%r31)
        lwz     %r3, 0x234C(%r31)
        lwz     %r0, 0x9C(%r4)
        cmpw    %r3, %r0
        blt     1f
        lwz     %r0, 0x914(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r0, 0x918(%r31)
        clrlwi  %r0, %r0, 31
        subfic  %r0, %r0, 1
        stw     %r0, 0x918(%r31)
        li      %r0, 0
        stw     %r0, 0x234C(%r31)
1:      mr      %r3, %r30
        bl      ftFw_SpecialS_8013D8E4
        to_single %f1, 0x236C, 1
        lfs     %f0, KDEG(%r2)
        fmuls   %f1, %f0, %f1
        lwz     %r4, 0x2D4(%r31)
        lfd     %f3, PTURN(%r2)
        lfs     %f4, 0x98(%r4)
        fmul    %f3, %f3, %f4
        lfs     %f4, 0x2374(%r31)
        fmul    %f3, %f3, %f4
        frsp    %f3, %f3
        fmuls   %f1, %f1, %f3
        stfs    %f1, 0x34(%r1)
        lfs     %f2, 0x2354(%r31)
        stfs    %f2, 0x30(%r1)
        fadds   %f2, %f2, %f1
        stfs    %f2, 0x2354(%r31)
        apply_spin
        lwz     %r3, 0x2340(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0x2340(%r31)
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        bgt     8f
        lfs     %f1, 0x2354(%r31)
        lfd     %f2, KPI(%r2)
        lfd     %f3, KTWO(%r2)
        fdiv    %f2, %f2, %f3
        fcmpo   %cr0, %f1, %f2
        ble     8f
        lfd     %f3, KTHREE(%r2)
        fmul    %f3, %f2, %f3
        fcmpo   %cr0, %f1, %f3
        bge     8f
        lfd     %f4, KPI(%r2)
        lfs     %f5, 0x34(%r1)
        lfs     %f0, KZ(%r2)
        lfs     %f6, 0x30(%r1)
        fcmpo   %cr0, %f5, %f0
        ble     2f
        fcmpo   %cr0, %f6, %f4
        bge     8f
        fcmpo   %cr0, %f1, %f4
        ble     8f
        b       3f
2:      fcmpo   %cr0, %f6, %f4
        ble     8f
        fcmpo   %cr0, %f1, %f4
        bge     8f
3:      li      %r0, 0
        stw     %r0, 0x2340(%r31)
        mr      %r3, %r30
        li      %r4, 0
        lis     %r5, 4
        ori     %r5, %r5, 0x0012
        lfs     %f1, KZ(%r2)
        bl      ftFw_SpecialS_8013DA24
        b       9f
8:      half_turn
9:      epilogue 112, 4

        .org    0x8013E7E0 - BASE
ftFw_SpecialNTurn_Anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stmw    %r27, 0x3C(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r4, 1
        bl      ftFw_SpecialS_8013DD54
        lwz     %r29, 0x28(%r30)
        lwz     %r0, 0x2348(%r31)
        cmplwi  %r0, 3
        ble     6f
        addi    %r28, %r31, 0x2230
        set_scale %r28
        b       7f
6:      lfs     %f0, 0x2230(%r31)
        stfs    %f0, 0x24(%r1)
        lwz     %r0, 0x2348(%r31)
        slwi    %r4, %r0, 2
        lis     %r5, 0x803D
        addi    %r5, %r5, 0x05C8
        lfsx    %f1, %r5, %r4
        lfs     %f0, 0x2234(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x28(%r1)
        addi    %r5, %r5, 0x10
        lfsx    %f1, %r5, %r4
        lfs     %f0, 0x2238(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x2C(%r1)
        addi    %r28, %r1, 0x24
        set_scale %r28
        lwz     %r3, 0x2348(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2348(%r31)
7:      lwz     %r4, 0x2D4(%r31)
        lfd     %f0, PTURN(%r2)
        lfs     %f1, 0x6C(%r4)
        fmul    %f0, %f0, %f1
        lfs     %f1, 0x2374(%r31)
        fneg    %f1, %f1
        lfs     %f2, 0x2354(%r31)
        fmadd   %f0, %f0, %f1, %f2
        frsp    %f0, %f0
        stfs    %f0, 0x2354(%r31)
1:      lfs     %f1, 0x2354(%r31)
        lfs     %f0, PZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        lfd     %f0, PTWOPI(%r2)
        fadd    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0x2354(%r31)
        b       1b
2:      lfs     %f1, 0x2354(%r31)
        lfd     %f0, PTWOPI(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     3f
        fsub    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0x2354(%r31)
        b       2b
3:      mr      %r3, %r31
        li      %r4, 3
        lfs     %f1, 0x2354(%r31)
        bl      ftPartSetRotX
        lwz     %r3, 0x2340(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0x2340(%r31)
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        bgt     4f
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        lfs     %f0, 0x2374(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2374(%r31)
        mr      %r3, %r30
        li      %r4, 0
        lis     %r5, 4
        ori     %r5, %r5, 0x0012
        lfs     %f1, PZERO(%r2)
        bl      ftFw_SpecialS_8013DA24
        b       9f
4:      lwz     %r4, 0x2D4(%r31)
        lwz     %r3, 0x2364(%r31)
        lwz     %r0, 0x70(%r4)
        divw    %r5, %r3, %r0
        mullw   %r5, %r5, %r0
        subf.   %r5, %r5, %r3
        bne     5f
        lfs     %f0, 0x844(%r31)
        fneg    %f1, %f0
        lfs     %f2, 0x848(%r31)
        bl      atan2f
        stfs    %f1, 0x30(%r1)
        li      %r3, 1023
        mr      %r4, %r30
        addi    %r5, %r31, 0xB0
        addi    %r6, %r31, 0x2C
        addi    %r7, %r1, 0x30
        crclr   6
        bl      efSync_Spawn
5:      lwz     %r3, 0x2364(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2364(%r31)
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, PHALF(%r2)
        bl      ftPartSetRotY
9:      lmw     %r27, 0x3C(%r1)
        lwz     %r0, 0x54(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr

        .org    0x8013EAD8 - BASE
ftFw_SpecialNEnd_Anim:
        prologue 64, 4
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, KZ(%r2)
        stfs    %f0, 0x2360(%r31)
        squash  0x20
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        lwz     %r29, 0x28(%r30)
        restore
        mr      %r3, %r30
        bl      ft_8008A2BC
9:      epilogue 64, 4

        .org    0x8013EDB0 - BASE
ftFw_SpecialAirNStart_Anim:
        start_anim 356, 0

        .org    0x8013EE84 - BASE
ftFw_SpecialAirNChargeLoop_Anim:
        charge  1, 357

        # The release: the roll \roll at the charge's speed, stored at
        # \speed.
        .macro  release roll, speed
        prologue 56, 3
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x65C(%r31)
        andi.   %r0, %r0, 0x200
        bne     9f
        change  \roll, 0x0004, 0x1092, 1, KZ
        hook_set
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lwz     %r29, 0x2D4(%r31)
        to_single %f1, 0x236C, 1
        lfs     %f0, 0xA0(%r29)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0xC0(%r29)
        fmuls   %f1, %f0, %f1
        lfs     %f0, 0x2374(%r31)
        fmuls   %f1, %f0, %f1
        stfs    %f1, \speed(%r31)
        half_turn
        apply_spin
        mr      %r3, %r31
        lis     %r4, 3
        ori     %r4, %r4, 0xD0D9        # 250073
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
9:      epilogue 56, 3
        .endm

        .org    0x8013F034 - BASE
ftFw_SpecialAirNChargeFull_Anim:
        charge  0

        .org    0x8013F1A4 - BASE
ftFw_SpecialAirNChargeRelease_Anim:
        prologue 112, 4
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r4, 0
        bl      ftFw_SpecialS_8013DD54
        lfs     %f0, KZ(%r2)
        stfs    %f0, 0x2360(%r31)
        squash  0x28
        lwz     %r3, 0x234C(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x234C(%r31)
        lwz     %r4, 0x2D4(%r31)
        lwz     %r3, 0x234C(%r31)
        lwz     %r0, 0x9C(%r4)
        cmpw    %r3, %r0
        blt     1f
        lwz     %r0, 0x914(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r0, 0x918(%r31)
        clrlwi  %r0, %r0, 31
        subfic  %r0, %r0, 1
        stw     %r0, 0x918(%r31)
        li      %r0, 0
        stw     %r0, 0x234C(%r31)
1:      mr      %r3, %r30
        bl      ftFw_SpecialS_8013D8E4
        lwz     %r4, 0x2D4(%r31)
        lfd     %f3, PTURN(%r2)
        lfs     %f4, 0x98(%r4)
        fmul    %f3, %f3, %f4
        lfs     %f4, 0x2374(%r31)
        fmul    %f3, %f3, %f4
        frsp    %f3, %f3
        to_single %f1, 0x236C, 1
        lfs     %f0, KDEG(%r2)
        fmuls   %f1, %f0, %f1
        lfs     %f0, 0xBC(%r4)
        fmuls   %f1, %f1, %f0
        fmuls   %f1, %f3, %f1
        stfs    %f1, 0x34(%r1)
        lfs     %f2, 0x2354(%r31)
        stfs    %f2, 0x30(%r1)
        fadds   %f2, %f2, %f1
        stfs    %f2, 0x2354(%r31)
        apply_spin
        lwz     %r3, 0x2340(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0x2340(%r31)
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        ble     2f
        half_turn
        b       9f
2:      lfs     %f1, 0x2354(%r31)
        lfd     %f2, KPI(%r2)
        lfd     %f3, KTWO(%r2)
        fdiv    %f2, %f2, %f3
        fcmpo   %cr0, %f1, %f2
        ble     8f
        lfd     %f3, KTHREE(%r2)
        fmul    %f3, %f2, %f3
        fcmpo   %cr0, %f1, %f3
        bge     8f
        lfd     %f4, KPI(%r2)
        lfs     %f5, 0x34(%r1)
        lfs     %f0, KZ(%r2)
        lfs     %f6, 0x30(%r1)
        fcmpo   %cr0, %f5, %f0
        ble     3f
        fcmpo   %cr0, %f6, %f4
        bge     8f
        fcmpo   %cr0, %f1, %f4
        ble     8f
        b       4f
3:      fcmpo   %cr0, %f6, %f4
        ble     8f
        fcmpo   %cr0, %f1, %f4
        bge     8f
4:      li      %r0, 0
        stw     %r0, 0x2340(%r31)
        mr      %r3, %r30
        li      %r4, 1
        lis     %r5, 4
        ori     %r5, %r5, 0x0012
        lfs     %f1, KZ(%r2)
        bl      ftFw_SpecialS_8013DA24
        b       9f
8:      lwz     %r3, 0x5E8(%r31)
        lwz     %r29, 0(%r3)
        cmplwi  %r29, 0
        bne     5f
        lis     %r3, 0x804D
        addi    %r5, %r3, 0x3EA0
        addi    %r3, %r3, 0x3E98
        li      %r4, 660
        bl      __assert
5:      lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0002
        beq     6f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3E98
        li      %r4, 661
        lis     %r5, 0x803D
        addi    %r5, %r5, 0x05E8
        bl      __assert
6:      lfs     %f0, KHPI(%r2)
        stfs    %f0, 0x20(%r29)
        cmplwi  %r29, 0
        beq     9f
        lwz     %r0, 0x14(%r29)
        andis.  %r11, %r0, 0x0200
        bne     9f
        lwz     %r0, 0x14(%r29)
        andis.  %r11, %r0, 0x0080
        bne     7f
        lwz     %r0, 0x14(%r29)
        andi.   %r11, %r0, 0x40
        bne     9f
7:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
9:      epilogue 112, 4

        .org    0x8013F708 - BASE
ftFw_SpecialAirNStartTurn_Anim:
        prologue 72, 4
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r4, 1
        bl      ftFw_SpecialS_8013DD54
        lwz     %r29, 0x28(%r30)
        lwz     %r0, 0x2348(%r31)
        cmplwi  %r0, 3
        ble     6f
        addi    %r28, %r31, 0x2230
        set_scale %r28
        b       7f
6:      lfs     %f0, 0x2230(%r31)
        stfs    %f0, 0x20(%r1)
        lwz     %r0, 0x2348(%r31)
        slwi    %r4, %r0, 2
        lis     %r5, 0x803D
        addi    %r5, %r5, 0x05C8
        lfsx    %f1, %r5, %r4
        lfs     %f0, 0x2234(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x24(%r1)
        addi    %r5, %r5, 0x10
        lfsx    %f1, %r5, %r4
        lfs     %f0, 0x2238(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x28(%r1)
        addi    %r28, %r1, 0x20
        set_scale %r28
        lwz     %r3, 0x2348(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2348(%r31)
7:      lwz     %r4, 0x2D4(%r31)
        lfd     %f0, PTURN(%r2)
        lfs     %f1, 0x6C(%r4)
        fmul    %f0, %f0, %f1
        lfs     %f1, 0x2374(%r31)
        fneg    %f1, %f1
        fmul    %f0, %f0, %f1
        frsp    %f0, %f0
        lfs     %f1, 0xBC(%r4)
        lfs     %f2, 0x2354(%r31)
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 0x2354(%r31)
        apply_spin
        lwz     %r3, 0x2340(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0x2340(%r31)
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 1
        blt     8f
        lwz     %r3, 0x2364(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2364(%r31)
        half_turn
        b       9f
8:      li      %r0, 0
        stw     %r0, 0x2340(%r31)
        lfs     %f0, 0x2374(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2374(%r31)
        mr      %r3, %r30
        li      %r4, 0
        lis     %r5, 4
        ori     %r5, %r5, 0x0012
        lfs     %f1, KZ(%r2)
        bl      ftFw_SpecialS_8013DA24
9:      epilogue 72, 4

        .org    0x8013F9C0 - BASE
ftFw_SpecialAirNEnd_Anim:
        prologue 88, 4
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, KZ(%r2)
        stfs    %f0, 0x2360(%r31)
        squash  0x24
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        lwz     %r29, 0x28(%r30)
        restore
        lwz     %r4, 0x2D4(%r31)
        lfs     %f2, 0xD8(%r4)
        lfs     %f0, KZ(%r2)
        fcmpu   %cr0, %f2, %f0
        bne     1f
        mr      %r3, %r30
        bl      ftCo_Fall_Enter
        b       9f
1:      mr      %r3, %r30
        li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        lfs     %f1, K1(%r2)
        bl      ftCo_80096900
9:      epilogue 88, 4

        .org    0x8013FCAC - BASE
ftFw_SpecialNHit_Anim:
        prologue 80, 4
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        squash  0x20
        lwz     %r4, 0x2D4(%r31)
        lfd     %f0, PTURN(%r2)
        lfs     %f1, 0x6C(%r4)
        fmul    %f0, %f0, %f1
        lfs     %f1, 0x2374(%r31)
        fneg    %f1, %f1
        fmul    %f0, %f0, %f1
        frsp    %f0, %f0
        lfs     %f1, 0xBC(%r4)
        lfs     %f2, 0x2354(%r31)
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 0x2354(%r31)
        apply_spin
        half_turn
        epilogue 80, 4

        .org    0x8013FF04 - BASE
ftFw_SpecialNLoop_IASA:
        release 350, 0xEC
        .org    0x80140064 - BASE
ftFw_SpecialNFull_IASA:
        release 350, 0xEC
        .org    0x801401C4 - BASE
ftFw_SpecialNRelease_IASA:
        prologue 48, 3
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0x620(%r31)
        lfs     %f0, KZ(%r2)
        fmr     %f2, %f1
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f2, %f1
1:      lwz     %r4, 0x2D4(%r31)
        lfs     %f3, 0x68(%r4)
        fcmpo   %cr0, %f2, %f3
        ble     9f
        lfs     %f4, K1(%r2)
        fcmpo   %cr0, %f1, %f0
        bgt     2f
        lfs     %f4, KM1(%r2)
2:      lfs     %f0, 0x2374(%r31)
        fcmpu   %cr0, %f4, %f0
        beq     9f
        stfs    %f4, 0x14(%r1)
        mr      %r3, %r30
        bl      ftColl_8007AFF8
        lfs     %f0, 0x14(%r1)
        stfs    %f0, 0x2360(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2374(%r31)
        change  351, 0x0C4C, 0x0292, 1, KZ
        hook_set
        lfs     %f0, 0xEC(%r31)
        stfs    %f0, 0x2350(%r31)
        lfs     %f1, KSKID(%r2)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x235C(%r31)
        li      %r0, 0
        stw     %r0, 0x2364(%r31)
        apply_spin
        mr      %r3, %r31
        lis     %r4, 3
        ori     %r4, %r4, 0xD0D9        # 250073
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
9:      epilogue 48, 3

        .org    0x80140350 - BASE
ftFw_SpecialAirNChargeLoop_IASA:
        release 358, 0x80
        .org    0x801404B0 - BASE
ftFw_SpecialAirNChargeFull_IASA:
        release 358, 0x80

        .macro  still
        lwz     %r3, 0x2C(%r3)
        lfs     %f0, KZ(%r2)
        stfs    %f0, 0xE4(%r3)
        stfs    %f0, 0xEC(%r3)
        lfs     %f1, KTINY(%r2)
        lfs     %f2, 0x2C(%r3)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0x80(%r3)
        stfs    %f0, 0x84(%r3)
        stfs    %f0, 0x78(%r3)
        stfs    %f0, 0x74(%r3)
        blr
        .endm

        # ftCommon_Fall(fighter, the aerial states' gravity and terminal fall
        # speed).
        .macro  gravity
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r3, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r3)
        lfs     %f1, GRAVITY(%r4)
        lfs     %f2, GRAVITY+4(%r4)
        bl      ftCommon_Fall
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        .endm
        .set    GRAVITY, 0x3C

        .org    0x80140620 - BASE
ftFw_SpecialNStart_Phys:
        still
        .org    0x80140650 - BASE
ftFw_SpecialNLoop_Phys:
        still
        .org    0x80140680 - BASE
ftFw_SpecialNFull_Phys:
        still

        # A cap on the ground speed: a magnitude above c is set to c, the
        # sign kept.
        .macro  speed_cap c
        lfs     %f1, 0xEC(%r31)
        lfs     %f2, \c(%r4)
        lfs     %f0, KZ(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f3, %f1
        fcmpo   %cr0, %f2, %f3
        bge     2f
        fneg    %f2, %f2
        stfs    %f2, 0xEC(%r31)
        b       2f
1:      fcmpo   %cr0, %f2, %f1
        bge     2f
        stfs    %f2, 0xEC(%r31)
2:
        .endm

        .org    0x801406B0 - BASE
ftFw_SpecialNRelease_Phys:
        prologue 64, 2
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        to_single %f1, 0x236C, 1
        lfs     %f0, 0xB8(%r4)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0xC0(%r4)
        fmuls   %f1, %f0, %f1
        lfs     %f0, 0x2374(%r31)
        fmuls   %f5, %f0, %f1
        lfs     %f3, 0x844(%r31)
        fmr     %f4, %f3
        lfs     %f0, KZ(%r2)
        fcmpo   %cr0, %f3, %f0
        bge     1f
        fneg    %f4, %f3
1:      fmuls   %f4, %f5, %f4
        lfs     %f0, 0xC8(%r4)
        fmuls   %f4, %f0, %f4
        lfs     %f0, KZ(%r2)
        fcmpo   %cr0, %f3, %f0
        bgt     2f
        fsubs   %f6, %f5, %f4
        b       3f
2:      fadds   %f6, %f5, %f4
3:      stfs    %f6, 0xEC(%r31)
        speed_cap 0x4C
        speed_cap 0x50
        lfs     %f1, 0xEC(%r31)
        lfs     %f0, KZ(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     4f
        fneg    %f1, %f1
4:      stfs    %f1, 0x2358(%r31)
        stfs    %f0, 0x78(%r31)
        stfs    %f0, 0x84(%r31)
        mr      %r3, %r30
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        lwz     %r4, 0x2D4(%r31)
        to_single %f1, 0x236C, 1
        lfs     %f0, 0xB4(%r4)
        fsubs   %f1, %f1, %f0
        to_s32  %f1, 0x236C
        to_single %f1, 0x236C, 0
        lfs     %f0, 0xB8(%r4)
        fcmpo   %cr0, %f0, %f1
        ble     9f
        mr      %r3, %r30
        li      %r4, 0
        lis     %r5, 4
        ori     %r5, %r5, 0x0012
        lfs     %f1, KZ(%r2)
        bl      ftFw_SpecialS_8013DA24
9:      epilogue 64, 2

        .org    0x801408B8 - BASE
ftFw_SpecialNTurn_Phys:
        prologue 48, 3
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x840(%r31)
        bl      mpLib_800569EC
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, 0xC4(%r4)
        fmuls   %f5, %f0, %f1
        lfs     %f2, 0x235C(%r31)
        lfs     %f3, 0x844(%r31)
        fmr     %f4, %f3
        lfs     %f0, KZ(%r2)
        fcmpo   %cr0, %f3, %f0
        bge     1f
        fneg    %f4, %f3
1:      fmuls   %f4, %f2, %f4
        lfs     %f0, 0xC8(%r4)
        fmuls   %f4, %f0, %f4
        lfs     %f0, KZ(%r2)
        fcmpo   %cr0, %f3, %f0
        bgt     2f
        fsubs   %f4, %f2, %f4
        b       3f
2:      fadds   %f4, %f2, %f4
3:      lfs     %f0, 0xEC(%r31)
        fmadds  %f0, %f5, %f4, %f0
        stfs    %f0, 0xEC(%r31)
        lfs     %f0, KZ(%r2)
        stfs    %f0, 0x78(%r31)
        stfs    %f0, 0x84(%r31)
        mr      %r3, %r30
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        lfs     %f1, 0x2350(%r31)
        lfs     %f2, 0xEC(%r31)
        lfs     %f0, KZ(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     4f
        fcmpo   %cr0, %f2, %f0
        bge     8f
        b       5f
4:      fcmpo   %cr0, %f2, %f0
        ble     8f
5:      lwz     %r4, 0x2D4(%r31)
        lfs     %f3, 0xD0(%r4)
        fmuls   %f3, %f1, %f3
        fcmpo   %cr0, %f3, %f0
        bge     6f
        fneg    %f3, %f3
6:      fcmpo   %cr0, %f2, %f0
        bge     7f
        fneg    %f2, %f2
7:      fcmpo   %cr0, %f2, %f3
        cror    2, 1, 2
        bne     8f
        lis     %r4, 0x8014
        addi    %r4, %r4, -0x2750       # 0x8013D8B0
        stw     %r4, 0x21EC(%r31)
        lfs     %f1, 0x2350(%r31)
        lfs     %f0, KZ(%r2)
        lis     %r5, 0x0204
        fcmpo   %cr0, %f1, %f0
        ori     %r5, %r5, 0x0012
        ble     10f
        li      %r0, 0x10
        rlwimi  %r5, %r0, 0, 24, 31
10:     mr      %r3, %r30
        li      %r4, 350
        lfs     %f1, 0x894(%r31)
        lfs     %f2, KZ(%r2)
        lfs     %f3, KZ(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        hook_set
        lfs     %f1, 0x2360(%r31)
        lfs     %f0, KZ(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     11f
        stfs    %f1, 0x2C(%r31)
        stfs    %f1, 0x2374(%r31)
11:     stfs    %f0, 0x2360(%r31)
        li      %r0, 0
        stw     %r0, 0x234C(%r31)
8:      half_turn
        apply_spin
        epilogue 48, 3

        .org    0x80140BAC - BASE
ftFw_SpecialNEnd_Phys:
        prologue 24, 1
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        lfs     %f1, 0x128(%r3)
        bl      ftCommon_CalcGroundAccel_Deaccel
        mr      %r3, %r31
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        epilogue 24, 1

        .org    0x80140BE8 - BASE
ftFw_SpecialAirNStart_Phys:
        gravity
        .org    0x80140C18 - BASE
ftFw_SpecialAirNChargeLoop_Phys:
        gravity
        .org    0x80140C48 - BASE
ftFw_SpecialAirNChargeFull_Phys:
        gravity
        .org    0x80140C78 - BASE
ftFw_SpecialAirNChargeRelease_Phys:
        prologue 72, 2
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        to_single %f1, 0x236C, 1
        lfs     %f0, 0xB8(%r4)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0xC0(%r4)
        fmuls   %f1, %f0, %f1
        lfs     %f0, 0x2374(%r31)
        fmuls   %f1, %f0, %f1
        stfs    %f1, 0x80(%r31)
        lfs     %f1, 0x80(%r31)
        lfs     %f0, KZ(%r2)
        lfs     %f2, 0x58(%r4)
        fcmpo   %cr0, %f1, %f0
        bgt     1f
        fneg    %f2, %f2
1:      fsubs   %f1, %f1, %f2
        stfs    %f1, 0x80(%r31)
        lfs     %f1, 0x80(%r31)
        fmr     %f3, %f1
        fcmpo   %cr0, %f1, %f0
        bge     2f
        fneg    %f3, %f1
2:      lfs     %f4, 0x5C(%r4)
        fcmpo   %cr0, %f3, %f4
        bge     3f
        fcmpo   %cr0, %f1, %f0
        bge     4f
        fneg    %f4, %f4
4:      stfs    %f4, 0x80(%r31)
3:      lfs     %f1, 0x80(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     5f
        fneg    %f1, %f1
5:      stfs    %f1, 0x2358(%r31)
        mr      %r3, %r31
        lfs     %f1, 0x3C(%r4)
        lfs     %f2, 0x40(%r4)
        bl      ftCommon_Fall
        lwz     %r4, 0x2D4(%r31)
        to_single %f1, 0x236C, 1
        lfs     %f0, 0xB4(%r4)
        fsubs   %f1, %f1, %f0
        to_s32  %f1, 0x236C
        to_single %f1, 0x236C, 0
        lfs     %f0, 0xB8(%r4)
        fcmpo   %cr0, %f0, %f1
        ble     9f
        mr      %r3, %r30
        li      %r4, 1
        lis     %r5, 4
        ori     %r5, %r5, 0x0012
        lfs     %f1, KZ(%r2)
        bl      ftFw_SpecialS_8013DA24
9:      epilogue 72, 2

        .org    0x80140DF8 - BASE
ftFw_SpecialAirNStartTurn_Phys:
        prologue 32, 1
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        lfs     %f1, 0x80(%r31)
        lfs     %f0, KZ(%r2)
        lfs     %f2, 0x58(%r4)
        fcmpo   %cr0, %f1, %f0
        bgt     1f
        fneg    %f2, %f2
1:      fsubs   %f1, %f1, %f2
        stfs    %f1, 0x80(%r31)
        lfs     %f1, 0x80(%r31)
        fmr     %f3, %f1
        fcmpo   %cr0, %f1, %f0
        bge     2f
        fneg    %f3, %f1
2:      lfs     %f4, 0x5C(%r4)
        fcmpo   %cr0, %f4, %f3
        ble     3f
        fcmpo   %cr0, %f1, %f0
        bge     4f
        fneg    %f4, %f4
4:      stfs    %f4, 0x80(%r31)
3:      mr      %r3, %r31
        lfs     %f1, 0x3C(%r4)
        lfs     %f2, 0x40(%r4)
        bl      ftCommon_Fall
        half_turn
        epilogue 32, 1

        .org    0x80140F10 - BASE
ftFw_SpecialAirNEnd_Phys:
        gravity

        .org    0x80140F40 - BASE
ftFw_SpecialNHit_Phys:
        prologue 32, 1
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        lfs     %f1, 0x84(%r31)
        lfs     %f0, 0x40(%r4)
        fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_Drift
1:      lwz     %r4, 0x2D4(%r31)
        mr      %r3, %r31
        lfs     %f1, 0x3C(%r4)
        lfs     %f2, 0x40(%r4)
        bl      ftCommon_Fall
        epilogue 32, 1

        # An end state's collision: when the check finds the ground lost
        # (or, in the air, the landing), the fighter's step and then the
        # other end state through the end entry, keeping the frame.
        .macro  end_coll check, ground_step, air
        prologue 24, 2
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      \check
        cmpwi   %r3, 0
        .if \air
        beq     9f
        .else
        bne     9f
        .endif
        mr      %r3, %r31
        bl      \ground_step
        mr      %r3, %r30
        li      %r4, 1 - \air
        lis     %r5, 0x0C4C
        ori     %r5, %r5, 0x5092
        lfs     %f1, 0x894(%r31)
        bl      ftFw_SpecialS_8013DA24
9:      epilogue 24, 2
        .endm

        # The start's collision: the air start by the facing copy when the
        # ground is lost.
        .org    0x80140FA4 - BASE
ftFw_SpecialNStart_Coll:
        prologue 32, 2
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ft_80082708
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        lfs     %f0, 0x2374(%r31)
        lfs     %f1, K1(%r2)
        li      %r4, 355
        fcmpu   %cr0, %f0, %f1
        bne     1f
        li      %r4, 354
1:      mr      %r3, %r30
        lis     %r5, 0x0C4C
        ori     %r5, %r5, 0x5092
        lfs     %f1, 0x894(%r31)
        lfs     %f2, K1(%r2)
        lfs     %f3, KZ(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        hook_set
9:      epilogue 32, 2

        # A charge's collision: when the check finds the ground lost (or, in
        # the air, the landing), the fighter's step, the twin, the hooks, the
        # half-turn and, on the ground, the angle shown too.
        .macro  charge_coll check, step, twin, ground
        prologue 32, 2
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      \check
        cmpwi   %r3, 0
        .if \ground
        bne     9f
        .else
        beq     9f
        .endif
        mr      %r3, %r31
        bl      \step
        change  \twin, 0x0004, 0x1092, 1, KZ
        hook_set
        half_turn
        .if \ground
        apply_spin
        .endif
9:      epilogue 32, 2
        .endm

        .org    0x80141054 - BASE
ftFw_SpecialNLoop_Coll:
        charge_coll ft_80082708, ftCommon_8007D5D4, 356, 1
        .org    0x80141154 - BASE
ftFw_SpecialNFull_Coll:
        charge_coll ft_80082708, ftCommon_8007D5D4, 357, 1

        # The wall impact on the side d (a pool double), the position at
        # r1 + vec and the angle at r1 + ang.
        .macro  wall_impact d, vec, ang
        lwz     %r11, 0xB0(%r31)
        lwz     %r12, 0xB4(%r31)
        lwz     %r0, 0xB8(%r31)
        stw     %r11, \vec(%r1)
        stw     %r12, \vec+4(%r1)
        stw     %r0, \vec+8(%r1)
        lfs     %f0, 0x858(%r31)
        fneg    %f0, %f0
        lfd     %f1, \d(%r2)
        fmul    %f1, %f0, %f1
        lfs     %f2, 0x85C(%r31)
        bl      atan2f
        frsp    %f1, %f1
        stfs    %f1, \ang(%r1)
        lfs     %f1, \vec(%r1)
        lfs     %f0, KZ(%r2)
        .ifc \d, KD1
        lfs     %f2, 0x7A4(%r31)
        fcmpo   %cr0, %f2, %f0
        bge     1f
        fneg    %f2, %f2
1:      fadds   %f1, %f1, %f2
        .else
        lfs     %f2, 0x7AC(%r31)
        fcmpo   %cr0, %f2, %f0
        bge     1f
        fneg    %f2, %f2
1:      fsubs   %f1, %f1, %f2
        .endif
        stfs    %f1, \vec(%r1)
        lfs     %f1, 0x798(%r31)
        lfs     %f2, 0x7A0(%r31)
        fadds   %f1, %f1, %f2
        fcmpo   %cr0, %f1, %f0
        bge     2f
        fneg    %f1, %f1
2:      lfs     %f0, KHALF(%r2)
        lfs     %f2, \vec+4(%r1)
        fmadds  %f1, %f0, %f1, %f2
        stfs    %f1, \vec+4(%r1)
        li      %r3, 1030
        mr      %r4, %r30
        addi    %r5, %r1, \vec
        addi    %r6, %r1, \ang
        crclr   6
        bl      efSync_Spawn
        li      %r3, 3
        addi    %r4, %r1, \vec
        bl      Camera_RequestQuake
        mr      %r3, %r31
        li      %r4, 12
        li      %r5, 10
        bl      ftCommon_8007EBAC
        mr      %r3, %r31
        lis     %r4, 3
        ori     %r4, %r4, 0xD0D6        # 250070
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        .endm

        .org    0x80141254 - BASE
ftFw_SpecialNRelease_Coll:
        prologue 120, 3
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lis     %r4, 0x803D
        addi    %r4, %r4, 0x0610
        bl      ft_80082888
        mr      %r29, %r3
        lfs     %f0, 0x2374(%r31)
        lfs     %f1, K1(%r2)
        fcmpu   %cr0, %f0, %f1
        beq     3f
        lwz     %r0, 0x824(%r31)
        andi.   %r0, %r0, 0xFC0
        beq     7f
        wall_impact KDM1, 0x28, 0x24
        b       4f
3:      lwz     %r0, 0x824(%r31)
        andi.   %r0, %r0, 0x3F
        beq     7f
        wall_impact KD1, 0x38, 0x34
4:      lwz     %r4, 0x2D4(%r31)
        to_single %f1, 0x236C, 1
        lfs     %f0, 0xD4(%r4)
        fmuls   %f1, %f1, %f0
        to_s32  %f1, 0x236C
        lwz     %r0, 0x236C(%r31)
        cmpwi   %r0, 0
        bge     5f
        li      %r0, 0
        stw     %r0, 0x236C(%r31)
5:      lfs     %f1, 0x2358(%r31)
        lfs     %f0, 0xD4(%r4)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x2358(%r31)
        lfs     %f1, 0xEC(%r31)
        fneg    %f1, %f1
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0xEC(%r31)
        lfs     %f1, 0x80(%r31)
        fneg    %f1, %f1
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x80(%r31)
        lfs     %f1, 0xEC(%r31)
        lfs     %f0, KZ(%r2)
        lfs     %f2, K1(%r2)
        fcmpo   %cr0, %f1, %f0
        bgt     6f
        lfs     %f2, KM1(%r2)
6:      stfs    %f2, 0x2374(%r31)
        half_turn
7:      cmpwi   %r29, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        change  358, 0x0C4C, 0x509A, 1, KZ
        hook_set
        apply_spin
        half_turn
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, 0x54(%r4)
        stfs    %f0, 0x235C(%r31)
9:      epilogue 120, 3

        .org    0x801415F4 - BASE
ftFw_SpecialNTurn_Coll:
        prologue 40, 2
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r5, 0x2D4(%r31)
        lfs     %f1, 0xEC(%r31)
        lfs     %f0, KZ(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      lfs     %f0, 0x74(%r5)
        lis     %r4, 0x803D
        addi    %r4, %r4, 0x0610
        mr      %r3, %r30
        fcmpo   %cr0, %f1, %f0
        ble     2f
        bl      ft_80082888
        b       3f
2:      bl      ft_80082978
3:      cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        change  359, 0x0C4C, 0x5092, 1, KZ
        hook_set
9:      epilogue 40, 2

        .org    0x801416D0 - BASE
ftFw_SpecialNEnd_Coll:
        end_coll ft_80082708, ftCommon_8007D5D4, 0

        .org    0x80141730 - BASE
ftFw_SpecialAirNStart_Coll:
        prologue 32, 2
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     9f
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        lfs     %f0, 0x2374(%r31)
        lfs     %f1, K1(%r2)
        li      %r4, 347
        fcmpu   %cr0, %f0, %f1
        bne     1f
        li      %r4, 346
1:      mr      %r3, %r30
        lis     %r5, 0x0C4C
        ori     %r5, %r5, 0x5092
        lfs     %f1, 0x894(%r31)
        lfs     %f2, K1(%r2)
        lfs     %f3, KZ(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        hook_set
9:      epilogue 32, 2

        .org    0x801417E0 - BASE
ftFw_SpecialAirNChargeLoop_Coll:
        charge_coll ft_80081D0C, ftCommon_8007D7FC, 348, 0
        .org    0x801418E0 - BASE
ftFw_SpecialAirNChargeFull_Coll:
        charge_coll ft_80081D0C, ftCommon_8007D7FC, 349, 0

        .org    0x801419E0 - BASE
ftFw_SpecialAirNChargeRelease_Coll:
        prologue 136, 4
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, 0x2374(%r31)
        lfs     %f1, K1(%r2)
        li      %r4, -1
        fcmpu   %cr0, %f0, %f1
        bne     1f
        li      %r4, 1
1:      mr      %r3, %r30
        lis     %r5, 0x803D
        addi    %r5, %r5, 0x0610
        bl      ft_8008239C
        mr      %r29, %r3
        lfs     %f0, 0x2374(%r31)
        lfs     %f1, K1(%r2)
        fcmpu   %cr0, %f0, %f1
        bne     42f
        lwz     %r0, 0x824(%r31)
        andi.   %r0, %r0, 0x3F
        beq     44f
        wall_impact KD1, 0x48, 0x44
        b       43f
42:     lwz     %r0, 0x824(%r31)
        andi.   %r0, %r0, 0xFC0
        beq     44f
        wall_impact KDM1, 0x38, 0x34
43:     lwz     %r4, 0x2D4(%r31)
        to_single %f1, 0x236C, 1
        lfs     %f0, 0xD4(%r4)
        fmuls   %f1, %f1, %f0
        to_s32  %f1, 0x236C
        lwz     %r0, 0x236C(%r31)
        cmpwi   %r0, 0
        bge     5f
        li      %r0, 0
        stw     %r0, 0x236C(%r31)
5:      lfs     %f1, 0x2358(%r31)
        lfs     %f0, 0xD4(%r4)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x2358(%r31)
        lfs     %f1, 0x80(%r31)
        fneg    %f1, %f1
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x80(%r31)
        lfs     %f1, 0x2374(%r31)
        fneg    %f1, %f1
        stfs    %f1, 0x2374(%r31)
44:     cmpwi   %r29, 0
        beq     20f
        lwz     %r4, 0x2D4(%r31)
        lfs     %f1, 0x84(%r31)
        lfs     %f0, 0x78(%r4)
        fmuls   %f1, %f1, %f0
        lfs     %f0, KZ(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     5f
        fneg    %f1, %f1
5:      stfs    %f1, 0x84(%r31)
        lfs     %f0, 0x7C(%r4)
        fcmpo   %cr0, %f1, %f0
        bge     10f
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        change  350, 0x0C4C, 0x509A, 1, KZ
        hook_set
        lfs     %f1, 0x2358(%r31)
        lfs     %f0, 0x2374(%r31)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0xEC(%r31)
        stfs    %f1, 0x80(%r31)
        lfs     %f0, KZ(%r2)
        stfs    %f0, 0x88(%r31)
        stfs    %f0, 0x84(%r31)
        apply_spin
        half_turn
        lfs     %f0, 0x844(%r31)
        fneg    %f1, %f0
        lfs     %f2, 0x848(%r31)
        bl      atan2f
        stfs    %f1, 0x54(%r1)
        li      %r3, 1023
        mr      %r4, %r30
        addi    %r5, %r31, 0xB0
        addi    %r6, %r31, 0x2C
        addi    %r7, %r1, 0x54
        crclr   6
        bl      efSync_Spawn
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, 0x44(%r4)
        stfs    %f0, 0x235C(%r31)
        li      %r0, 0
        stw     %r0, 0x2348(%r31)
        b       30f
10:     lfs     %f1, 0x620(%r31)
        lfs     %f0, KZ(%r2)
        fmr     %f2, %f1
        fcmpo   %cr0, %f1, %f0
        bge     11f
        fneg    %f2, %f1
11:     lwz     %r4, 0x2D4(%r31)
        lfs     %f3, 0x68(%r4)
        fcmpo   %cr0, %f2, %f3
        ble     12f
        lfs     %f4, K1(%r2)
        fcmpo   %cr0, %f1, %f0
        bgt     13f
        lfs     %f4, KM1(%r2)
13:     stfs    %f4, 0x2374(%r31)
        lfs     %f1, 0x2358(%r31)
        fmuls   %f1, %f1, %f4
        stfs    %f1, 0xEC(%r31)
        stfs    %f1, 0x80(%r31)
        half_turn
12:     apply_spin
        li      %r0, 0
        stw     %r0, 0x2348(%r31)
        b       30f
20:     mr      %r3, %r30
        bl      ftCliffCommon_80081298
        cmpwi   %r3, 0
        beq     30f
        lwz     %r29, 0x28(%r30)
        restore
        mr      %r3, %r30
        bl      ftCliffCommon_80081370
30:     epilogue 136, 4

        .org    0x80141FB8 - BASE
ftFw_SpecialAirNStartTurn_Coll:
        prologue 40, 2
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lis     %r4, 0x803D
        addi    %r4, %r4, 0x0610
        bl      ft_800824A0
        cmpwi   %r3, 0
        beq     9f
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        change  351, 0x0C4C, 0x5092, 1, KZ
        hook_set
        lfs     %f0, 0x80(%r31)
        stfs    %f0, 0xEC(%r31)
        lfs     %f0, KZ(%r2)
        stfs    %f0, 0x88(%r31)
        stfs    %f0, 0x84(%r31)
9:      epilogue 40, 2

        .org    0x80142070 - BASE
ftFw_SpecialAirNEnd_Coll:
        end_coll ft_80081D0C, ftCommon_8007D7FC, 1

        .org    0x801420D0 - BASE
ftFw_SpecialNHit_Coll:
        prologue 56, 4
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lis     %r4, 0x803D
        addi    %r4, %r4, 0x0610
        bl      ft_800824A0
        cmpwi   %r3, 0
        beq     9f
        restore
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        lwz     %r4, 0x2D4(%r31)
        lfs     %f1, 0xD8(%r4)
        lfs     %f0, KZ(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        mr      %r3, %r30
        bl      ft_8008A2BC
        b       9f
1:      mr      %r3, %r30
        li      %r4, 0
        bl      ftCo_LandingFallSpecial_Enter
9:      epilogue 56, 4

        .org    0x8014222C - BASE
ftFw_SpecialN_8014222C:
        prologue 32, 1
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
        epilogue 32, 1
