# Quenti's up special at the guest addresses of its functions, written from
# their steps: the hold entries and the aerial hold's physics, the launch
# physics, the grounded launch's collision, the aerial launch's collision
# with its slide, the grounded launch decision, the aerial launch and the
# bounce entry. The callees are the test's stand-ins.
        .include "ft_quenti_guest.inc"
        .text
        .globl  ftQn_SpecialHi_Enter, ftQn_SpecialAirHiStart_Enter, ftQn_SpecialHiHoldAir_Phys
        .globl  ftQn_SpecialHi_Phys, ftQn_SpecialAirHi_Phys, ftQn_SpecialHi_Coll, ftQn_SpecialAirHi_Coll
        .globl  ftQn_SpecialAirHi_AirToGround, ftQn_SpecialAirHi_Enter, ftQn_SpecialHiBound_Enter
        .set    BASE, 0x800E7238

        # The launch tilt: part 2 of the fighter turned to 2 pi less the
        # launch angle.
        .macro  tilt
        mr      %r3, %r31
        li      %r4, 2
        bl      ftParts_GetBoneIndex
        mr      %r4, %r3
        mr      %r3, %r31
        lfs     %f0, K_TWO(%r2)
        lfs     %f1, K_PI(%r2)
        fmuls   %f0, %f0, %f1
        lfs     %f1, 0x2344(%r31)
        fsubs   %f1, %f0, %f1
        bl      ftPartSetRotX
        .endm

        # The launch's start: the flag, the timer, the two counts.
        .macro  launch_start
        lwz     %r30, 0x2D4(%r31)
        set_bits 0x2223, 0x08
        trunc_to %r30, 0x68, 0x2348
        li      %r0, 0
        stw     %r0, 0x234C(%r31)
        stw     %r0, 0x2350(%r31)
        .endm

        # f1 = atan2f(-nx * facing, ny) of the floor, into the launch angle.
        .macro  floor_angle
        lfs     %f0, 0x844(%r31)
        fneg    %f0, %f0
        lfs     %f2, 0x2C(%r31)
        fmuls   %f1, %f0, %f2
        lfs     %f2, 0x848(%r31)
        bl      atan2f
        stfs    %f1, 0x2344(%r31)
        .endm

ftQn_SpecialHi_Enter:
        enter   48
        fighter
        trunc_to %r30, 0x54, 0x2340
        lfs     %f0, 0xEC(%r31)
        lfs     %f1, 0x58(%r30)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0xEC(%r31)
        change  353, 0
        mr      %r3, %r29
        bl      ftAnim_8006EBA4
        store_word 0x21BC, 0x800E, 0x719C
        leave   48

        .org    0x800E72C4 - BASE
ftQn_SpecialAirHiStart_Enter:
        enter   48
        fighter
        trunc_to %r30, 0x54, 0x2340
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x58(%r30)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        li      %r0, 0
        stw     %r0, 0x84(%r31)
        change  354, 0
        mr      %r3, %r29
        bl      ftAnim_8006EBA4
        store_word 0x21BC, 0x800E, 0x719C
        leave   48

        .org    0x800E743C - BASE
ftQn_SpecialHiHoldAir_Phys:
        enter   32
        fighter
        lwz     %r3, 0x2340(%r31)
        cmpwi   %r3, 0
        beq     1f
        subi    %r3, %r3, 1
        stw     %r3, 0x2340(%r31)
        b       2f
1:      mr      %r3, %r31
        lfs     %f1, 0x60(%r30)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
2:      mr      %r3, %r31
        lfs     %f1, 0x5C(%r30)
        bl      ftCommon_CalcSelfAccel_Deaccel
        leave   32

        .org    0x800E76DC - BASE
ftQn_SpecialHi_Phys:
        enter   40
        fighter
        lwz     %r3, 0x234C(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0x234C(%r31)
        to_single %f0, %r3
        lfs     %f1, 0x70(%r30)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     1f
        mr      %r3, %r31
        lfs     %f1, 0x78(%r30)
        bl      ftCommon_CalcGroundAccel_Deaccel
1:      mr      %r3, %r29
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        leave   40

        .org    0x800E7758 - BASE
ftQn_SpecialAirHi_Phys:
        enter   40
        fighter
        lwz     %r3, 0x234C(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0x234C(%r31)
        to_single %f0, %r3
        lfs     %f1, 0x70(%r30)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     1f
        lfs     %f1, 0x2344(%r31)
        bl      cosf
        lfs     %f0, 0x78(%r30)
        fmuls   %f0, %f0, %f1
        lfs     %f2, 0x2C(%r31)
        lfs     %f3, 0x80(%r31)
        fnmsubs %f0, %f2, %f0, %f3
        stfs    %f0, 0x80(%r31)
        lfs     %f1, 0x2344(%r31)
        bl      sinf
        lfs     %f0, 0x78(%r30)
        lfs     %f3, 0x84(%r31)
        fnmsubs %f0, %f0, %f1, %f3
        stfs    %f0, 0x84(%r31)
1:      leave   40

        .org    0x800E7800 - BASE
ftQn_SpecialHi_Coll:
        enter   40
        fighter
        lwz     %r3, 0x2350(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0x2350(%r31)
        mr      %r3, %r29
        bl      ft_80082708
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r29
        bl      ftQn_SpecialHi_GroundToAir
        b       2f
1:      lwz     %r0, 0x824(%r31)
        rlwinm. %r0, %r0, 0, 15, 16
        beq     2f
        floor_angle
        tilt
2:      leave   40

        .org    0x800E78B4 - BASE
        # The slide limit in f12: 90 degrees and the margin, in radians.
        .macro  slide_limit
        lfs     %f12, K_NINETY(%r2)
        lfs     %f11, 0x94(%r30)
        fadds   %f12, %f12, %f11
        lfs     %f11, K_DEG(%r2)
        fmuls   %f12, %f11, %f12
        .endm
ftQn_SpecialAirHi_Coll:
        enter   64
        fighter
        mr      %r3, %r29
        li      %r4, 0
        bl      ft_CheckGroundAndLedge
        cmpwi   %r3, 0
        beq     5f
        lwz     %r0, 0x2350(%r31)
        lwz     %r4, 0x6C(%r30)
        cmpw    %r0, %r4
        bge     4f
        mr      %r3, %r29
        bl      ftCo_8009A134
        cmpwi   %r3, 0
        bne     5f
4:      lwz     %r0, 0x824(%r31)
        lis     %r4, 0x0001
        ori     %r4, %r4, 0x8000
        and.    %r0, %r0, %r4
        beq     9f
        addi    %r3, %r31, 0x844
        addi    %r4, %r31, 0x80
        bl      lbVector_AngleXY
        slide_limit
        fcmpo   %cr0, %f12, %f1
        bgt     8f
9:      mr      %r3, %r29
        bl      ftQn_SpecialHiBound_Enter
        b       7f
5:      mr      %r3, %r29
        bl      ftCliffCommon_80081298
        cmpwi   %r3, 0
        bne     7f
        lwz     %r0, 0x824(%r31)
        andi.   %r4, %r0, 0x6000
        addi    %r3, %r31, 0x880
        bne     6f
        andi.   %r4, %r0, 0x3F
        addi    %r3, %r31, 0x858
        bne     6f
        andi.   %r4, %r0, 0xFC0
        addi    %r3, %r31, 0x86C
        beq     7f
6:      addi    %r4, %r31, 0x80
        bl      lbVector_AngleXY
        slide_limit
        fcmpo   %cr0, %f12, %f1
        ble     7f
        bun     7f
8:      lfs     %f0, 0x80(%r31)
        lfs     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        lfs     %f2, K_ONE(%r2)
        beq     10f
        lfs     %f2, K_MONE(%r2)
10:     stfs    %f2, 0x2C(%r31)
        lfs     %f1, 0x84(%r31)
        lfs     %f0, 0x80(%r31)
        lfs     %f2, 0x2C(%r31)
        fmuls   %f2, %f0, %f2
        bl      atan2f
        stfs    %f1, 0x2344(%r31)
        tilt
7:      leave   64

        .org    0x800E7AF4 - BASE
ftQn_SpecialAirHi_AirToGround:
        enter   72
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f5, 0x624(%r31)
        lwz     %r30, 0x2D4(%r31)
        lfs     %f6, 0x620(%r31)
        lfs     %f7, 0x620(%r31)
        guest_abs %f8, %f7
        guest_abs %f9, %f5
        fadds   %f8, %f8, %f9
        lfs     %f0, 0x64(%r30)
        fcmpo   %cr0, %f8, %f0
        blt     7f
        stfs    %f6, 0x20(%r1)
        lfs     %f0, 0x624(%r31)
        stfs    %f0, 0x24(%r1)
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x28(%r1)
        addi    %r3, %r31, 0x844
        addi    %r4, %r1, 0x20
        bl      lbVector_AngleXY
        lfs     %f0, K_HALFPI(%r2)
        fcmpo   %cr0, %f1, %f0
        blt     7f
        mr      %r3, %r29
        bl      ftCo_8009A134
        cmpwi   %r3, 0
        bne     7f
        mr      %r3, %r31
        bl      ftCommon_UpdateFacing
        change  355, 0
        launch_start
        lfs     %f0, 0x74(%r30)
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xEC(%r31)
        floor_angle
        tilt
        store_word 0x21BC, 0x800E, 0x7100
        store_word 0x21F8, 0x8007, 0xF76C
        b       8f
7:      mr      %r3, %r31
        bl      ftCommon_8007D60C
        mr      %r3, %r29
        bl      ftQn_SpecialAirHi_Enter
8:      leave   72

        .org    0x800E7C98 - BASE
ftQn_SpecialAirHi_Enter:
        enter   56
        fighter
        lfs     %f5, 0x624(%r31)
        lfs     %f6, 0x620(%r31)
        guest_abs %f7, %f6
        guest_abs %f8, %f5
        fadds   %f8, %f7, %f8
        lfs     %f0, 0x64(%r30)
        fcmpo   %cr0, %f8, %f0
        cror    2, 1, 2
        bne     1f
        lfs     %f0, 0x88(%r30)
        fcmpo   %cr0, %f7, %f0
        ble     2f
        mr      %r3, %r31
        bl      ftCommon_UpdateFacing
2:      lfs     %f1, 0x624(%r31)
        lfs     %f0, 0x620(%r31)
        lfs     %f2, 0x2C(%r31)
        fmuls   %f2, %f0, %f2
        bl      atan2f
        b       3f
1:      lfs     %f1, K_HALFPI(%r2)
3:      stfs    %f1, 0x2344(%r31)
        change  356, 0
        launch_start
        lfs     %f1, 0x2344(%r31)
        bl      cosf
        lfs     %f0, 0x74(%r30)
        fmuls   %f0, %f0, %f1
        lfs     %f2, 0x2C(%r31)
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0x80(%r31)
        lfs     %f1, 0x2344(%r31)
        bl      sinf
        lfs     %f0, 0x74(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        tilt
        store_word 0x21F8, 0x8007, 0xF76C
        store_word 0x21BC, 0x800E, 0x7100
        lwz     %r0, 0x168(%r31)
        stb     %r0, 0x1968(%r31)
        leave   56

        .org    0x800E82E4 - BASE
ftQn_SpecialHiBound_Enter:
        enter   48
        fighter
        change  359, 0
        mr      %r3, %r29
        bl      ftAnim_8006EBA4
        store_word 0x21F8, 0x8007, 0xF76C
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x84(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        lwz     %r0, 0x824(%r31)
        rlwinm. %r0, %r0, 0, 15, 16
        lfs     %f1, K_ZERO(%r2)
        beq     1f
        lfs     %f1, 0x844(%r31)
        lfs     %f2, 0x848(%r31)
        bl      atan2f
        fneg    %f1, %f1
1:      stfs    %f1, 0x1C(%r1)
        li      %r3, 1030
        mr      %r4, %r29
        addi    %r5, %r31, 0xB0
        addi    %r6, %r1, 0x1C
        crxor   6, 6, 6
        bl      efSync_Spawn
        set_bits 0x2219, 0x80
        store_word 0x21D4, 0x8005, 0xBA40
        store_word 0x21D8, 0x8005, 0xBAC4
        leave   48
