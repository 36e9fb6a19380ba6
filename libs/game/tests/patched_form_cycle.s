# The arena stage's form cycle as the guest has it, written from its steps
# (the freeze call at 0x801D457C, the file wait at 0x801D4760 and the exit
# at 0x801D4FD8: the patch sites), and the playback codes for them.
        .text
        .set    PARAMS, 0x804D6978 - 0x804DB6A0
        .set    FIVE_HUNDREDTHS, 0x804DAF9C - 0x804DF9E0
        .set    NINETY_FIVE, 0x804DAF98 - 0x804DF9E0
        .set    MINUS_TEN, 0x804DAF8C - 0x804DF9E0
        .set    ONE, 0x804DAF80 - 0x804DF9E0
        .set    ZERO, 0x804DAEF8 - 0x804DF9E0
        .set    BIAS, 0x804DAF18 - 0x804DF9E0
        .set    JFILE, 0x804D45F0 - 0x804DB6A0
        .set    JEXPR, 0x804D45F8 - 0x804DB6A0

        .macro  jassert line
        addi    %r3, %r13, JFILE
        li      %r4, \line
        addi    %r5, %r13, JEXPR
        bl      __assert
        .endm
        # the single \v stored at \field of joint \j, the joint marked dirty
        .macro  jwrite j, field, v, line
        cmplwi  \j, 0
        bne     1f
        jassert \line
1:      stfs    \v, \field(\j)
        lwz     %r0, 0x14(\j)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     4f
        cmplwi  \j, 0
        beq     4f
        bne     2f
        jassert 564
2:      lwz     %r0, 0x14(\j)
        li      %r3, 0
        rlwinm. %r4, %r0, 0, 8, 8
        bne     3f
        rlwinm. %r0, %r0, 0, 25, 25
        beq     3f
        li      %r3, 1
3:      cmpwi   %r3, 0
        bne     4f
        mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
4:
        .endm
        # \f = the signed word in \r as a single, through the frame at \slot
        .macro  to_float f, r, slot
        xoris   %r0, \r, 0x8000
        stw     %r0, \slot + 4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \slot(%r1)
        lfd     \f, \slot(%r1)
        lfd     %f13, BIAS(%r2)
        fsubs   \f, \f, %f13
        .endm
        # the same with the bias already in f13
        .macro  to_float_again f, r, slot
        xoris   %r0, \r, 0x8000
        stw     %r0, \slot + 4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \slot(%r1)
        lfd     \f, \slot(%r1)
        fsubs   \f, \f, %f13
        .endm
        # r28 = a random value between parameters \a and \b
        .macro  pick a, b
        lwz     %r3, PARAMS(%r13)
        lwz     %r27, \a(%r3)
        lwz     %r28, \b(%r3)
        cmpw    %r27, %r28
        bge     5f
        subf.   %r3, %r27, %r28
        beq     6f
        bl      TUL_Randi
6:      add     %r28, %r27, %r3
        b       8f
5:      cmpw    %r28, %r27
        bge     8f
        subf.   %r3, %r28, %r27
        beq     7f
        bl      TUL_Randi
7:      add     %r28, %r28, %r3
8:
        .endm

        .globl  grArdvale_801D4548
grArdvale_801D4548:                     # 0x801D4548
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xB0(%r1)
        stfd    %f31, 0xA8(%r1)
        stfd    %f30, 0xA0(%r1)
        stfd    %f29, 0x98(%r1)
        stmw    %r27, 0x84(%r1)
        mr      %r28, %r3
        lis     %r3, 0x803E
        addi    %r30, %r3, 0x1248
        lwz     %r31, 0x2C(%r28)
        bl      Ground_801C0498
        fmr     %f31, %f1               # 0x801D4578
        bl      gm_8018841C             # 0x801D457C: patch site 0
        cmpwi   %r3, 0                  # 0x801D4580
        bne     exit
        bl      Stage_80225194
        cmpwi   %r3, 240
        bne     1f
        li      %r3, 1
        bl      Ground_GetMapGObj
        cmplwi  %r3, 0
        beq     exit
        lwz     %r3, 0x2C(%r3)
        cmplwi  %r3, 0
        beq     exit
        lwz     %r3, 0xF4(%r3)
        cmplwi  %r3, 0
        beq     exit
        li      %r0, 0
        stw     %r0, 8(%r3)
        b       exit
1:      lha     %r0, 0xDC(%r31)
        cmplwi  %r0, 6
        bgt     exit
        lis     %r3, 0x803E16C0@ha
        addi    %r3, %r3, 0x803E16C0@l
        slwi    %r0, %r0, 2
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        bctr

        .org    0x801D45EC - 0x801D4548
state0: lwz     %r3, 0xD8(%r31)         # 0x801D45EC (jump table)
        addi    %r0, %r3, -1
        cmpwi   %r3, 0
        stw     %r0, 0xD8(%r31)
        bge     exit
        lha     %r0, 0xDE(%r31)
        cmpwi   %r0, 5
        bne     2f
        lis     %r4, 0x803B7F8C@ha
        addi    %r4, %r4, 0x803B7F8C@l
        lwz     %r3, 0(%r4)
        lwz     %r0, 4(%r4)
        stw     %r3, 0x60(%r1)
        stw     %r0, 0x64(%r1)
        lwz     %r3, 8(%r4)
        lwz     %r0, 12(%r4)
        stw     %r3, 0x68(%r1)
        stw     %r0, 0x6C(%r1)
        addi    %r28, %r1, 0x60
1:      li      %r3, 4
        bl      TUL_Randi
        slwi    %r0, %r3, 2
        lha     %r3, 0xE2(%r31)
        lwzx    %r4, %r28, %r0
        cmpw    %r4, %r3
        beq     1b
        b       3f
2:      li      %r4, 5
3:      lhz     %r0, 0xE0(%r31)
        sth     %r0, 0xE2(%r31)
        lhz     %r0, 0xDE(%r31)
        sth     %r0, 0xE0(%r31)
        sth     %r4, 0xDE(%r31)
        cmpwi   %r4, 5
        bne     4f
        li      %r0, 2
        sth     %r0, 0xDC(%r31)
        b       exit
4:      li      %r29, 0
        cmpwi   %r4, 3
        beq     5f
        li      %r29, 1
        cmpwi   %r4, 4
        beq     5f
        li      %r29, 2
        cmpwi   %r4, 9
        beq     5f
        li      %r29, 3
        cmpwi   %r4, 6
        beq     5f
        addi    %r3, %r30, 0x144        # 0x803E138C
        li      %r4, 2628
        addi    %r5, %r13, 0x804D4600 - 0x804DB6A0
        bl      __assert
5:      lwz     %r3, 0xD0(%r31)
        bl      grAnime_801C65B0
        li      %r0, 0
        stw     %r0, 0xD0(%r31)
        li      %r3, 2
        bl      Ground_GetMapGObj
        mr.     %r28, %r3
        bne     6f
        addi    %r3, %r30, 0x144
        li      %r4, 2458
        addi    %r5, %r30, 0x39C        # 0x803E15E4
        bl      __assert
6:      lwz     %r27, 0x2C(%r28)
        cmplwi  %r27, 0
        bne     7f
        addi    %r3, %r30, 0x144
        li      %r4, 2459
        addi    %r5, %r13, 0x804D4614 - 0x804DB6A0
        bl      __assert
7:      lbz     %r0, 0xC4(%r27)
        ori     %r0, %r0, 0x40
        stb     %r0, 0xC4(%r27)
        li      %r28, 1
        slwi    %r0, %r29, 2
        addi    %r3, %r30, 0x3D8        # 0x803E1620
        lwzx    %r3, %r3, %r0
        lis     %r6, 0x801D4220@ha
        addi    %r6, %r6, 0x801D4220@l
        lwz     %r4, 0xCC(%r27)
        addi    %r5, %r27, 0xC8
        li      %r7, 0
        bl      lbFile_80016580
        sth     %r28, 0xDC(%r31)
        b       exit
        .org    0x801D4760 - 0x801D4548
state1: bl      grArdvale_801D42B8      # 0x801D4760: patch site 1
        cmpwi   %r3, 0
        beq     exit
        li      %r0, 2
        sth     %r0, 0xDC(%r31)
        b       exit

        .org    0x801D4778 - 0x801D4548
state2: li      %r0, 0                  # 0x801D4778
        stw     %r0, 0xD8(%r31)
        li      %r3, 1
        bl      Ground_GetMapGObj
        mr      %r27, %r3
        cmplwi  %r27, 0
        beq     9f
        lha     %r0, 0xDE(%r31)
        li      %r29, 3
        cmpwi   %r0, 3
        beq     8f
        li      %r29, 4
        cmpwi   %r0, 4
        beq     8f
        li      %r29, 5
        cmpwi   %r0, 9
        beq     8f
        li      %r29, 6
        cmpwi   %r0, 6
        beq     8f
        li      %r29, 2
        cmpwi   %r0, 5
        beq     8f
        addi    %r3, %r30, 0x144
        li      %r4, 2663
        addi    %r5, %r13, 0x804D4600 - 0x804DB6A0
        bl      __assert
8:      mr      %r3, %r27
        mr      %r4, %r29
        li      %r5, 0
        bl      grArdvale_801D2528
9:      li      %r0, 3
        sth     %r0, 0xDC(%r31)
        b       exit

        .org    0x801D4810 - 0x801D4548
state3: lwz     %r4, 0xD8(%r31)         # 0x801D4810
        lwz     %r3, PARAMS(%r13)
        addi    %r0, %r4, 1
        stw     %r0, 0xD8(%r31)
        lwz     %r0, 0x10(%r3)
        cmpw    %r4, %r0
        ble     exit
        lwz     %r3, 0xE4(%r31)
        lis     %r28, 7
        lwz     %r6, 0x2C(%r3)
        lbz     %r0, 0xC4(%r6)
        ori     %r0, %r0, 0x40
        stb     %r0, 0xC4(%r6)
        li      %r0, 4
        sth     %r0, 0xDC(%r31)
        li      %r0, 0
        stw     %r0, 0xD8(%r31)
        addi    %r3, %r28, 0x5300       # 480000
        bl      Ground_801C53EC
        addi    %r3, %r28, 0x5301       # 480001
        bl      Ground_801C53EC
        b       exit

        .org    0x801D486C - 0x801D4548
state4: lwz     %r3, 0xE4(%r31)         # 0x801D486C
        lwz     %r27, 0x28(%r3)
        mr      %r30, %r27
        cmplwi  %r27, 0
        bne     5f
        jassert 888
5:      lwz     %r3, PARAMS(%r13)
        lwz     %r0, 0x14(%r3)
        to_float %f1, %r0, 0x70
        lfs     %f0, FIVE_HUNDREDTHS(%r2)
        fmuls   %f30, %f0, %f31
        lfs     %f0, NINETY_FIVE(%r2)
        fdivs   %f0, %f0, %f1
        lfs     %f2, 0x30(%r27)
        fnmsubs %f29, %f31, %f0, %f2
        fcmpo   %cr0, %f29, %f30
        ble     6f
        jwrite  %r27, 0x30, %f29, 791
        b       shake
6:      lfs     %f0, FIVE_HUNDREDTHS(%r2)
        jwrite  %r27, 0x30, %f0, 791
        lwz     %r4, 0xD8(%r31)
        lwz     %r3, PARAMS(%r13)
        addi    %r0, %r4, 1
        stw     %r0, 0xD8(%r31)
        lwz     %r0, 0x18(%r3)
        cmpw    %r4, %r0
        ble     shake
        lwz     %r3, 0xE4(%r31)
        li      %r4, 0
        li      %r5, 7
        lfs     %f1, ZERO(%r2)
        bl      grAnime_801C7A04
        lha     %r3, 0xDE(%r31)
        bl      grArdvale_801D10F8
        mr      %r29, %r3
        lwz     %r27, 0x28(%r3)
        jwrite  %r27, 0x30, %f30, 791
        lfs     %f0, MINUS_TEN(%r2)
        jwrite  %r27, 0x3C, %f0, 947
        stw     %r29, 0xE8(%r31)
        li      %r0, 0
        stw     %r0, 0xD8(%r31)
        li      %r0, 5
        sth     %r0, 0xDC(%r31)
        li      %r3, 85
        bl      mpLib_80057528
        li      %r3, 111
        bl      mpLib_80057528
shake:  mr      %r3, %r28
        bl      grArdvale_801D435C
        li      %r3, 1
        li      %r4, 0
        bl      Camera_RequestQuake
        b       exit

        .org    0x801D4B1C - 0x801D4548
state5: lwz     %r3, 0xD8(%r31)         # 0x801D4B1C
        addi    %r0, %r3, 1
        stw     %r0, 0xD8(%r31)
        lwz     %r29, 0xD8(%r31)
        lwz     %r3, PARAMS(%r13)
        lwz     %r27, 0x14(%r3)
        cmpw    %r29, %r27
        bgt     9f
        lwz     %r3, 0xE8(%r31)
        lwz     %r30, 0x28(%r3)
        to_float %f1, %r29, 0x70
        to_float_again %f2, %r27, 0x78
        lfs     %f0, NINETY_FIVE(%r2)
        fmuls   %f0, %f0, %f1
        fdivs   %f0, %f0, %f2
        lfs     %f3, FIVE_HUNDREDTHS(%r2)
        fadds   %f29, %f3, %f0
        fmuls   %f0, %f29, %f31
        jwrite  %r30, 0x30, %f0, 791
        srawi   %r4, %r27, 1
        addze   %r4, %r4
        cmpw    %r29, %r4
        bge     5f
        to_float %f1, %r29, 0x70
        to_float_again %f2, %r4, 0x78
        fdivs   %f0, %f1, %f2
        lfs     %f3, ONE(%r2)
        fsubs   %f0, %f3, %f0
        lfs     %f4, MINUS_TEN(%r2)
        fmuls   %f4, %f4, %f31
        fmuls   %f29, %f4, %f0
        b       6f
5:      lfs     %f29, ZERO(%r2)
6:      jwrite  %r30, 0x3C, %f29, 947
        lwz     %r3, 0xE4(%r31)
        lwz     %r27, 0x28(%r3)
        lwz     %r3, PARAMS(%r13)
        lwz     %r4, 0x14(%r3)
        srawi   %r5, %r4, 1
        addze   %r5, %r5
        cmpw    %r5, %r29
        bge     7f
        subf    %r3, %r29, %r4
        to_float %f1, %r3, 0x70
        subf    %r3, %r5, %r4
        to_float_again %f2, %r3, 0x78
        fdivs   %f0, %f1, %f2
        lfs     %f3, ONE(%r2)
        fsubs   %f0, %f3, %f0
        lfs     %f4, MINUS_TEN(%r2)
        fmuls   %f4, %f4, %f31
        fmuls   %f30, %f4, %f0
        b       8f
7:      lfs     %f30, ZERO(%r2)
8:      jwrite  %r27, 0x3C, %f30, 947
        b       grew
9:      lwz     %r3, 0xE8(%r31)         # the growth complete
        lwz     %r27, 0x28(%r3)
        jwrite  %r27, 0x30, %f31, 791
        lfs     %f0, ZERO(%r2)
        jwrite  %r27, 0x3C, %f0, 947
        li      %r0, 6
        sth     %r0, 0xDC(%r31)
        lwz     %r3, 0xE4(%r31)
        bl      Ground_801C4A08
        lwz     %r0, 0xE8(%r31)
        stw     %r0, 0xE4(%r31)
        li      %r0, 0
        stw     %r0, 0xE8(%r31)
grew:   mr      %r3, %r28
        bl      grArdvale_801D435C
        li      %r3, 1
        li      %r4, 0
        bl      Camera_RequestQuake
        b       exit

        .org    0x801D4EEC - 0x801D4548
state6: lwz     %r3, 0xE4(%r31)         # 0x801D4EEC
        lwz     %r3, 0x2C(%r3)
        lbz     %r0, 0xC4(%r3)
        ori     %r0, %r0, 0x80
        stb     %r0, 0xC4(%r3)
        bl      mpLib_80058560
        lha     %r0, 0xDE(%r31)
        cmpwi   %r0, 5
        bne     10f
        pick    0x00, 0x04
        stw     %r28, 0xD8(%r31)
        lwz     %r3, 0xCC(%r31)
        bl      grAnime_801C65B0
        li      %r3, 85
        bl      mpLib_800575B0
        li      %r3, 111
        bl      mpLib_800575B0
        b       11f
10:     pick    0x08, 0x0C
        stw     %r28, 0xD8(%r31)
11:     li      %r0, 0
        sth     %r0, 0xDC(%r31)
        b       exit
        .org    0x801D4FD8 - 0x801D4548
exit:   lmw     %r27, 0x84(%r1)         # 0x801D4FD8: patch site 2
        lwz     %r0, 0xB4(%r1)
        lfd     %f31, 0xA8(%r1)
        lfd     %f30, 0xA0(%r1)
        lfd     %f29, 0x98(%r1)
        addi    %r1, %r1, 0xB0
        mtlr    %r0
        blr

        # The injected codes, copied where a test places them.
        .globl  freeze
freeze:
        b       1f
2:      blrl
        .long   0
1:      lis     %r12, 0x8018
        ori     %r12, %r12, 0x841C
        mtctr   %r12
        bctrl
        cmpwi   %r3, 0
        bne     3f
        bl      2b
        mflr    %r3
        lbz     %r3, 0(%r3)
3:      nop
        .long   0

        .globl  file_ready
file_ready:
        li      %r3, 2
        lis     %r12, 0x801C
        ori     %r12, %r12, 0x2BA4
        mtctr   %r12
        bctrl
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0x14(%r3)
        lis     %r12, 0x801C
        ori     %r12, %r12, 0x6330
        mtctr   %r12
        bctrl
        lwz     %r3, 0(%r3)
        cmpwi   %r3, 0
        beq     1f
        lwz     %r3, 0(%r3)
        cmpwi   %r3, 0
        beq     1f
        li      %r3, 1
1:      nop
        .long   0

        .globl  report_form
report_form:
        b       1f
2:      blrl
        .long   5
1:      lis     %r12, 0x8000
        ori     %r12, %r12, 0x5604
        mtctr   %r12
        bctrl
        cmpwi   %r3, 0
        beq     9f
        bl      2b
        mflr    %r3
        lwz     %r4, -0x49AC(%r13)
        cmpwi   %r4, -39
        bne     3f
        li      %r4, 5
        stw     %r4, 0(%r3)
3:      lwz     %r4, 0(%r3)
        lwz     %r5, 0xDC(%r31)
        cmpw    %r4, %r5
        beq     9f
        stw     %r5, 0(%r3)
        lwz     %r3, -0x49B4(%r13)
        lwz     %r11, 0(%r3)
        lwz     %r12, -0x49B0(%r13)
        add     %r11, %r11, %r12
        li      %r3, 0x41
        stb     %r3, 0(%r11)
        lwz     %r3, -0x49AC(%r13)
        stw     %r3, 1(%r11)
        stw     %r5, 5(%r11)
        lwz     %r12, -0x49B0(%r13)
        addi    %r12, %r12, 9
        stw     %r12, -0x49B0(%r13)
9:      lmw     %r27, 0x84(%r1)
        nop
        .long   0
