# The pedestal scene's draw sequence at its guest address, written from its
# steps: the switch on the state, each state's countdown, animation calls,
# rumble and sounds, the draw's chance and the award, the inlined missing
# count into the frame's word at 8, the release of the drawn trophy's
# objects and the refreshed displays. Constants come from a pool after the
# code.
        .text
        .globl  _tyFigupon_803155C8

        .set    ZERO, 0
        .set    ONE, 4
        .set    THIRTY, 8
        .set    FIFTY, 12
        .set    LOOP, 16
        .set    HUNDRED, 20
        .set    CAP, 24
        .set    TOP, 28
        .set    THOUSAND, 32
        .set    FOUR, 36
        .set    THREE, 40
        .set    BIAS, 48

        # The constants' pool is held in r25 and the bias in f31; the
        # conversions' high word stays at 16(r1).

        .macro  countdown
        lhz     %r3, 0x58(%r31)
        addi    %r3, %r3, -1
        sth     %r3, 0x58(%r31)
        lha     %r0, 0x58(%r31)
        cmpwi   %r0, 0
        bne     done
        .endm

        # The marker's frame: 0.0 while trophies are missing, else 1.0.
        .macro  marker
        lha     %r0, 0x54(%r31)
        cmpwi   %r0, 0
        lfs     %f1, ZERO(%r25)
        bne     2f
        lfs     %f1, ONE(%r25)
2:      lwz     %r3, 0x48(%r31)
        bl      TUL_JObjReqAnimAll
        .endm

        # r3 as a signed integer into \freg through the bias: fsubs for a
        # single, fsub for the exact double.
        .macro  convert freg, op
        xoris   %r0, %r3, 0x8000
        stw     %r0, 20(%r1)
        lfd     %f0, 16(%r1)
        \op     \freg, %f0, %f31
        .endm

        .macro  model_to frame
        lfs     %f1, \frame(%r25)
        mr      %r3, %r29
        bl      TUL_JObjReqAnimAll
        .endm

_tyFigupon_803155C8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stmw    %r25, 60(%r1)
        stfd    %f31, 32(%r1)
        lis     %r25, constants@ha
        addi    %r25, %r25, constants@l
        lfd     %f31, BIAS(%r25)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lis     %r3, 0x804D
        lwz     %r31, 0x6EF4(%r3)
        lwz     %r30, 0x6EF0(%r3)
        lwz     %r4, 0x08(%r31)
        lwz     %r29, 0x28(%r4)
        lbz     %r0, 0x5C(%r31)
        cmplwi  %r0, 2
        beq     wait
        cmplwi  %r0, 3
        beq     rise
        cmplwi  %r0, 4
        beq     turn
        cmplwi  %r0, 5
        beq     hold
        cmplwi  %r0, 6
        beq     loop
        cmplwi  %r0, 8
        beq     release
        cmplwi  %r0, 9
        beq     refresh
        b       done

wait:   countdown
        li      %r0, 1
        stb     %r0, 0x29(%r30)
        li      %r0, 20
        sth     %r0, 0x58(%r31)
        model_to ZERO
        li      %r0, 3
        stb     %r0, 0x5C(%r31)
        bl      gm_801677F0
        clrlwi  %r3, %r3, 24
        li      %r4, 30
        li      %r5, 0
        bl      gm_801678F8
        b       done

rise:   marker
        mr      %r3, %r29
        bl      TUL_JObjAnimAll
        countdown
        li      %r3, 168
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        li      %r0, 10
        sth     %r0, 0x58(%r31)
        lhz     %r3, 0x58(%r31)
        addi    %r3, %r3, 10
        sth     %r3, 0x58(%r31)
        li      %r0, 4
        stb     %r0, 0x5C(%r31)
        b       done

turn:   marker
        mr      %r3, %r29
        bl      TUL_JObjAnimAll
        lha     %r0, 0x58(%r31)
        cmpwi   %r0, 13
        bgt     3f
        model_to THIRTY
3:      countdown
        li      %r0, 14
        sth     %r0, 0x58(%r31)
        li      %r0, 5
        stb     %r0, 0x5C(%r31)
        b       done

hold:   countdown
        lbz     %r0, 0x5D(%r31)
        extsb   %r3, %r0
        cmpwi   %r3, 3
        bge     3f
        li      %r0, 1
        sth     %r0, 0x58(%r31)
        b       4f
3:      convert %f1, fsub
        lfs     %f0, LOOP(%r25)
        fmuls   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r0, 28(%r1)
        sth     %r0, 0x58(%r31)
        lhz     %r3, 0x58(%r31)
        addi    %r3, %r3, 14
        sth     %r3, 0x58(%r31)
        model_to FIFTY
        lfs     %f1, ZERO(%r25)
        lwz     %r3, 0x48(%r31)
        bl      TUL_JObjReqAnimAll
        li      %r3, 169
        li      %r4, 127
        li      %r5, 64
        li      %r6, 138
        bl      lbAudioAx_80023870
4:      li      %r0, 6
        stb     %r0, 0x5C(%r31)
        b       done

loop:   lbz     %r0, 0x5D(%r31)
        extsb   %r0, %r0
        cmpwi   %r0, 3
        blt     5f
        marker
        mr      %r3, %r29
        bl      TUL_JObjAnimAll
        lha     %r0, 0x58(%r31)
        li      %r3, 40
        divw    %r4, %r0, %r3
        mullw   %r4, %r4, %r3
        subf.   %r0, %r4, %r0
        bne     3f
        model_to FIFTY
        li      %r3, 169
        li      %r4, 127
        li      %r5, 64
        li      %r6, 138
        bl      lbAudioAx_80023870
3:      lha     %r0, 0x58(%r31)
        cmpwi   %r0, 13
        bgt     5f
        model_to FIFTY
5:      countdown
        lbz     %r0, 0x29(%r30)
        cmpwi   %r0, 0
        bne     6f
        li      %r0, 9
        stb     %r0, 0x5C(%r31)
        b       done
6:      bl      _tyFigupon_80314B54
        mr      %r28, %r3
        lha     %r27, 0x54(%r31)
        lbz     %r0, 0x5D(%r31)
        extsb   %r26, %r0
        bl      lbAudioAx_80023694
        cmpwi   %r26, 0
        beq     3f
        mulli   %r3, %r26, 5
        addi    %r3, %r3, -5
        convert %f2, fsubs
        b       4f
3:
        lfs     %f2, ZERO(%r25)
4:
        lfs     %f0, HUNDRED(%r25)
        fdivs   %f2, %f2, %f0
        lha     %r3, 0x54(%r31)
        convert %f3, fsub
        add     %r3, %r27, %r28
        convert %f4, fsubs
        fdivs   %f3, %f3, %f4
        fadds   %f3, %f2, %f3
        lfs     %f0, HUNDRED(%r25)
        fmuls   %f1, %f0, %f3
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     3f
        lfs     %f1, CAP(%r25)
3:      li      %r3, 99
        li      %r4, 3
        li      %r5, 0
        bl      Toy_80305058
        stw     %r3, 0x20(%r30)
        lwz     %r0, 0x20(%r30)
        extsh   %r3, %r0
        bl      _tyFigupon_80316420
        bl      _tyFigupon_80314B54
        mr      %r28, %r3
        li      %r27, 0
        li      %r26, 2
7:      mr      %r3, %r26
        bl      Toy_80304B0C
        cmpwi   %r3, 0
        beq     8f
        mr      %r3, %r26
        bl      Toy_80304B94
        add     %r27, %r27, %r3
8:      addi    %r26, %r26, 1
        cmpwi   %r26, 7
        ble     7b
        subf    %r0, %r28, %r27
        stw     %r0, 8(%r1)
        lwz     %r0, 8(%r1)
        sth     %r0, 0x54(%r31)
        li      %r0, 0
        stb     %r0, 0x29(%r30)
        li      %r0, 120
        sth     %r0, 0x58(%r31)
        li      %r0, 8
        stb     %r0, 0x5C(%r31)
        b       done

release:
        countdown
        lis     %r27, 0x804D
        lwz     %r27, 0x6EF8(%r27)
        lwz     %r3, 0x14(%r27)
        cmpwi   %r3, 0
        beq     3f
        bl      lbArchive_80016EFC
        li      %r0, 0
        stw     %r0, 0x14(%r27)
3:      lis     %r26, 0x804A
        lwz     %r3, 0x2AA8(%r26)
        cmpwi   %r3, 0
        beq     4f
        bl      TUL_GObjFree
        li      %r0, 0
        stw     %r0, 0x2AA8(%r26)
        stw     %r0, 0x2AB0(%r26)
        stw     %r0, 0x2AAC(%r26)
4:      lwz     %r3, 0x14(%r30)
        li      %r4, 0
        bl      TUL_SisLib_803A6368
        lwz     %r3, 0x40(%r31)
        li      %r4, 999
        bl      Toy_803083D8
        lha     %r0, 0x54(%r31)
        cmpwi   %r0, 0
        bne     5f
        lfs     %f1, ONE(%r25)
        lwz     %r3, 0x48(%r31)
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r29
        bl      TUL_JObjAnimAll
5:      li      %r0, 9
        stb     %r0, 0x5C(%r31)
        b       done

refresh:
        bl      gm_801623D8
        cmplwi  %r3, 9
        ble     6f
        li      %r0, 1
        stb     %r0, 0x5E(%r31)
        lbz     %r0, 0x5E(%r31)
        extsb   %r3, %r0
        li      %r4, 6
        li      %r5, 2
        li      %r6, 0
        li      %r7, 0
        bl      _tyFigupon_803153EC
        lis     %r3, 0x804D
        lwz     %r26, 0x6EF4(%r3)
        lbz     %r0, 0x5E(%r26)
        extsb   %r27, %r0
        lbz     %r0, 0x5E(%r26)
        extsb   %r0, %r0
        cmpwi   %r0, 2
        bge     3f
        lfs     %f1, FOUR(%r25)
        b       5f
3:      cmpwi   %r27, 20
        bne     4f
        lfs     %f1, THREE(%r25)
        b       5f
4:      lfs     %f1, ONE(%r25)
5:      lwz     %r3, 0x30(%r26)
        bl      TUL_JObjReqAnimAll
        lfs     %f1, ONE(%r25)
        lwz     %r3, 0x30(%r26)
        lwz     %r3, 0x7C(%r3)
        bl      TUL_AObjSetRate
        lwz     %r3, 0x30(%r26)
        bl      TUL_JObjAnimAll
6:      lbz     %r0, 0x5E(%r31)
        extsb   %r26, %r0
        bl      _tyFigupon_80314B54
        mr      %r28, %r3
        lha     %r27, 0x54(%r31)
        cmpwi   %r26, 0
        beq     3f
        mulli   %r3, %r26, 5
        addi    %r3, %r3, -5
        convert %f2, fsubs
        b       4f
3:
        lfs     %f2, ZERO(%r25)
4:      lha     %r0, 0x54(%r31)
        cmpwi   %r0, 0
        beq     7f
        lfs     %f0, HUNDRED(%r25)
        fdivs   %f2, %f2, %f0
        lha     %r3, 0x54(%r31)
        convert %f3, fsub
        add     %r3, %r27, %r28
        convert %f4, fsubs
        fdivs   %f3, %f3, %f4
        fadds   %f3, %f2, %f3
        lfs     %f0, ONE(%r25)
        fcmpo   %cr0, %f3, %f0
        cror    2, 1, 2
        bne     8f
        lfs     %f1, TOP(%r25)
        b       9f
8:      lfs     %f0, THOUSAND(%r25)
        fmuls   %f1, %f3, %f0
        b       9f
7:
        lfs     %f0, ZERO(%r25)
        lfs     %f1, THOUSAND(%r25)
        fmuls   %f1, %f0, %f1
9:      fctiwz  %f0, %f1
        stfd    %f0, 24(%r1)
        lwz     %r3, 28(%r1)
        li      %r4, 9
        li      %r5, 3
        li      %r6, 2
        li      %r7, 0
        bl      _tyFigupon_803153EC
        li      %r0, 0
        sth     %r0, 0x58(%r31)
        sth     %r0, 0x56(%r31)
        lis     %r3, 0x804D
        lwz     %r3, 0x7838(%r3)
        bl      TUL_GObjProc_RemoveProc
        li      %r0, 0
        stb     %r0, 0x5C(%r31)

done:   lfd     %f31, 32(%r1)
        lmw     %r25, 60(%r1)
        lwz     %r0, 92(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr

        .balign 8
constants:
        .long   0x00000000      # 0.0
        .long   0x3F800000      # 1.0
        .long   0x41F00000      # 30.0
        .long   0x42480000      # 50.0
        .long   0x3FCF5C29      # 1.62
        .long   0x42C80000      # 100.0
        .long   0x42C7CCCD      # 99.9
        .long   0x4479C000      # 999.0
        .long   0x447A0000      # 1000.0
        .long   0x40800000      # 4.0
        .long   0x40400000      # 3.0
        .long   0
        .long   0x43300000, 0x80000000
