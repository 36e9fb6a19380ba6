# The race-track car's frame, written from its blocks at their guest
# addresses (each block placed at its address, padded with no-ops): the
# state change and work, the formation, motion, suspension, bob, height,
# tilt and the joint's write-back. Its callees are stand-ins of the test.
        .text
        .globl  grTremlow_801ED694
        .set    BASE, 0x801ED694
        .set    PARAM, -0x4CD8
        .set    K_ZERO, -0x46EC         # 0x804DB2F4
        .set    K_AIR_PROBE, -0x46D4    # 0x804DB30C
        .set    K_NONE, -0x46D0         # 0x804DB310
        .set    K_STEP, -0x46C0         # 0x804DB320
        .set    K_PROBE, -0x4698        # 0x804DB348
        .set    K_C, -0x4690            # 0x804DB350
        .set    K_BIAS, -0x4688         # 0x804DB358
        .set    K_GRAV, -0x4620         # 0x804DB3C0
        .set    K_WRAP, -0x4610         # 0x804DB3D0
        .set    K_LOW, -0x45FC          # 0x804DB3E4

        .macro  at addr
        .rept   ((\addr - BASE) - (. - grTremlow_801ED694)) / 4
        nop
        .endr
        .endm

grTremlow_801ED694:
        mflr    %r0
        lis     %r5, 0x803E
        stw     %r0, 4(%r1)
        stwu    %r1, -144(%r1)
        stfd    %f31, 136(%r1)
        stfd    %f30, 128(%r1)
        stfd    %f29, 120(%r1)
        stfd    %f28, 112(%r1)
        stmw    %r23, 76(%r1)
        mr      %r23, %r3
        mr      %r26, %r4
        addi    %r31, %r5, 0x2938
        lwz     %r25, 0x2C(%r3)
        bl      grTremlow_801EDF44
b_D6CC: mr.     %r5, %r3
        beq     b_D6E0
b_D6D4: mr      %r3, %r23
        mr      %r4, %r26
        bl      grTremlow_801EE398
b_D6E0: mr      %r3, %r23
        mr      %r4, %r26
        bl      grTremlow_801EEF00
b_D6EC: cmpwi   %r3, 0
        beq     b_DF20
b_D6F4: slwi    %r28, %r26, 6
        lwz     %r3, 0xC8(%r25)
        add     %r29, %r25, %r28
        lhz     %r0, 0xD4(%r29)
        addi    %r30, %r29, 0xD4
        rlwinm  %r0, %r0, 30, 25, 29
        lwzx    %r0, %r3, %r0
        cmplwi  %r0, 0
        mr      %r24, %r0
        bne     b_D72C
b_D71C: addi    %r3, %r13, -0x6FF8
        li      %r4, 745
        addi    %r5, %r13, -0x6FF0
        bl      __assert
b_D72C: lbz     %r0, 0(%r30)
        lfs     %f31, 0x24(%r24)
        srwi    %r0, %r0, 2
        cmplwi  %r0, 7
        beq     b_D908
b_D740: cmplwi  %r0, 8
        beq     b_D908
b_D748: lbz     %r0, 0xD4(%r25)
        li      %r23, 0
        li      %r27, 0
        srwi    %r0, %r0, 2
        li      %r4, 0
        cmplwi  %r0, 1
        beq     b_D794
b_D764: cmplwi  %r0, 7
        beq     b_D794
b_D76C: cmplwi  %r0, 8
        beq     b_D794
b_D774: cmpw    %r4, %r26
        li      %r23, 1
        beq     b_D794
b_D780: lfs     %f1, 0xE0(%r25)
        lfs     %f0, 0xE0(%r29)
        fcmpo   %cr0, %f1, %f0
        bnl     b_D794
b_D790: li      %r27, 1

        .macro  car_rank first, load, advance, k, skip
        .if     \first
        addi    %r3, %r25, 64
        lbz     %r0, 0x114(%r25)
        .else
        lbz     %r0, 0x114(%r3)
        .endif
        li      %r4, \k
        .if     \first == 0
        addi    %r3, %r3, 64
        .endif
        srwi    %r0, %r0, 2
        cmplwi  %r0, 1
        beq     \skip
        cmplwi  %r0, 7
        beq     \skip
        cmplwi  %r0, 8
        beq     \skip
        cmpw    %r4, %r26
        addi    %r23, %r23, 1
        beq     \skip
        lfs     %f1, 0xE0(%r3)
        lfs     %f0, 0xE0(%r29)
        fcmpo   %cr0, %f1, %f0
        bnl     \skip
        addi    %r27, %r27, 1
        .endm

b_D794: car_rank 1, 0, 0, 1, b_D7DC
b_D7DC: car_rank 0, 0, 0, 2, b_D824
b_D824: car_rank 0, 0, 0, 3, b_D86C
b_D86C: bl      Ground_801C0498
b_D870: lwz     %r4, PARAM(%r13)
        addi    %r0, %r23, 1
        xoris   %r3, %r0, 0x8000
        lfd     %f3, K_BIAS(%r2)
        lwz     %r4, 0x1C(%r4)
        addi    %r0, %r27, 1
        stw     %r3, 60(%r1)
        xoris   %r3, %r4, 0x8000
        stw     %r3, 68(%r1)
        lis     %r26, 0x4330
        xoris   %r0, %r0, 0x8000
        stw     %r26, 64(%r1)
        lfd     %f0, 64(%r1)
        stw     %r26, 56(%r1)
        fsubs   %f2, %f0, %f3
        lfd     %f0, 56(%r1)
        stw     %r0, 52(%r1)
        fmuls   %f2, %f2, %f1
        fsubs   %f1, %f0, %f3
        stw     %r26, 48(%r1)
        lfd     %f0, 48(%r1)
        fdivs   %f1, %f2, %f1
        fsubs   %f0, %f0, %f3
        fmuls   %f29, %f0, %f1
        bl      Ground_801C0498
b_D8D4: lwz     %r3, PARAM(%r13)
        lfd     %f3, K_BIAS(%r2)
        lwz     %r0, 0x1C(%r3)
        lfs     %f0, K_C(%r2)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 44(%r1)
        stw     %r26, 40(%r1)
        lfd     %f2, 40(%r1)
        fsubs   %f2, %f2, %f3
        fmuls   %f1, %f2, %f1
        fneg    %f1, %f1
        fmadds  %f3, %f0, %f1, %f29
        b       b_D910
        at 0x801ED908
b_D908: add     %r3, %r25, %r28
        lfs     %f3, 0xD8(%r3)
b_D910: add     %r23, %r25, %r28
        lfsu    %f1, 0xD8(%r23)
        lfs     %f0, K_LOW(%r2)
        fsubs   %f2, %f3, %f1
        fcmpo   %cr0, %f2, %f0
        bnl     b_D938
b_D928: lfs     %f0, K_C(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0(%r23)
        b       b_D954
b_D938: lfs     %f0, K_C(%r2)
        fcmpo   %cr0, %f2, %f0
        bng     b_D950
b_D944: fadds   %f0, %f1, %f0
        stfs    %f0, 0(%r23)
        b       b_D954
b_D950: stfs    %f3, 0(%r23)
b_D954: add     %r27, %r25, %r28
        add     %r3, %r25, %r28
        lfs     %f1, 0xFC(%r3)
        lfs     %f0, 0x100(%r3)
        fadds   %f0, %f1, %f0
        stfsu   %f0, 0xFC(%r27)
        bl      Ground_801C0498
b_D970: lwz     %r3, PARAM(%r13)
        lfs     %f0, 0(%r27)
        lfs     %f2, 0x24(%r3)
        fmuls   %f1, %f2, %f1
        fcmpo   %cr0, %f0, %f1
        bng     b_D9A0
b_D988: bl      Ground_801C0498
b_D98C: lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x24(%r3)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0(%r27)
        b       b_D9D8
b_D9A0: bl      Ground_801C0498
b_D9A4: lwz     %r3, PARAM(%r13)
        lfs     %f0, 0(%r27)
        lfs     %f2, 0x24(%r3)
        fmuls   %f1, %f2, %f1
        fneg    %f1, %f1
        fcmpo   %cr0, %f0, %f1
        bnl     b_D9D8
b_D9C0: bl      Ground_801C0498
b_D9C4: lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x24(%r3)
        fmuls   %f0, %f0, %f1
        fneg    %f0, %f0
        stfs    %f0, 0(%r27)
b_D9D8: add     %r3, %r25, %r28
        lfs     %f0, 0(%r27)
        lfs     %f1, 0xDC(%r3)
        add     %r26, %r28, %r25
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xDC(%r3)
        lfs     %f1, 0(%r23)
        lfs     %f0, 0xDC(%r3)
        fadds   %f0, %f1, %f0
        stfsu   %f0, 0xE0(%r26)
        lbz     %r0, 0(%r30)
        rlwinm. %r0, %r0, 31, 31, 31
        bne     b_DA94
b_DA0C: bl      Ground_801C0498
b_DA10: lwz     %r3, PARAM(%r13)
        add     %r4, %r25, %r28
        lfs     %f0, 0xF4(%r4)
        add     %r23, %r28, %r25
        lfs     %f2, 0x48(%r3)
        fmadds  %f0, %f2, %f1, %f0
        stfsu   %f0, 0xF4(%r4)
        lfs     %f1, 0xF8(%r23)
        lfs     %f0, 0(%r4)
        fadds   %f0, %f1, %f0
        stfsu   %f0, 0xF8(%r23)
        lfs     %f1, 0(%r23)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bng     b_DA58
b_DA4C: stfs    %f0, 0(%r23)
        stfs    %f0, 0(%r4)
        b       b_DAA4
b_DA58: bl      Ground_801C0498
b_DA5C: lwz     %r3, PARAM(%r13)
        lfs     %f0, 0(%r23)
        lfs     %f2, 0x4C(%r3)
        fmuls   %f1, %f2, %f1
        fneg    %f1, %f1
        fcmpo   %cr0, %f0, %f1
        bnl     b_DAA4
b_DA78: bl      Ground_801C0498
b_DA7C: lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x4C(%r3)
        fmuls   %f0, %f0, %f1
        fneg    %f0, %f0
        stfs    %f0, 0(%r23)
        b       b_DAA4
b_DA94: lfs     %f0, K_ZERO(%r2)
        add     %r3, %r25, %r28
        stfs    %f0, 0xF8(%r3)
        stfs    %f0, 0xF4(%r3)
b_DAA4: lbz     %r0, 0(%r30)
        rlwinm. %r0, %r0, 31, 31, 31
        bne     b_DB78
b_DAB0: lfs     %f1, 0(%r27)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bng     b_DB10

        .macro  amplitude far
        bl      Ground_801C0498
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x24(%r3)
        fmuls   %f30, %f0, %f1
        bl      Ground_801C0498
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x34(%r3)
        fmuls   %f29, %f0, %f1
        bl      Ground_801C0498
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0(%r27)
        lfs     %f2, \far(%r3)
        fmsubs  %f1, %f2, %f1, %f29
        fdivs   %f1, %f1, %f30
        fmuls   %f29, %f0, %f1
        bl      Ground_801C0498
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x34(%r3)
        fmadds  %f0, %f0, %f1, %f29
        b       b_DB7C
        .endm

b_DAC0: amplitude 0x38
b_DB10: bnl     b_DB64
b_DB14: amplitude 0x30
b_DB64: bl      Ground_801C0498
b_DB68: lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x34(%r3)
        fmuls   %f0, %f0, %f1
        b       b_DB7C
b_DB78: lfs     %f0, K_ZERO(%r2)
b_DB7C: add     %r23, %r25, %r28
        lwz     %r3, PARAM(%r13)
        lfs     %f1, 0x108(%r23)
        add     %r4, %r28, %r25
        lfs     %f2, 0x3C(%r3)
        fsubs   %f0, %f0, %f1
        fmadds  %f0, %f2, %f0, %f1
        stfsu   %f0, 0x108(%r23)
        lwz     %r3, PARAM(%r13)
        lfs     %f2, K_STEP(%r2)
        lfs     %f1, 0x40(%r3)
        lfs     %f0, 0x104(%r4)
        fmadds  %f0, %f2, %f1, %f0
        stfsu   %f0, 0x104(%r4)
        lfs     %f1, 0(%r4)
        lfd     %f0, K_WRAP(%r2)
        fcmpo   %cr0, %f1, %f0
        bng     b_DBD0
b_DBC4: fsub    %f0, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, 0(%r4)
b_DBD0: lfs     %f1, 0(%r4)
        bl      sinf
b_DBD8: lfs     %f0, 0(%r23)
        fmuls   %f28, %f0, %f1
        bl      Ground_801C0498
b_DBE4: lwz     %r3, PARAM(%r13)
        add     %r27, %r28, %r25
        lbz     %r0, 0(%r30)
        add     %r23, %r28, %r25
        lfs     %f2, 0x2C(%r3)
        lfsu    %f0, 0xE4(%r27)
        rlwinm. %r0, %r0, 31, 31, 31
        fnmsubs %f1, %f2, %f1, %f0
        lfsu    %f0, 0xF8(%r23)
        fsubs   %f0, %f1, %f0
        fsubs   %f29, %f0, %f28
        beq     b_DD20
b_DC14: lfs     %f1, K_AIR_PROBE(%r2)
        addi    %r3, %r29, 0xE0
        addi    %r4, %r1, 28
        bl      grTremlow_801EC58C
b_DC24: fmr     %f30, %f1
        lfs     %f0, K_NONE(%r2)
        fcmpo   %cr0, %f0, %f30
        beq     b_DC64
b_DC34: fcmpo   %cr0, %f30, %f29
        bng     b_DC64
b_DC3C: add     %r3, %r25, %r28
        lfs     %f0, K_ZERO(%r2)
        lfs     %f1, 0x10C(%r3)
        fcmpo   %cr0, %f1, %f0
        bnl     b_DC64
b_DC50: lbz     %r0, 0(%r30)
        li      %r3, 0
        rlwimi  %r0, %r3, 1, 30, 30
        stb     %r0, 0(%r30)
        b       b_DDA0
b_DC64: lfs     %f0, K_NONE(%r2)
        fcmpo   %cr0, %f0, %f30
        beq     b_DC98
b_DC70: bl      Ground_801C0498
b_DC74: lwz     %r4, PARAM(%r13)
        add     %r3, %r28, %r25
        lfs     %f2, K_GRAV(%r2)
        lfs     %f3, 0x80(%r4)
        lfs     %f0, 0x10C(%r3)
        fmuls   %f1, %f3, %f1
        fnmsubs %f0, %f2, %f1, %f0
        stfs    %f0, 0x10C(%r3)
        b       b_DCB4
b_DC98: bl      Ground_801C0498
b_DC9C: lwz     %r4, PARAM(%r13)
        add     %r3, %r25, %r28
        lfs     %f0, 0x10C(%r3)
        lfs     %f2, 0x80(%r4)
        fnmsubs %f0, %f2, %f1, %f0
        stfs    %f0, 0x10C(%r3)
b_DCB4: add     %r3, %r25, %r28
        lfs     %f1, 0(%r27)
        lfs     %f0, 0x10C(%r3)
        li      %r3, 34
        fadds   %f0, %f1, %f0
        stfs    %f0, 0(%r27)
        bl      Ground_GetMapGObj
b_DCD0: mr.     %r25, %r3
        bne     b_DCE8
b_DCD8: addi    %r3, %r31, 0x440
        li      %r4, 3255
        addi    %r5, %r31, 0x6F4
        bl      __assert
b_DCE8: lwz     %r23, 0x2C(%r25)
        cmplwi  %r23, 0
        bne     b_DD04
b_DCF4: addi    %r3, %r31, 0x440
        li      %r4, 3256
        addi    %r5, %r13, -0x6FE4
        bl      __assert
b_DD04: lfs     %f1, 0xCC(%r23)
        lfs     %f0, 0xD8(%r23)
        lfs     %f2, 0(%r27)
        fsubs   %f0, %f1, %f0
        fadds   %f0, %f2, %f0
        stfs    %f0, 0(%r27)
        b       b_DDA0
b_DD20: bl      Ground_801C0498
b_DD24: lfs     %f0, K_PROBE(%r2)
        addi    %r3, %r29, 0xE0
        addi    %r4, %r1, 28
        fmuls   %f1, %f0, %f1
        bl      grTremlow_801EC58C
b_DD38: fmr     %f30, %f1
        lfs     %f0, K_NONE(%r2)
        fcmpo   %cr0, %f0, %f30
        beq     b_DD6C
b_DD48: bl      Ground_801C0498
b_DD4C: lwz     %r3, PARAM(%r13)
        lfs     %f0, 0(%r23)
        lfs     %f2, 0x2C(%r3)
        fmadds  %f1, %f2, %f1, %f30
        fadds   %f0, %f0, %f1
        fadds   %f0, %f28, %f0
        stfs    %f0, 0(%r27)
        b       b_DDA0
b_DD6C: lbz     %r0, 0(%r30)
        li      %r3, 1
        rlwimi  %r0, %r3, 1, 30, 30
        stb     %r0, 0(%r30)
        bl      Ground_801C0498
b_DD80: lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x84(%r3)
        fmuls   %f29, %f0, %f1
        fmr     %f1, %f31
        bl      sinf
b_DD94: fmuls   %f0, %f1, %f29
        add     %r3, %r25, %r28
        stfs    %f0, 0x10C(%r3)
b_DDA0: lfs     %f0, K_NONE(%r2)
        fcmpo   %cr0, %f0, %f30
        beq     b_DDDC
b_DDAC: lbz     %r0, 0(%r30)
        rlwinm. %r0, %r0, 31, 31, 31
        bne     b_DDDC
b_DDB8: lfs     %f0, 28(%r1)
        lfs     %f2, 32(%r1)
        fneg    %f1, %f0
        bl      atan2f
b_DDC8: lwz     %r3, PARAM(%r13)
        fsubs   %f0, %f1, %f31
        lfs     %f1, 0x50(%r3)
        fmadds  %f31, %f1, %f0, %f31
        b       b_DDF8
b_DDDC: lwz     %r3, PARAM(%r13)
        lfs     %f1, K_STEP(%r2)
        lfs     %f0, 0x58(%r3)
        lfs     %f2, 0x54(%r3)
        fmsubs  %f0, %f1, %f0, %f31
        fmuls   %f0, %f2, %f0
        fadds   %f31, %f31, %f0
b_DDF8: cmplwi  %r24, 0
        bne     b_DE10
b_DE00: addi    %r3, %r13, -0x6FF8
        li      %r4, 916
        addi    %r5, %r13, -0x6FF0
        bl      __assert
b_DE10: addic.  %r0, %r29, 0xE0
        bne     b_DE28
b_DE18: addi    %r3, %r13, -0x6FF8
        li      %r4, 917
        addi    %r5, %r31, 0x6E8
        bl      __assert
b_DE28: lwz     %r3, 0(%r26)
        lwz     %r0, 4(%r26)
        stw     %r3, 0x38(%r24)
        stw     %r0, 0x3C(%r24)
        lwz     %r0, 8(%r26)
        stw     %r0, 0x40(%r24)
        lwz     %r0, 0x14(%r24)
        andis.  %r0, %r0, 0x0200
        bne     b_DE94

        .macro  marking end
        cmplwi  %r24, 0
        beq     \end
        bne     1f
        addi    %r3, %r13, -0x6FF8
        li      %r4, 564
        addi    %r5, %r13, -0x6FF0
        bl      __assert
1:      lwz     %r4, 0x14(%r24)
        li      %r3, 0
        andis.  %r0, %r4, 0x0080
        bne     2f
        andi.   %r0, %r4, 0x40
        beq     2f
        li      %r3, 1
2:      cmpwi   %r3, 0
        bne     \end
        mr      %r3, %r24
        bl      TUL_JObjSetMtxDirtySub
        .endm

b_DE4C: marking b_DE94
b_DE94: cmplwi  %r24, 0
        bne     b_DEAC
b_DE9C: addi    %r3, %r13, -0x6FF8
        li      %r4, 681
        addi    %r5, %r13, -0x6FF0
        bl      __assert
b_DEAC: lwz     %r0, 0x14(%r24)
        andis.  %r0, %r0, 0x0002
        beq     b_DEC8
b_DEB8: addi    %r3, %r13, -0x6FF8
        li      %r4, 682
        addi    %r5, %r31, 0x538
        bl      __assert
b_DEC8: stfs    %f31, 0x24(%r24)
        lwz     %r0, 0x14(%r24)
        andis.  %r0, %r0, 0x0200
        bne     b_DF20
b_DED8: marking b_DF20
b_DF20: lmw     %r23, 76(%r1)
        lwz     %r0, 148(%r1)
        lfd     %f31, 136(%r1)
        lfd     %f30, 128(%r1)
        lfd     %f29, 120(%r1)
        lfd     %f28, 112(%r1)
        mtlr    %r0
        addi    %r1, %r1, 144
        blr
