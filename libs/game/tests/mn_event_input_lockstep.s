# The event match select's input proc, at its guest address, written from
# its steps: the input lock, back, the start delay, the list built after it,
# confirm, the two pages and the cursor moves, each redraw of the rows and
# of the details (portrait, description, record, record-kind icon through an
# unsigned stack doubleword, scroll marks) and each cursor placement
# (row spacing times the row in single precision, the dirty step) written
# out where it is used.
        .globl  mnEvent_8024D864
        .text
        .set    BASE, 0x8024D864
        .include "sub24d_guest.inc"

        .set    BIAS, -512

        .macro  check reg, line
        cmplwi  \reg, 0
        bne     100f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5030
        li      %r4, \line
        addi    %r5, %r3, 8
        bl      __assert
100:
        .endm

        # f1 = the word in \reg as an unsigned single
        .macro  unsigned_single reg
        lis     %r0, 0x4330
        stw     %r0, 88(%r1)
        stw     \reg, 92(%r1)
        lfd     %f1, 88(%r1)
        lfd     %f0, BIAS(%r2)
        fsubs   %f1, %f1, %f0
        .endm

        # the nine rows from the position in r3
        .macro  rows
        mr      %r27, %r3
        li      %r28, 0
.Lrow\@:
        mr      %r3, %r28
        add     %r4, %r27, %r28
        bl      mnEvent_8024D15C
        addi    %r28, %r28, 1
        cmplwi  %r28, 9
        blt     .Lrow\@
        .endm

        # the details of the highlighted event, the icon joint through \slot
        .macro  details slot
        lwz     %r3, 4(%r29)
        lbz     %r4, 0(%r29)
        add     %r3, %r3, %r4
        clrlwi  %r3, %r3, 24
        bl      gm_801BEBA8
        clrlwi  %r28, %r3, 24
        lwz     %r27, 0x6C60(%r31)
        mr      %r3, %r28
        bl      gm_801BEBF8
        extsb   %r4, %r3
        mr      %r3, %r27
        bl      mnEvent_8024D0CC
        mr      %r3, %r27
        mr      %r4, %r28
        bl      mnEvent_8024D7E0
        mr      %r3, %r27
        mr      %r4, %r28
        bl      mnEvent_8024D5B0
        lwz     %r3, 0x28(%r27)
        addi    %r4, %r1, \slot
        li      %r5, 9
        li      %r6, -1
        bl      lb_80011E24
        mr      %r3, %r28
        bl      gm_801BEBC0
        clrlwi  %r3, %r3, 24
        bl      gm_801BEB8C
        clrlwi  %r5, %r3, 24
        unsigned_single %r5
        lwz     %r3, \slot(%r1)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, \slot(%r1)
        bl      TUL_JObjAnimAll
        mr      %r3, %r27
        bl      mnEvent_8024D014
        .endm

        # the cursor joint onto its row, the joints through \s, \s + 4, \s + 8
        .macro  cursor s
        lbz     %r28, 0(%r29)
        lwz     %r3, 0x6C60(%r31)
        lwz     %r27, 0x28(%r3)
        mr      %r3, %r27
        addi    %r4, %r1, \s
        li      %r5, 10
        li      %r6, -1
        bl      lb_80011E24
        mr      %r3, %r27
        addi    %r4, %r1, \s + 4
        li      %r5, 12
        li      %r6, -1
        bl      lb_80011E24
        lwz     %r5, \s(%r1)
        check   %r5, 1006
        lwz     %r5, \s(%r1)
        lfs     %f31, 0x3C(%r5)
        lwz     %r5, \s + 4(%r1)
        check   %r5, 1006
        lwz     %r5, \s + 4(%r1)
        lfs     %f0, 0x3C(%r5)
        fsubs   %f31, %f0, %f31
        mr      %r3, %r27
        addi    %r4, %r1, \s + 8
        li      %r5, 11
        li      %r6, -1
        bl      lb_80011E24
        lwz     %r27, \s + 8(%r1)
        check   %r27, 947
        unsigned_single %r28
        fmuls   %f1, %f1, %f31
        stfs    %f1, 0x3C(%r27)
        cmplwi  %r27, 0
        beq     .Lclean\@
        lwz     %r0, 0x14(%r27)
        andis.  %r0, %r0, 0x0200
        bne     .Lclean\@
        lwz     %r0, 0x14(%r27)
        andis.  %r0, %r0, 0x0080
        bne     .Lmark\@
        lwz     %r0, 0x14(%r27)
        andi.   %r0, %r0, 0x40
        bne     .Lclean\@
.Lmark\@:
        mr      %r3, %r27
        bl      TUL_JObjSetMtxDirtySub
.Lclean\@:
        .endm

        .macro  step_sound
        li      %r3, 2
        bl      lbAudioAx_80024030
        .endm

start:
mnEvent_8024D864:
        enter   216
        stmw    %r27, 196(%r1)
        stfd    %f31, 184(%r1)
        lis     %r31, 0x804D
        lhz     %r4, 0x6BC8(%r31)
        cmplwi  %r4, 0
        beq     1f
        subi    %r4, %r4, 1
        sth     %r4, 0x6BC8(%r31)
        li      %r0, 0
        sth     %r0, 0x6BCA(%r31)
        stw     %r0, 0x6BCC(%r31)
        b       99f
1:      li      %r3, 4
        bl      mn_80229624
        mr      %r30, %r3
        lis     %r4, 0x804A
        li      %r0, 0
        stw     %r0, 0x04F8(%r4)
        stw     %r30, 0x04FC(%r4)
        andi.   %r0, %r30, 0x20
        beq     2f
        li      %r3, 0
        bl      lbAudioAx_80024030
        lis     %r4, 0x804A
        li      %r0, 0
        stb     %r0, 0x0501(%r4)
        li      %r3, 1
        li      %r4, 1
        li      %r5, 3
        bl      mn_80229894
        b       99f
2:      lbz     %r4, 0x6C64(%r31)
        cmplwi  %r4, 0
        beq     3f
        subi    %r4, %r4, 1
        stb     %r4, 0x6C64(%r31)
        b       99f
3:      lwz     %r0, 0x6C60(%r31)
        cmplwi  %r0, 0
        bne     4f
        lbz     %r3, 0x6C65(%r31)
        bl      mnEvent_8024E524
4:      lwz     %r3, 0x6C60(%r31)
        lwz     %r29, 0x2C(%r3)
        lbz     %r28, 0(%r29)
        andi.   %r0, %r30, 0x10
        beq     10f
        li      %r3, 1
        bl      lbAudioAx_80024030
        lwz     %r3, 4(%r29)
        add     %r3, %r3, %r28
        clrlwi  %r3, %r3, 24
        bl      gm_801BEB74
        bl      mn_802295AC
        extsb   %r3, %r3
        bl      gm_801677E8
        li      %r3, 43
        bl      mn_80229860
        b       99f
10:     andi.   %r0, %r30, 0x400
        beq     20f
        bl      mnEvent_8024CE74
        mr      %r27, %r3
        lwz     %r4, 4(%r29)
        cmpw    %r4, %r27
        beq     99f
        step_sound
        lwz     %r4, 4(%r29)
        addi    %r5, %r4, 9
        cmpw    %r5, %r27
        blt     11f
        mr      %r5, %r27
11:     stw     %r5, 4(%r29)
        lwz     %r3, 4(%r29)
        rows
        details 124
        b       99f
20:     andi.   %r0, %r30, 0x800
        beq     30f
        lwz     %r4, 4(%r29)
        cmpwi   %r4, 0
        beq     99f
        step_sound
        lwz     %r4, 4(%r29)
        subi    %r5, %r4, 9
        cmpwi   %r5, 0
        bge     21f
        li      %r5, 0
21:     stw     %r5, 4(%r29)
        lwz     %r3, 4(%r29)
        rows
        details 120
        b       99f
30:     andi.   %r0, %r30, 0x1
        beq     40f
        cmplwi  %r28, 0
        beq     31f
        step_sound
        subi    %r4, %r28, 1
        stb     %r4, 0(%r29)
        cursor  144
        details 112
        b       99f
31:     lwz     %r4, 4(%r29)
        cmpwi   %r4, 0
        beq     99f
        step_sound
        lwz     %r4, 4(%r29)
        subi    %r4, %r4, 1
        stw     %r4, 4(%r29)
        lwz     %r3, 4(%r29)
        rows
        details 108
        b       99f
40:     andi.   %r0, %r30, 0x2
        beq     99f
        cmplwi  %r28, 8
        blt     41f
        bl      mnEvent_8024CE74
        lwz     %r4, 4(%r29)
        cmpw    %r4, %r3
        bge     99f
        step_sound
        lwz     %r4, 4(%r29)
        addi    %r4, %r4, 1
        stw     %r4, 4(%r29)
        lwz     %r3, 4(%r29)
        rows
        details 96
        b       99f
41:     step_sound
        addi    %r4, %r28, 1
        stb     %r4, 0(%r29)
        cursor  128
        details 100
99:     lfd     %f31, 184(%r1)
        lmw     %r27, 196(%r1)
        leave   216
        pad_to  0x8024E1B4
