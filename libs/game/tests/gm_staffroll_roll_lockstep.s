# The staff roll's per-frame proc at its guest address, written from its
# steps: the cursor with its curve and inline roots, the colour reset, the
# cursor scaling, the hit test, the buttons with the panel and the hit, the
# advance with the finish, fade and flash, the marker, and the speed, pause
# and cue phase. Callees are host stand-ins; the condition call returns at
# its fixed place.
        .globl  fn_801AB200
        .text
        .set    BASE, 0x801AB200
        .include "sub24d_guest.inc"

        # small data (r13)
        .set    INFO, 0x804D67F8 - 0x804DB6A0
        .set    SORT, 0x804D67FC - 0x804DB6A0
        .set    COUNT, 0x804D6800 - 0x804DB6A0
        .set    CX, 0x804D6804 - 0x804DB6A0
        .set    CY, 0x804D6808 - 0x804DB6A0
        .set    RESULT, 0x804D680C - 0x804DB6A0
        .set    COLUMN, 0x804D6810 - 0x804DB6A0
        .set    COUNTER, 0x804D6814 - 0x804DB6A0
        .set    PAUSED, 0x804D6818 - 0x804DB6A0
        .set    SPEED, 0x804D681C - 0x804DB6A0
        .set    COOL, 0x804D6820 - 0x804DB6A0
        .set    METER, 0x804D6824 - 0x804DB6A0
        .set    TARGET, 0x804D6828 - 0x804DB6A0
        .set    MODEL, 0x804D682C - 0x804DB6A0
        .set    CAMERA, 0x804D6830 - 0x804DB6A0
        .set    FAST, 0x804D6848 - 0x804DB6A0
        .set    CUE, 0x804D684C - 0x804DB6A0
        .set    BG_NORMAL, 0x804D42B8 - 0x804DB6A0
        .set    BG_FAST, 0x804D42BC - 0x804DB6A0
        .set    BG_FLASH, 0x804D42C0 - 0x804DB6A0
        .set    BASE_COLOUR, 0x804D42C4 - 0x804DB6A0
        .set    HIT_COLOUR, 0x804D42C8 - 0x804DB6A0
        .set    HOVER_COLOUR, 0x804D42CC - 0x804DB6A0
        .set    JFILE, 0x804D42D0 - 0x804DB6A0
        .set    JEXPR, 0x804D42D8 - 0x804DB6A0
        .set    PEXPR, 0x804D42E0 - 0x804DB6A0
        # read-only small data (r2)
        .set    ZERO, 0x804DAAD0 - 0x804DF9E0
        .set    DEPTH, 0x804DAAD8 - 0x804DF9E0
        .set    SHIFT175, 0x804DAAE8 - 0x804DF9E0
        .set    RCOLOUR, 0x804DAAEC - 0x804DF9E0
        .set    SQBIAS, 0x804DAAF0 - 0x804DF9E0
        .set    HALF, 0x804DAAF8 - 0x804DF9E0
        .set    THREE, 0x804DAB00 - 0x804DF9E0
        .set    STICK, 0x804DAB08 - 0x804DF9E0
        .set    YLOW, 0x804DAB0C - 0x804DF9E0
        .set    YHIGH, 0x804DAB10 - 0x804DF9E0
        .set    CSCALE, 0x804DAB14 - 0x804DF9E0
        .set    VSCALE, 0x804DAB18 - 0x804DF9E0
        .set    FOVF, 0x804DAB20 - 0x804DF9E0
        .set    PLANE, 0x804DAB28 - 0x804DF9E0
        .set    HALFW, 0x804DAB2C - 0x804DF9E0
        .set    PANELX, 0x804DAB30 - 0x804DF9E0
        .set    NAMEY, 0x804DAB34 - 0x804DF9E0
        .set    SHIFT172, 0x804DAB38 - 0x804DF9E0
        .set    LINE1X, 0x804DAB3C - 0x804DF9E0
        .set    INFOY, 0x804DAB40 - 0x804DF9E0
        .set    INFOSTEP, 0x804DAB44 - 0x804DF9E0
        .set    PSX, 0x804DAB48 - 0x804DF9E0
        .set    PSY, 0x804DAB4C - 0x804DF9E0
        .set    BURST, 0x804DAB50 - 0x804DF9E0
        .set    BOOST, 0x804DAB54 - 0x804DF9E0
        .set    FACTOR, 0x804DAB58 - 0x804DF9E0
        .set    DECAY, 0x804DAB5C - 0x804DF9E0
        .set    RISE, 0x804DAB60 - 0x804DF9E0
        .set    NEEDLE, 0x804DAB68 - 0x804DF9E0
        .set    RX, 0x804DAB70 - 0x804DF9E0
        .set    RY, 0x804DAB74 - 0x804DF9E0
        .set    RZ, 0x804DAB78 - 0x804DF9E0
        .set    DROP, 0x804DAB7C - 0x804DF9E0
        .set    SBIAS, 0x804DAB80 - 0x804DF9E0
        .set    UBIAS, 0x804DAB88 - 0x804DF9E0

        # lb_80011E24(\tree, r1 + \slot, \index, -1)
        .macro  find tree, slot, index
        mr      %r3, \tree
        addi    %r4, %r1, \slot
        li      %r5, \index
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        .endm

        # __assert(joint header file, \line, \expr from r13)
        .macro  jassert line, expr=JEXPR
        addi    %r3, %r13, JFILE
        li      %r4, \line
        addi    %r5, %r13, \expr
        bl      __assert
        .endm

        # the joint's matrix marked unless it keeps it or is dirty already
        .macro  mark reg
        lwz     %r0, 0x14(\reg)
        andis.  %r0, %r0, 0x0200
        bne     .Lm\@
        cmplwi  \reg, 0
        bne     .Lm1\@
        jassert 564
.Lm1\@: lwz     %r0, 0x14(\reg)
        andis.  %r4, %r0, 0x0080
        bne     .Lm2\@
        andi.   %r4, %r0, 0x40
        bne     .Lm\@
.Lm2\@: mr      %r3, \reg
        bl      TUL_JObjSetMtxDirtySub
.Lm\@:
        .endm

        # the single \value into the joint \reg's field, checked and marked
        .macro  set_single reg, field, line, value
        cmplwi  \reg, 0
        bne     .Ls\@
        jassert \line
.Ls\@:  stfs    \value, \field(\reg)
        mark    \reg
        .endm

        # the inline root of \q (> 0) through the slot r1 + \slot, into \q
        .macro  root q, slot
        frsqrte %f2, \q
        lfd     %f4, HALF(%r2)
        lfd     %f3, THREE(%r2)
        fmul    %f1, %f2, %f2
        fmul    %f2, %f4, %f2
        fnmsub  %f1, \q, %f1, %f3
        fmul    %f2, %f2, %f1
        fmul    %f1, %f2, %f2
        fmul    %f2, %f4, %f2
        fnmsub  %f1, \q, %f1, %f3
        fmul    %f2, %f2, %f1
        fmul    %f1, %f2, %f2
        fmul    %f2, %f4, %f2
        fnmsub  %f1, \q, %f1, %f3
        fmul    %f1, %f2, %f1
        fmul    %f1, \q, %f1
        frsp    %f1, %f1
        stfs    %f1, \slot(%r1)
        lfs     \q, \slot(%r1)
        .endm

        # the stick axis at \offset past the dead zone, as a single in \f
        .macro  stick offset, f
        bl      gm_801BF010
        lis     %r4, 0x804C
        addi    %r4, %r4, 0x20BC
        mulli   %r0, %r3, 68
        add     %r4, %r4, %r0
        lbz     %r3, \offset(%r4)
        extsb   %r3, %r3
        cmpwi   %r3, 4
        ble     .Lk1\@
        addi    %r3, %r3, -4
        b       .Lk3\@
.Lk1\@: cmpwi   %r3, -4
        bge     .Lk2\@
        addi    %r3, %r3, 4
        b       .Lk3\@
.Lk2\@: li      %r3, 0
.Lk3\@: xoris   %r3, %r3, 0x8000
        stw     %r3, 204(%r1)
        lis     %r0, 0x4330
        stw     %r0, 200(%r1)
        lfd     %f0, 200(%r1)
        lfd     %f1, SBIAS(%r2)
        fsubs   \f, %f0, %f1
        .endm

        # r3 = the colour place of entry \n (0 to 6) from the joint \j
        .macro  model_colour n, j
        lwz     %r3, 0x18(\j)
        cmpwi   \n, 0
        bne     .Lc1\@
        lwz     %r3, 4(%r3)
        lwz     %r3, 4(%r3)
        lwz     %r3, 4(%r3)
        b       .Lc3\@
.Lc1\@: cmpwi   \n, 2
        beq     .Lc2\@
        cmpwi   \n, 3
        bne     .Lc3\@
.Lc2\@: lwz     %r3, 4(%r3)
.Lc3\@: lwz     %r3, 8(%r3)
        lwz     %r3, 12(%r3)
        addi    %r3, %r3, 4
        .endm

        # entry \n painted in the colour at \colour(r13): the scene model's
        # material through the look-up into r1 + \slot for 0 to 6, else
        # both text lines
        .macro  paint n, colour, slot
        cmpwi   \n, 7
        bge     .Lp1\@
        lwz     %r3, MODEL(%r13)
        addi    %r4, %r1, \slot
        lis     %r5, 0x803E
        addi    %r5, %r5, 0xD1C8 - 0x10000
        slwi    %r0, \n, 2
        lwzx    %r5, %r5, %r0
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        lwz     %r7, \slot(%r1)
        model_colour \n, %r7
        lwz     %r0, \colour(%r13)
        stw     %r0, 0(%r3)
        b       .Lp2\@
.Lp1\@: mulli   %r5, \n, 12
        lwz     %r4, INFO(%r13)
        add     %r4, %r4, %r5
        lwz     %r3, 0(%r4)
        lwz     %r0, \colour(%r13)
        stw     %r0, 0x8C(%r3)
        lwz     %r4, INFO(%r13)
        add     %r4, %r4, %r5
        lwz     %r3, 4(%r4)
        lwz     %r0, \colour(%r13)
        stw     %r0, 0x8C(%r3)
.Lp2\@:
        .endm

        # the three colour bytes of the text at 0(r23)
        .macro  colour_line red, green, blue
        lwz     %r3, 0(%r23)
        li      %r0, \red
        stb     %r0, 0x30(%r3)
        lwz     %r3, 0(%r23)
        li      %r0, \green
        stb     %r0, 0x31(%r3)
        lwz     %r3, 0(%r23)
        li      %r0, \blue
        stb     %r0, 0x32(%r3)
        .endm

        # message \jp or \other on the text at 0(r23) by the saved language
        .macro  by_language jp, other
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        beq     .Ll1\@
        lwz     %r3, 0(%r23)
        mr      %r4, \jp
        bl      TUL_SisLib_803A6368
        b       .Ll2\@
.Ll1\@: lwz     %r3, 0(%r23)
        mr      %r4, \other
        bl      TUL_SisLib_803A6368
.Ll2\@:
        .endm

        # one edge of the point-in-quadrilateral test over the corners at
        # r1 + \a and r1 + \b; a failing edge skips the record
        .macro  edge a, b
        lfs     %f4, \a + 4(%r1)
        lfs     %f5, \b + 4(%r1)
        lfs     %f6, \a(%r1)
        lfs     %f7, \b(%r1)
        fsubs   %f8, %f5, %f4
        fsubs   %f9, %f2, %f6
        fmuls   %f8, %f8, %f9
        fsubs   %f9, %f3, %f4
        fsubs   %f10, %f7, %f6
        fmuls   %f9, %f9, %f10
        fcmpo   %cr0, %f8, %f9
        cror    2, 1, 2
        bne     39f
        .endm

        # the text creation's common registers
        .macro  text_args
        li      %r3, 0
        li      %r4, 0
        lfs     %f3, ZERO(%r2)
        lfs     %f4, ZERO(%r2)
        lfs     %f5, DEPTH(%r2)
        .endm

        # T[c] into \f and r5 = r31 + 4 c, c read back from the static
        .macro  column f
        lwz     %r0, COLUMN(%r13)
        slwi    %r0, %r0, 2
        add     %r5, %r31, %r0
        lfs     \f, 3960(%r5)
        .endm

start:
fn_801AB200:
        enter   336
        stfd    %f31, 328(%r1)
        stfd    %f30, 320(%r1)
        stfd    %f29, 312(%r1)
        stfd    %f28, 304(%r1)
        stfd    %f27, 296(%r1)
        stfd    %f26, 288(%r1)
        stfd    %f25, 280(%r1)
        stmw    %r14, 208(%r1)
        lis     %r31, 0x803E
        addi    %r31, %r31, 0xBFD8 - 0x10000
        lwz     %r28, 0x28(%r3)
        lis     %r25, 0x8048
        addi    %r25, %r25, 0x0D58

        # the cursor
        find    %r28, 196, 7
        stick   0x18, %f29
        stick   0x19, %f0
        lfs     %f1, SQBIAS(%r2)
        fmadds  %f5, %f29, %f29, %f1
        lfs     %f1, ZERO(%r2)
        fcmpo   %cr0, %f5, %f1
        ble     1f
        root    %f5, 112
1:      lfs     %f1, SQBIAS(%r2)
        fmadds  %f6, %f0, %f0, %f1
        lfs     %f1, STICK(%r2)
        fmuls   %f2, %f1, %f5
        fmuls   %f29, %f29, %f2
        lfs     %f1, ZERO(%r2)
        fcmpo   %cr0, %f6, %f1
        ble     2f
        root    %f6, 108
2:      lfs     %f1, STICK(%r2)
        fmuls   %f2, %f1, %f6
        fmuls   %f0, %f0, %f2
        lfs     %f1, YLOW(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     3f
        fmr     %f0, %f1
3:      lfs     %f1, YHIGH(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     4f
        fmr     %f0, %f1
4:      stfs    %f29, CX(%r13)
        stfs    %f0, CY(%r13)
        addi    %r16, %r13, CY
        lwz     %r15, 196(%r1)
        lfs     %f25, CX(%r13)
        set_single %r15, 0x38, 932, %f25
        lwz     %r15, 196(%r1)
        lfs     %f25, CY(%r13)
        set_single %r15, 0x3C, 947, %f25

        # the colour reset
        li      %r30, -1
        li      %r17, 0
        li      %r15, 0
        b       20f
10:     lwz     %r3, SORT(%r13)
        lwz     %r4, INFO(%r13)
        lwzx    %r18, %r3, %r15
        mulli   %r0, %r18, 12
        add     %r4, %r4, %r0
        lwz     %r0, 8(%r4)
        cmpwi   %r0, 1
        bge     19f
        paint   %r18, BASE_COLOUR, 104
19:     addi    %r15, %r15, 60
        addi    %r17, %r17, 1
20:     lwz     %r0, COUNT(%r13)
        cmpw    %r17, %r0
        blt     10b

        # the cursor in view-plane units
        lfs     %f1, CSCALE(%r2)
        lfs     %f0, CX(%r13)
        fmuls   %f0, %f0, %f1
        stfs    %f0, CX(%r13)
        lfs     %f0, CY(%r13)
        fmuls   %f0, %f0, %f1
        stfs    %f0, CY(%r13)
        lwz     %r3, CAMERA(%r13)
        bl      TUL_CObjGetFov
        lfd     %f0, FOVF(%r2)
        fmul    %f1, %f0, %f1
        frsp    %f1, %f1
        bl      tanf
        lfd     %f0, VSCALE(%r2)
        fmul    %f0, %f0, %f1
        frsp    %f2, %f0
        lfs     %f0, CX(%r13)
        fmuls   %f0, %f0, %f2
        stfs    %f0, CX(%r13)
        lfs     %f0, CY(%r13)
        fmuls   %f0, %f0, %f2
        stfs    %f0, CY(%r13)

        # the hit test
        lwz     %r0, COUNTER(%r13)
        cmpwi   %r0, 4741
        bge     50f
        li      %r17, 0
        lfs     %f31, PLANE(%r2)
        lfd     %f29, UBIAS(%r2)
        li      %r15, 0
        lfs     %f30, HALFW(%r2)
        lis     %r19, 0x4330
        b       40f
30:     lwz     %r3, SORT(%r13)
        add     %r27, %r3, %r15
        lfs     %f0, 52(%r27)
        fcmpo   %cr0, %f0, %f31
        bge     39f
        lwz     %r20, 0(%r27)
        cmpwi   %r20, 183
        beq     39f
        cmpwi   %r20, 192
        bge     39f
        li      %r18, 0
        lwz     %r14, 4(%r27)
        bl      lbLang_IsSavedLanguageUS
        mulli   %r0, %r20, 20
        add     %r3, %r3, %r0
        addi    %r3, %r3, 17
        lbzx    %r0, %r31, %r3
        stw     %r0, 204(%r1)
        stw     %r19, 200(%r1)
        lfd     %f0, 200(%r1)
        fsubs   %f0, %f0, %f29
        fmuls   %f0, %f30, %f0
        fneg    %f1, %f0
        lis     %r3, 0x803E
        addi    %r3, %r3, 0xD1E4 - 0x10000
        stfs    %f1, 12(%r3)
        stfs    %f1, 0(%r3)
        stfs    %f0, 36(%r3)
        stfs    %f0, 24(%r3)
        li      %r22, 0
        mr      %r20, %r3
        addi    %r21, %r1, 136
32:     addi    %r3, %r27, 8
        mr      %r4, %r20
        addi    %r5, %r1, 168
        bl      PSMTXMultVec
        lfs     %f0, 176(%r1)
        fcmpo   %cr0, %f0, %f31
        cror    2, 1, 2
        bne     33f
        li      %r18, 1
        b       34f
33:     lfs     %f1, 168(%r1)
        addi    %r22, %r22, 1
        addi    %r20, %r20, 12
        fneg    %f1, %f1
        fdivs   %f1, %f1, %f0
        stfs    %f1, 0(%r21)
        lfs     %f1, 172(%r1)
        lfs     %f0, 176(%r1)
        fneg    %f1, %f1
        fdivs   %f1, %f1, %f0
        stfs    %f1, 4(%r21)
        addi    %r21, %r21, 8
        cmpwi   %r22, 4
        blt     32b
34:     cmpwi   %r18, 0
        bne     39f
        lfs     %f2, CX(%r13)
        lfs     %f3, 0(%r16)
        edge    136, 144
        edge    144, 152
        edge    152, 160
        edge    160, 136
        b       41f
39:     addi    %r15, %r15, 60
        addi    %r17, %r17, 1
40:     lwz     %r0, COUNT(%r13)
        cmpw    %r17, %r0
        blt     30b
        b       50f
41:     lwz     %r3, SORT(%r13)
        mulli   %r0, %r17, 60
        lwzx    %r15, %r3, %r0
        mr      %r30, %r15
        lwz     %r4, INFO(%r13)
        mulli   %r0, %r15, 12
        add     %r4, %r4, %r0
        lwz     %r0, 8(%r4)
        cmpwi   %r0, 1
        bge     50f
        paint   %r15, HOVER_COLOUR, 100
        mulli   %r5, %r15, 12
        li      %r4, 180
        lwz     %r3, INFO(%r13)
        add     %r3, %r3, %r5
        lwz     %r3, 0(%r3)
        stb     %r4, 0x8C(%r3)
        lwz     %r3, INFO(%r13)
        add     %r3, %r3, %r5
        lwz     %r3, 4(%r3)
        stb     %r4, 0x8C(%r3)

        # the buttons
50:     li      %r15, 0
        bl      gm_801BF010
        lis     %r16, 0x804C
        addi    %r16, %r16, 0x20C4
        mulli   %r0, %r3, 68
        lwzx    %r0, %r16, %r0
        andi.   %r0, %r0, 0x100
        beq     51f
        li      %r15, 256
        b       55f
51:     bl      gm_801BF010
        mulli   %r0, %r3, 68
        lwzx    %r0, %r16, %r0
        andi.   %r0, %r0, 0x200
        beq     52f
        li      %r15, 512
        b       55f
52:     bl      gm_801BF010
        mulli   %r0, %r3, 68
        lwzx    %r0, %r16, %r0
        andi.   %r0, %r0, 0x1000
        beq     53f
        li      %r15, 4096
        b       55f
53:     bl      gm_801BF010
        mulli   %r0, %r3, 68
        lwzx    %r0, %r16, %r0
        andi.   %r0, %r0, 0x10
        beq     55f
        li      %r15, 16
55:     cmpwi   %r15, 0
        beq     buttons_done
        lwz     %r0, PAUSED(%r13)
        cmpwi   %r0, 0
        bne     56f
        cmpwi   %r15, 256
        bne     56f
        lwz     %r0, COOL(%r13)
        cmpwi   %r0, 0
        bne     56f
        find    %r28, 184, 5
        lwz     %r3, 184(%r1)
        lfs     %f1, ZERO(%r2)
        bl      TUL_JObjReqAnim
        lis     %r3, 0x0007
        ori     %r3, %r3, 0xA12D
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
56:     cmpwi   %r30, -1
        beq     buttons_done
        cmpwi   %r15, 512
        beq     57f
        lwz     %r0, PAUSED(%r13)
        cmpwi   %r0, 0
        bne     buttons_done
        cmpwi   %r15, 256
        bne     buttons_done
57:     find    %r28, 184, 8
        lwz     %r3, 184(%r1)
        lfs     %f1, ZERO(%r2)
        bl      TUL_JObjReqAnimAll
        lis     %r3, 0x0007
        ori     %r3, %r3, 0xA12A
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        mulli   %r17, %r30, 20
        add     %r21, %r31, %r17
        lwz     %r12, 4(%r21)
        li      %r24, 0
        cmplwi  %r12, 0
        beq     58f
        lha     %r3, 8(%r21)
        rlwinm  %r12, %r12, 0, 0, 29
        mtlr    %r12
        b       condition_call
        .fill   (0x801ABAC4 - BASE - (. - start)) / 4, 4, 0x60000000
condition_call:
        blrl
        cmpwi   %r3, 0
        bne     58f
        li      %r24, 1

        # the information panel
58:     mulli   %r3, %r30, 15
        lfs     %f26, PANELX(%r2)
        lfs     %f27, INFOSTEP(%r2)
        lfd     %f28, SBIAS(%r2)
        addi    %r16, %r3, 7
        lfs     %f31, INFOY(%r2)
        lfs     %f25, LINE1X(%r2)
        mr      %r23, %r25
        lfs     %f30, PSX(%r2)
        addi    %r18, %r3, 7
        lfs     %f29, PSY(%r2)
        addi    %r22, %r3, 11
        addi    %r19, %r3, 6
        addi    %r20, %r3, 5
        addi    %r17, %r3, 8
        li      %r29, 0
        lis     %r26, 0x4330
60:     lwz     %r3, 0(%r23)
        cmpwi   %r3, 0
        beq     61f
        bl      TUL_SisLib_803A5CC4
61:     lbz     %r0, 0(%r21)
        stw     %r0, COLUMN(%r13)
        cmpwi   %r29, 0
        bne     62f
        column  %f0
        text_args
        lfs     %f2, NAMEY(%r2)
        fadds   %f1, %f26, %f0
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 0(%r25)
        b       64f
62:     cmpwi   %r29, 1
        bne     63f
        column  %f0
        lfs     %f6, ZERO(%r2)
        cmpwi   %r30, 172
        bne     1f
        lfs     %f6, SHIFT172(%r2)
1:      lfs     %f7, ZERO(%r2)
        cmpwi   %r30, 175
        bne     2f
        lfs     %f7, SHIFT175(%r2)
2:      fadds   %f1, %f25, %f0
        fadds   %f1, %f1, %f6
        fadds   %f1, %f7, %f1
        lfs     %f2, NAMEY(%r2)
        text_args
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 4(%r25)
        b       64f
63:     xoris   %r0, %r29, 0x8000
        stw     %r0, 204(%r1)
        stw     %r26, 200(%r1)
        lfd     %f0, 200(%r1)
        fsubs   %f0, %f0, %f28
        column  %f6
        fadds   %f1, %f26, %f6
        fmadds  %f2, %f27, %f0, %f31
        text_args
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 0(%r23)
64:     lwz     %r3, 0(%r23)
        li      %r0, 1
        stb     %r0, 0x49(%r3)
        lwz     %r3, 0(%r23)
        stfs    %f30, 0x24(%r3)
        stfs    %f29, 0x28(%r3)
        cmpwi   %r29, 0
        bne     66f
        cmpwi   %r24, 0
        beq     65f
        lbz     %r0, 16(%r21)
        cmpwi   %r0, 0
        bne     69f
65:     colour_line 195, 195, 195
        by_language %r20, %r19
        b       69f
66:     cmpwi   %r29, 1
        bne     67f
        cmpwi   %r24, 0
        beq     1f
        lbz     %r0, 16(%r21)
        cmpwi   %r0, 0
        bne     69f
1:      colour_line 232, 55, 224
        by_language %r18, %r17
        b       69f
67:     colour_line 255, 180, 0
        cmpwi   %r30, 75
        bne     68f
        cmpwi   %r29, 2
        bne     68f
        li      %r3, 22
        bl      gm_IsCKindUnlocked
        slwi    %r27, %r3, 1
        li      %r3, 7
        bl      gm_IsCKindUnlocked
        add     %r4, %r27, %r3
        addi    %r4, %r4, 3052
        lwz     %r3, 0(%r23)
        bl      TUL_SisLib_803A6368
        b       69f
68:     cmpwi   %r29, 2
        bne     1f
        cmpwi   %r24, 1
        bne     1f
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        beq     2f
        lwz     %r3, 0(%r23)
        lwz     %r4, 12(%r21)
        addi    %r4, %r4, 2
        bl      TUL_SisLib_803A6368
        b       69f
2:      lwz     %r3, 0(%r23)
        lwz     %r4, 12(%r21)
        addi    %r4, %r4, 3
        bl      TUL_SisLib_803A6368
        b       69f
1:      by_language %r16, %r22
69:     addi    %r29, %r29, 1
        addi    %r16, %r16, 1
        addi    %r22, %r22, 1
        addi    %r23, %r23, 4
        cmpwi   %r29, 6
        blt     60b

        # the hit
        cmpwi   %r15, 256
        bne     buttons_done
        lwz     %r0, COOL(%r13)
        cmpwi   %r0, 0
        bne     buttons_done
        li      %r3, 0
        li      %r4, 0
        li      %r5, 39
        bl      tul_8039F05C
        lwz     %r4, 84(%r3)
        cmplwi  %r4, 0
        bne     1f
        li      %r4, 1
        bl      psAddGeneratorAppSRT_begin
        mr      %r4, %r3
1:      mulli   %r5, %r30, 12
        lfs     %f0, 80(%r14)
        stfs    %f0, 8(%r4)
        lfs     %f0, 96(%r14)
        stfs    %f0, 12(%r4)
        lfs     %f0, 112(%r14)
        stfs    %f0, 16(%r4)
        lfs     %f1, BURST(%r2)
        lfs     %f0, 44(%r14)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 36(%r4)
        lfs     %f0, 48(%r14)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 40(%r4)
        lfs     %f0, 52(%r14)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 44(%r4)
        lwz     %r3, INFO(%r13)
        add     %r3, %r3, %r5
        lwz     %r6, 8(%r3)
        addi    %r6, %r6, 1
        stw     %r6, 8(%r3)
        lwz     %r3, INFO(%r13)
        add     %r3, %r3, %r5
        lwz     %r0, 8(%r3)
        cmpwi   %r0, 1
        blt     2f
        paint   %r30, HIT_COLOUR, 56
2:      lfs     %f1, FACTOR(%r2)
        lfs     %f0, TARGET(%r13)
        lfs     %f2, BOOST(%r2)
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, TARGET(%r13)
buttons_done:

        # the meter and needle
        lfs     %f0, TARGET(%r13)
        lfs     %f1, DECAY(%r2)
        fsubs   %f0, %f0, %f1
        stfs    %f0, TARGET(%r13)
        lfs     %f0, TARGET(%r13)
        lfs     %f1, ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     1f
        stfs    %f1, TARGET(%r13)
1:      lfs     %f1, RISE(%r2)
        lfs     %f0, METER(%r13)
        fadds   %f1, %f1, %f0
        lfs     %f0, TARGET(%r13)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        stfs    %f1, METER(%r13)
        b       3f
2:      stfs    %f0, METER(%r13)
3:      find    %r28, 184, 24
        lwz     %r14, 184(%r1)
        lfs     %f0, METER(%r13)
        fneg    %f0, %f0
        lfd     %f1, NEEDLE(%r2)
        fsub    %f0, %f0, %f1
        frsp    %f25, %f0
        cmplwi  %r14, 0
        bne     4f
        jassert 681
4:      lwz     %r0, 0x14(%r14)
        andis.  %r0, %r0, 0x0002
        beq     5f
        addi    %r3, %r13, JFILE
        li      %r4, 682
        lis     %r5, 0x803E
        addi    %r5, %r5, 0xD214 - 0x10000
        bl      __assert
5:      stfs    %f25, 0x24(%r14)
        mark    %r14

        # the joint animations and the roll
        find    %r28, 184, 5
        lwz     %r3, 184(%r1)
        bl      TUL_JObjAnimAll
        mr      %r3, %r28
        addi    %r4, %r1, 188
        li      %r5, 28
        li      %r6, 26
        li      %r7, -1
        crclr   6
        bl      lb_80011E24
        lwz     %r0, PAUSED(%r13)
        cmpwi   %r0, 0
        bne     marker
        li      %r14, 0
        b       2f
1:      find    %r28, 184, 2
        lwz     %r3, 184(%r1)
        bl      TUL_JObjAnimAll
        find    %r28, 184, 20
        lwz     %r3, 184(%r1)
        bl      TUL_JObjAnimAll
        addi    %r14, %r14, 1
2:      lwz     %r0, SPEED(%r13)
        cmpw    %r14, %r0
        blt     1b
        lwz     %r3, COUNTER(%r13)
        add     %r3, %r3, %r0
        stw     %r3, COUNTER(%r13)
        cmpwi   %r3, 4741
        blt     fade
        lwz     %r0, RESULT(%r13)
        cmpwi   %r0, 0
        bne     fade

        # the finish
        lwz     %r0, RCOLOUR(%r2)
        stw     %r0, 128(%r1)
        li      %r17, 0
        li      %r14, 0
        lis     %r16, 0x8048
        addi    %r16, %r16, 0x0D58
        li      %r18, 0
1:      lwz     %r3, 0(%r16)
        bl      TUL_SisLib_803A5CC4
        addi    %r17, %r17, 1
        stw     %r14, 0(%r16)
        addi    %r16, %r16, 4
        cmpwi   %r17, 6
        blt     1b
        li      %r14, 0
        stw     %r14, COLUMN(%r13)
        li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A6754
        stw     %r3, RESULT(%r13)
        mr      %r19, %r3
        li      %r0, 1
        stb     %r0, 0x49(%r3)
        lfs     %f0, RX(%r2)
        stfs    %f0, 0(%r3)
        lfs     %f0, RY(%r2)
        stfs    %f0, 4(%r3)
        lfs     %f0, RZ(%r2)
        stfs    %f0, 8(%r3)
        lwz     %r3, INFO(%r13)
        li      %r0, 198
        mtctr   %r0
2:      lwz     %r0, 8(%r3)
        cmpwi   %r0, 1
        blt     3f
        addi    %r18, %r18, 1
3:      addi    %r3, %r3, 12
        bdnz    2b
        li      %r14, 176
        mr      %r3, %r19
        lis     %r4, 0x803E
        addi    %r4, %r4, 0xD23C - 0x10000
        mr      %r5, %r18
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ZERO(%r2)
        crset   6
        bl      TUL_SisLib_803A6B98
        mr      %r4, %r3
        lwz     %r0, 128(%r1)
        stw     %r0, 124(%r1)
        mr      %r3, %r19
        addi    %r5, %r1, 124
        bl      TUL_SisLib_803A74F0
        lwz     %r3, 188(%r1)
        lwz     %r14, 0x10(%r3)
        lfs     %f0, DROP(%r2)
        set_single %r14, 0x3C, 947, %f0
        lwz     %r3, 192(%r1)
        lwz     %r14, 0x10(%r3)
        lfs     %f0, DROP(%r2)
        set_single %r14, 0x3C, 947, %f0
        li      %r0, 1
        stw     %r0, SPEED(%r13)

fade:   lwz     %r0, COUNTER(%r13)
        cmpwi   %r0, 4821
        blt     1f
        bl      lbAudioAx_80028B6C
1:      lwz     %r0, COUNTER(%r13)
        cmpwi   %r0, 4881
        bne     marker
        lwz     %r0, FAST(%r13)
        cmpwi   %r0, 0
        beq     2f
        addi    %r3, %r13, BG_FAST
        b       3f
2:      addi    %r3, %r13, BG_NORMAL
3:      addi    %r4, %r13, BG_FLASH
        li      %r5, 60
        bl      lbBgFlash_800206D4
        bl      lbAudioAx_80023694

marker: lwz     %r0, COLUMN(%r13)
        slwi    %r0, %r0, 2
        add     %r3, %r31, %r0
        lfs     %f25, 3960(%r3)
        lwz     %r3, 188(%r1)
        cmplwi  %r3, 0
        bne     1f
        jassert 932
1:      lwz     %r3, 188(%r1)
        stfs    %f25, 0x38(%r3)
        lwz     %r3, 188(%r1)
        lwz     %r0, 0x14(%r3)
        andis.  %r0, %r0, 0x0200
        bne     4f
        lwz     %r3, 188(%r1)
        cmplwi  %r3, 0
        bne     2f
        jassert 564
2:      lwz     %r3, 188(%r1)
        lwz     %r5, 0x14(%r3)
        li      %r4, 0
        andis.  %r0, %r5, 0x0080
        bne     3f
        rlwinm  %r4, %r5, 26, 31, 31
3:      cmpwi   %r4, 0
        bne     4f
        lwz     %r3, 188(%r1)
        bl      TUL_JObjSetMtxDirtySub
4:

        # the speed toggle
        cmpwi   %r15, 4096
        bne     5f
        lwz     %r0, SPEED(%r13)
        cmpwi   %r0, 1
        bne     2f
        lwz     %r0, COUNTER(%r13)
        cmpwi   %r0, 4741
        bge     1f
        li      %r0, 6
        stw     %r0, SPEED(%r13)
        addi    %r3, %r13, BG_FAST
        mr      %r4, %r3
        li      %r5, 1
        bl      lbBgFlash_800206D4
        li      %r0, 1
        stw     %r0, FAST(%r13)
        b       5f
1:      li      %r0, 1
        stw     %r0, SPEED(%r13)
        b       5f
2:      lwz     %r0, COUNTER(%r13)
        cmpwi   %r0, 4741
        bge     3f
        li      %r0, 1
        stw     %r0, SPEED(%r13)
        addi    %r3, %r13, BG_NORMAL
        mr      %r4, %r3
        li      %r5, 1
        bl      lbBgFlash_800206D4
        li      %r0, 0
        stw     %r0, FAST(%r13)
        b       5f
3:      li      %r0, 1
        stw     %r0, SPEED(%r13)

        # the extra effect steps, the cool-down, pause and resume
5:      li      %r14, 1
        b       7f
6:      li      %r3, 0
        bl      efLib_particles_proc_main
        addi    %r14, %r14, 1
7:      lwz     %r0, SPEED(%r13)
        cmpw    %r14, %r0
        blt     6b
        lwz     %r3, COOL(%r13)
        cmpwi   %r3, 0
        beq     8f
        addi    %r0, %r3, -1
        stw     %r0, COOL(%r13)
8:      lwz     %r0, PAUSED(%r13)
        cmpwi   %r0, 0
        bne     9f
        cmpwi   %r15, 512
        bne     9f
        lwz     %r3, COUNTER(%r13)
        cmpwi   %r3, 4741
        bge     9f
        li      %r3, 1
        stw     %r3, PAUSED(%r13)
        li      %r3, 8
        li      %r4, 11
        bl      TUL_GObjObject_80390A3C
        mr.     %r14, %r3
        bne     1f
        lis     %r3, 0x803E
        addi    %r3, %r3, 0xD128 - 0x10000
        li      %r4, 298
        addi    %r5, %r13, PEXPR
        bl      __assert
1:      mr      %r3, %r14
        bl      TUL_GObj_80390C5C
        b       10f
9:      cmpwi   %r0, 1
        bne     10f
        cmpwi   %r15, 0
        beq     10f
        cmpwi   %r15, 512
        bne     1f
        cmpwi   %r30, -1
        bne     10f
1:      li      %r3, 0
        stw     %r3, PAUSED(%r13)
        li      %r3, 8
        li      %r4, 11
        bl      TUL_GObjObject_80390A3C
        mr.     %r14, %r3
        bne     2f
        lis     %r3, 0x803E
        addi    %r3, %r3, 0xD128 - 0x10000
        li      %r4, 310
        addi    %r5, %r13, PEXPR
        bl      __assert
2:      mr      %r3, %r14
        bl      TUL_GObj_80390C84
        li      %r0, 60
        stw     %r0, COOL(%r13)

        # the sound cue
10:     lwz     %r4, CUE(%r13)
        lis     %r3, 0x803E
        addi    %r3, %r3, 0xCF60 - 0x10000
        slwi    %r0, %r4, 3
        add     %r3, %r3, %r0
        lwz     %r0, COUNTER(%r13)
        lwz     %r5, 0(%r3)
        cmpw    %r0, %r5
        blt     11f
        lwz     %r3, 4(%r3)
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        lwz     %r3, CUE(%r13)
        addi    %r3, %r3, 1
        stw     %r3, CUE(%r13)
11:     lmw     %r14, 208(%r1)
        lfd     %f31, 328(%r1)
        lfd     %f30, 320(%r1)
        lfd     %f29, 312(%r1)
        lfd     %f28, 304(%r1)
        lfd     %f27, 296(%r1)
        lfd     %f26, 288(%r1)
        lfd     %f25, 280(%r1)
        leave   336
