# Umvari's ground-roll animation callback at its guest address, written from
# its steps: the root joint's squash or base scale with the joint accessors'
# assertions and dirty marking, the re-hit cadence and damage of the first
# hit capsule, the spin of body part 3 and the roll time. SAVE_EACH set
# keeps r28 to r31 with single stores instead of one stmw.
        .ifndef SAVE_EACH
        .set    SAVE_EACH, 0
        .endif
        .text
        .globl  ftUv_SpecialAirSLoop_0_Anim
        .set    ZERO, -0x5F70           # f32 0.0 (0x804D9A70)
        .set    FULL_TURN, -0x5F58      # f64 2 pi (0x804D9A88)
        .set    TURN_STEP, -0x5F48      # f64 2 pi / 25 (0x804D9A98)

ftUv_SpecialAirSLoop_0_Anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -112(%r1)
        stfd    %f31, 0x68(%r1)
        .if SAVE_EACH
        stw     %r31, 0x64(%r1)
        stw     %r30, 0x60(%r1)
        stw     %r29, 0x5C(%r1)
        stw     %r28, 0x58(%r1)
        .else
        stmw    %r28, 0x58(%r1)
        .endif
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f31, ZERO(%r2)
        lwz     %r29, 0x2D4(%r31)
        stfs    %f31, 0x2364(%r31)
        bl      ftUv_SpecialS_8012EB48
        lwz     %r31, 0x2C(%r30)
        lwz     %r28, 0x28(%r30)
        lwz     %r0, 0x2348(%r31)
        cmpwi   %r0, 0
        blt     .Lrestore
        cmpwi   %r0, 4
        bge     .Lrestore

        # Squash step i: the base scale with y and z scaled from the tables.
        lfs     %f0, 0x222C(%r31)
        lis     %r3, 0x803D
        slwi    %r4, %r0, 2
        addi    %r3, %r3, -0x127C       # 0x803CED84
        stfs    %f0, 0x40(%r1)
        lfsx    %f1, %r3, %r4
        lfs     %f0, 0x2230(%r31)
        fmuls   %f0, %f0, %f1
        addi    %r3, %r3, 0x10          # 0x803CED94
        stfs    %f0, 0x44(%r1)
        lfsx    %f1, %r3, %r4
        lfs     %f0, 0x2234(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x48(%r1)
        cmplwi  %r28, 0
        bne     1f
        lis     %r3, 0x804D
        li      %r4, 760
        addi    %r3, %r3, 0x3E68
        addi    %r5, %r3, 8
        bl      __assert
1:      lwz     %r3, 0x40(%r1)
        lwz     %r0, 0x44(%r1)
        stw     %r3, 0x2C(%r28)
        lwz     %r3, 0x48(%r1)
        stw     %r0, 0x30(%r28)
        stw     %r3, 0x34(%r28)
        lwz     %r0, 0x14(%r28)
        rlwinm. %r0, %r0, 0, 6, 6       # 0x02000000
        bne     .Lsquash_marked
        cmplwi  %r28, 0
        beq     .Lsquash_marked
        cmplwi  %r28, 0
        bne     2f
        lis     %r3, 0x804D
        li      %r4, 564
        addi    %r3, %r3, 0x3E68
        addi    %r5, %r3, 8
        bl      __assert
2:      lwz     %r0, 0x14(%r28)
        andis.  %r3, %r0, 0x0080
        bne     3f
        rlwinm. %r0, %r0, 0, 25, 25     # 0x40
        bne     .Lsquash_marked
3:      mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
.Lsquash_marked:
        lwz     %r3, 0x2348(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2348(%r31)
        b       .Lrehit

        # Outside the squash: the base scale itself.
.Lrestore:
        cmplwi  %r28, 0
        bne     4f
        lis     %r3, 0x804D
        li      %r4, 760
        addi    %r3, %r3, 0x3E68
        addi    %r5, %r3, 8
        bl      __assert
4:      addi    %r29, %r31, 0x222C
        cmplwi  %r29, 0
        bne     5f
        lis     %r3, 0x804D
        li      %r4, 761
        addi    %r3, %r3, 0x3E68
        addi    %r5, %r3, 0x10
        bl      __assert
5:      lwz     %r3, 0(%r29)
        lwz     %r0, 4(%r29)
        stw     %r3, 0x2C(%r28)
        lwz     %r3, 8(%r29)
        stw     %r0, 0x30(%r28)
        stw     %r3, 0x34(%r28)
        lwz     %r0, 0x14(%r28)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     .Lrehit
        cmplwi  %r28, 0
        beq     .Lrehit
        cmplwi  %r28, 0
        bne     6f
        lis     %r3, 0x804D
        li      %r4, 564
        addi    %r3, %r3, 0x3E68
        addi    %r5, %r3, 8
        bl      __assert
6:      lwz     %r0, 0x14(%r28)
        andis.  %r3, %r0, 0x0080
        bne     7f
        rlwinm. %r0, %r0, 0, 25, 25
        bne     .Lrehit
7:      mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub

        # The re-hit cadence: the capsule's second word toggles each period.
.Lrehit:
        lwz     %r31, 0x2C(%r30)
        lwz     %r29, 0x2D4(%r31)
        lwz     %r3, 0x234C(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x234C(%r31)
        lwz     %r3, 0xDC(%r29)
        cmpw    %r0, %r3
        blt     .Ldamage
        lwz     %r0, 0x914(%r31)
        cmplwi  %r0, 0
        beq     .Ldamage
        lwz     %r0, 0x918(%r31)
        not     %r0, %r0
        clrlwi  %r0, %r0, 31
        stw     %r0, 0x918(%r31)
        li      %r0, 0
        stw     %r0, 0x234C(%r31)

        # The capsule's damage from the speed, at least 1.
.Ldamage:
        lwz     %r0, 0x914(%r31)
        cmplwi  %r0, 0
        beq     .Langle
        lwz     %r31, 0x2C(%r30)
        lwz     %r29, 0x2D4(%r31)
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        bne     8f
        lfs     %f1, 0x80(%r31)
        b       9f
8:      lfs     %f1, 0xEC(%r31)
9:      fcmpo   %cr0, %f1, %f31
        bge     10f
        fneg    %f1, %f1
10:     lfs     %f0, 0xC0(%r29)
        lfs     %f2, 0xC4(%r29)
        fadds   %f0, %f0, %f1
        fmuls   %f0, %f2, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 0x50(%r1)
        lwz     %r4, 0x54(%r1)
        cmpwi   %r4, 1
        bge     11f
        li      %r4, 1
11:     addi    %r3, %r31, 0x914
        mr      %r5, %r30
        bl      ftColl_8007ABD0

        # The spin of part 3, kept in [0, 2 pi].
.Langle:
        lfs     %f1, 0x235C(%r31)
        fcmpo   %cr0, %f1, %f31
        bge     12f
        fneg    %f1, %f1
12:     lfs     %f0, 0xD8(%r29)
        lfd     %f2, TURN_STEP(%r2)
        fmuls   %f0, %f0, %f1
        lfs     %f3, 0x2354(%r31)
        fmadd   %f0, %f2, %f0, %f3
        frsp    %f0, %f0
        stfs    %f0, 0x2354(%r31)
        lwz     %r31, 0x2C(%r30)
        lfd     %f2, FULL_TURN(%r2)
        b       .Lbelow_test
.Lbelow:
        fadd    %f0, %f0, %f2
        frsp    %f0, %f0
        stfs    %f0, 0x2354(%r31)
.Lbelow_test:
        lfs     %f0, 0x2354(%r31)
        fcmpo   %cr0, %f0, %f31
        blt     .Lbelow
        b       .Labove_test
.Labove:
        fsub    %f0, %f0, %f2
        frsp    %f0, %f0
        stfs    %f0, 0x2354(%r31)
.Labove_test:
        lfs     %f0, 0x2354(%r31)
        fcmpo   %cr0, %f0, %f2
        bgt     .Labove
        mr      %r3, %r31
        li      %r4, 3
        lfs     %f1, 0x2354(%r31)
        bl      ftPartSetRotX

        # The roll time: below 1 ends the move on the ground.
        lwz     %r3, 0x2340(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0x2340(%r31)
        cmpwi   %r0, 1
        bge     .Lout
        li      %r0, 0
        mr      %r3, %r30
        stw     %r0, 0x2340(%r31)
        li      %r4, 0
        lis     %r5, 0x0044
        fmr     %f1, %f31
        ori     %r5, %r5, 0x0012
        bl      ftUv_SpecialS_8012F0DC
.Lout:
        lwz     %r0, 0x74(%r1)
        lfd     %f31, 0x68(%r1)
        .if SAVE_EACH
        lwz     %r31, 0x64(%r1)
        lwz     %r30, 0x60(%r1)
        lwz     %r29, 0x5C(%r1)
        lwz     %r28, 0x58(%r1)
        .else
        lmw     %r28, 0x58(%r1)
        .endif
        mtlr    %r0
        addi    %r1, %r1, 112
        blr
