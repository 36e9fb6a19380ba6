# The trophy list's row functions at their guest addresses, written from
# their steps: the row redraw (the texts' place from the row and root
# joints), the full refresh (renumbering, the end marker, the sort
# indicators), the row's icon and new mark, the intro proc, the cameras'
# set-up (the rows camera's view and scissor), one row's frame of a step (the add, the stop at the target, the
# snap, the joints and the end marker), a step's frame over the rows with the
# ring's turn at its end, the start of a step (its per-frame amount), the
# model loader (the translation unless all three are zero), the rows'
# set-up (the pitch from the root's height, each row a pitch below the last)
# and the input proc (the stick's thresholds, the cursor's move as a float). Constants the
# functions hold themselves lie in a pool after the unit.
        .globl  _tyList_80312904
        .globl  _tyList_80312BAC
        .globl  _tyList_80312E88
        .globl  _tyList_8031305C
        .globl  _tyList_80313358
        .globl  _tyList_80313464
        .globl  _tyList_80313508
        .globl  _tyList_80313774
        .globl  _tyList_80313BD8
        .globl  _tyList_8031438C
        .globl  _tyList_8031457C
        .text
        .set    BASE, 0x80312904
        .set    SDA, 0x804DB6A0
        .set    POOL, 0x80314AA8
        .set    LIST, 0x804A2AC0
        .set    INPUT, 0x804A2D6C
        .set    PADS, 0x804C20BC
        .set    TEXT_TABLE, 0x804D1124
        .set    WHITE, 0x804D3760
        .set    BLACK, 0x804D3764
        .set    MODELS, 0x804D6ED8
        .set    JOBJ_KIND, 0x804D7849
        .set    RING, 0x804D6EE0
        .set    RUN, 0x804A284C
        .set    ROWS_CANVAS, 0x804D6EE8
        .set    CURRENT_PROC, 0x804D7838
        .set    ORDER, 0x804D6EDC
        .set    HEADER_CANVAS, 0x804D6EEC
        .set    CAMERA_KIND, 0x804D784B
        .set    ASSERT_FILE, 0x804D5A78
        .set    ASSERT_TEXT, 0x804D5A80

        .macro  at addr
        .if     (. - start) > (\addr - BASE)
        .error  "block runs past the next one"
        .endif
        .fill   ((\addr - BASE) - (. - start)) / 4, 4, 0x60000000
        .endm

        # a constant of the pool into a register
        .macro  kf reg, name
        lis     %r12, POOL@ha
        lfs     \reg, (\name - pool + POOL)@l(%r12)
        .endm

        # a constant of the pool, its base in r27 or in base
        .macro  kp reg, name
        kb      \reg, \name, %r27
        .endm

        .macro  kb reg, name, base
        lfs     \reg, (\name - pool + POOL)@l(\base)
        .endm

        # the joint in reg, not null, or the accessor's assert of line
        .macro  joint_ok reg, line
        cmplwi  \reg, 0
        bne     .Ljo\@
        lis     %r3, ASSERT_FILE@ha
        addi    %r3, %r3, ASSERT_FILE@l
        li      %r4, \line
        lis     %r5, ASSERT_TEXT@ha
        addi    %r5, %r5, ASSERT_TEXT@l
        bl      __assert
.Ljo\@:
        .endm

        # the matrix of the joint in reg marked unless it keeps it or is dirty
        .macro  mark reg
        lwz     %r0, 0x14(\reg)
        andis.  %r0, %r0, 0x0200
        bne     .Lmk\@
        cmplwi  \reg, 0
        beq     .Lmk\@
        lwz     %r4, 0x14(\reg)
        andis.  %r0, %r4, 0x0080
        bne     .Lmd\@
        andi.   %r0, %r4, 0x0040
        bne     .Lmk\@
.Lmd\@: mr      %r3, \reg
        bl      TUL_JObjSetMtxDirtySub
.Lmk\@:
        .endm

        # the colour of the text at offset off of the row in r31: black for
        # the highlighted slot
        .macro  colour off
        lwz     %r3, \off(%r31)
        lbz     %r0, 0x24(%r31)
        cmplw   %r0, %r30
        bne     .Lcw\@
        lis     %r4, BLACK@ha
        lwz     %r0, BLACK@l(%r4)
        b       .Lcs\@
.Lcw\@: lis     %r4, WHITE@ha
        lwz     %r0, WHITE@l(%r4)
.Lcs\@: stw     %r0, 0x30(%r3)
        .endm

        # a text of the row in r29 at off, on the rows' canvas, of width w
        .macro  row_text off, w
        li      %r3, 0
        lwz     %r4, (ROWS_CANVAS - SDA)(%r13)
        kf      %f1, c0
        fmr     %f2, %f1
        kf      %f3, c17_2
        kf      %f4, \w
        kf      %f5, c64
        bl      TUL_SisLib_803A5ACC
        stw     %r3, \off(%r29)
        .endm

        # the s8 in reg as a float
        .macro  s8_float freg, reg
        extsb   \reg, \reg
        xoris   \reg, \reg, 0x8000
        stw     \reg, 12(%r1)
        lis     \reg, 0x4330
        stw     \reg, 8(%r1)
        lfd     \freg, 8(%r1)
        lis     %r12, POOL@ha
        lfd     %f0, (bias - pool + POOL)@l(%r12)
        fsubs   \freg, \freg, %f0
        .endm

        # the rows redrawn in the new column's order, and its sound
        .macro  column
        mr      %r3, %r31
        lbz     %r4, 0x0C(%r30)
        extsb   %r4, %r4
        bl      _tyList_80312BAC
        li      %r3, 1
        bl      lbAudioAx_80024030
        b       input_end
        .endm

        # the float in freg towards zero, its low byte at off of the input record
        .macro  as_byte freg, off
        fctiwz  %f0, \freg
        stfd    %f0, 16(%r1)
        lwz     %r0, 20(%r1)
        stb     %r0, \off(%r30)
        .endm

        # a camera GObj (r29, stored at off of the input record) with its
        # camera (r28) from the description in r30, drawn by draw, its render
        # mask's high halfword mask
        .macro  camera off, draw, mask
        li      %r3, 1
        li      %r4, 2
        li      %r5, 0
        bl      GObj_Create
        mr      %r29, %r3
        stw     %r3, \off(%r31)
        mr      %r3, %r30
        bl      lb_80013B14
        mr      %r28, %r3
        mr      %r3, %r29
        lis     %r4, CAMERA_KIND@ha
        lbz     %r4, CAMERA_KIND@l(%r4)
        mr      %r5, %r28
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r29
        lis     %r4, \draw@ha
        addi    %r4, %r4, \draw@l
        li      %r5, 0
        bl      GObj_SetupGXLinkMax
        lis     %r0, \mask
        stw     %r0, 0x20(%r29)
        li      %r0, 0
        stw     %r0, 0x24(%r29)
        .endm

start:
_tyList_80312904:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -176(%r1)
        stfd    %f31, 168(%r1)
        stfd    %f30, 160(%r1)
        stfd    %f29, 152(%r1)
        stmw    %r27, 132(%r1)
        lis     %r27, POOL@ha
        mr      %r31, %r3
        clrlwi  %r30, %r4, 24
        lha     %r0, 0x26(%r31)
        cmpwi   %r0, -1
        beq     redraw_end
        bl      Toy_GetTrophyTotal
        cmpwi   %r3, 10
        bgt     1f
        lbz     %r0, 0x24(%r31)
        extsb   %r0, %r0
        cmpwi   %r0, -1
        beq     redraw_end
        lis     %r4, LIST@ha
        addi    %r4, %r4, LIST@l
        lbz     %r3, 0x29A(%r4)
        extsb   %r3, %r3
        subi    %r3, %r3, 2
        cmpw    %r0, %r3
        beq     redraw_end
1:      lwz     %r29, 0x0C(%r31)
        joint_ok %r29, 993
        lfs     %f0, 0x38(%r29)
        kp      %f1, c6_5
        fsubs   %f31, %f0, %f1
        lis     %r28, LIST@ha
        addi    %r28, %r28, LIST@l
        lwz     %r3, 0x27C(%r28)
        lwz     %r29, 0x28(%r3)
        joint_ok %r29, 1006
        lfs     %f1, 0x3C(%r29)
        lfs     %f0, 0x30(%r31)
        fneg    %f0, %f0
        fsubs   %f0, %f0, %f1
        kp      %f1, c0_41
        fsubs   %f30, %f0, %f1
        lwz     %r3, 0x27C(%r28)
        lwz     %r29, 0x28(%r3)
        joint_ok %r29, 1019
        lfs     %f29, 0x40(%r29)
        cmplwi  %r30, 99
        beq     1f
        colour  0x18
        colour  0x1C
        colour  0x20
1:      lwz     %r29, 0x18(%r31)
        stfs    %f31, 0x00(%r29)
        stfs    %f30, 0x04(%r29)
        stfs    %f29, 0x08(%r29)
        kp      %f0, c0_028
        stfs    %f0, 0x24(%r29)
        kp      %f0, c0_029
        stfs    %f0, 0x28(%r29)
        li      %r0, 1
        stb     %r0, 0x49(%r29)
        lha     %r3, 0x26(%r31)
        bl      Toy_803082F8
        mr      %r4, %r3
        mr      %r3, %r29
        bl      TUL_SisLib_803A6368
        lwz     %r29, 0x1C(%r31)
        kp      %f0, c14_7
        fadds   %f0, %f31, %f0
        stfs    %f0, 0x00(%r29)
        stfs    %f30, 0x04(%r29)
        stfs    %f29, 0x08(%r29)
        kp      %f0, c0_028
        stfs    %f0, 0x24(%r29)
        kp      %f0, c0_029
        stfs    %f0, 0x28(%r29)
        mr      %r3, %r29
        li      %r4, 315
        bl      TUL_SisLib_803A6368
        lis     %r3, TEXT_TABLE@ha
        lwz     %r3, TEXT_TABLE@l(%r3)
        lwz     %r0, 0x28(%r31)
        slwi    %r0, %r0, 2
        add     %r3, %r3, %r0
        lwz     %r28, 0x4B8(%r3)
        lha     %r3, 0x26(%r31)
        bl      Toy_80308354
        bl      Toy_803048C0
        mr      %r4, %r3
        mr      %r3, %r28
        bl      _tyList_80312834
        lwz     %r29, 0x20(%r31)
        li      %r0, 2
        stb     %r0, 0x4A(%r29)
        li      %r0, 1
        stb     %r0, 0x49(%r29)
        kp      %f0, c10_5
        fadds   %f0, %f31, %f0
        stfs    %f0, 0x00(%r29)
        stfs    %f30, 0x04(%r29)
        stfs    %f29, 0x08(%r29)
        kp      %f0, c0_038
        stfs    %f0, 0x24(%r29)
        kp      %f0, c0_029
        stfs    %f0, 0x28(%r29)
        lwz     %r4, 0x28(%r31)
        addi    %r4, %r4, 302
        mr      %r3, %r29
        bl      TUL_SisLib_803A6368
redraw_end:
        lmw     %r27, 132(%r1)
        lfd     %f29, 152(%r1)
        lfd     %f30, 160(%r1)
        lfd     %f31, 168(%r1)
        lwz     %r0, 180(%r1)
        mtlr    %r0
        addi    %r1, %r1, 176
        blr

        at      0x80312BAC
_tyList_80312BAC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r26, 24(%r1)
        mr      %r31, %r3
        clrlwi  %r30, %r4, 24
        lwz     %r4, (ORDER - SDA)(%r13)
        lha     %r0, 0x298(%r31)
        slwi    %r0, %r0, 1
        lhzx    %r29, %r4, %r0
        lbz     %r3, 0x29B(%r31)
        extsb   %r3, %r3
        lbz     %r4, 0x29C(%r31)
        extsb   %r4, %r4
        bl      Toy_803067BC
        mr      %r3, %r29
        bl      Toy_803062BC
        sth     %r3, 0x298(%r31)
        bl      Toy_GetTrophyTotal
        cmpwi   %r3, 10
        # back from the selected position to the head row's
        lha     %r29, 0x298(%r31)
        li      %r28, 0
        b       2f
1:      subi    %r29, %r29, 1
        cmpwi   %r29, 0
        bge     3f
        bl      Toy_GetTrophyTotal
        subi    %r29, %r3, 1
3:      addi    %r28, %r28, 1
2:      lwz     %r3, 0x278(%r31)
        lbz     %r0, 0x24(%r3)
        extsb   %r0, %r0
        cmpw    %r28, %r0
        ble     1b
        lwz     %r27, 0x28C(%r31)
        cmplwi  %r27, 0
        beq     4f
        joint_ok %r27, 947
        lwz     %r3, 0x270(%r31)
        lfs     %f0, 0x30(%r3)
        stfs    %f0, 0x3C(%r27)
        mark    %r27
        # every row renumbered from the head, redrawn, the end marker on the last
4:      lwz     %r26, 0x270(%r31)
        li      %r28, 0
        b       6f
5:      sth     %r29, 0x26(%r26)
        mr      %r3, %r26
        mr      %r4, %r30
        bl      _tyList_80312904
        mr      %r3, %r26
        bl      _tyList_80313464
        lbz     %r3, 0x24(%r26)
        extsb.  %r3, %r3
        blt     7f
        lbz     %r4, 0x29A(%r31)
        extsb   %r4, %r4
        subi    %r4, %r4, 2
        cmpw    %r3, %r4
        bge     7f
        bl      Toy_GetTrophyTotal
        addi    %r0, %r29, 1
        cmpw    %r3, %r0
        bne     7f
        lwz     %r27, 0x28C(%r31)
        cmplwi  %r27, 0
        beq     7f
        joint_ok %r27, 947
        lfs     %f0, 0x30(%r26)
        stfs    %f0, 0x3C(%r27)
        mark    %r27
7:      addi    %r29, %r29, 1
        bl      Toy_GetTrophyTotal
        cmpw    %r29, %r3
        blt     8f
        li      %r29, 0
8:      lwz     %r26, 0x04(%r26)
        addi    %r28, %r28, 1
6:      lbz     %r0, 0x29A(%r31)
        extsb   %r0, %r0
        cmpw    %r28, %r0
        blt     5b
        # the sort indicators: the column's at 1, the others at 0, none running
        lwz     %r27, (MODELS - SDA)(%r13)
        li      %r28, 0
9:      slwi    %r0, %r28, 2
        add     %r3, %r27, %r0
        lwz     %r26, 0x18(%r3)
        lbz     %r0, 0x29B(%r31)
        extsb   %r0, %r0
        kf      %f1, c0
        cmpw    %r28, %r0
        bne     10f
        kf      %f1, c1
10:     mr      %r3, %r26
        bl      TUL_JObjReqAnim
        lwz     %r3, 0x18(%r26)
        lwz     %r3, 0x08(%r3)
        lwz     %r3, 0x08(%r3)
        lwz     %r3, 0x64(%r3)
        kf      %f1, c0
        bl      TUL_AObjSetRate
        mr      %r3, %r26
        bl      TUL_JObjAnim
        addi    %r28, %r28, 1
        cmpwi   %r28, 3
        blt     9b
        lmw     %r26, 24(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        at      0x80312E88
_tyList_80312E88:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stmw    %r28, 32(%r1)
        mr      %r31, %r3
        fmr     %f31, %f1
        lfs     %f0, 0x30(%r31)
        fadds   %f0, %f0, %f31
        stfs    %f0, 0x30(%r31)
        kf      %f0, c999
        fcmpu   %cr0, %f31, %f0
        bne     1f
        lfs     %f0, 0x2C(%r31)
        stfs    %f0, 0x30(%r31)
        b       3f
1:      kf      %f0, c0
        fcmpu   %cr0, %f31, %f0
        bge     2f
        lfs     %f0, 0x30(%r31)
        lfs     %f1, 0x2C(%r31)
        fcmpu   %cr0, %f0, %f1
        bge     3f
        stfs    %f1, 0x30(%r31)
        b       3f
2:      lfs     %f0, 0x30(%r31)
        lfs     %f1, 0x2C(%r31)
        fcmpu   %cr0, %f0, %f1
        ble     3f
        stfs    %f1, 0x30(%r31)
        # the row joint and the marker joint follow y, and after each of them
        # the end marker on the last position; the icon joint is skipped
3:      li      %r28, 0
4:      slwi    %r0, %r28, 2
        add     %r3, %r31, %r0
        lwz     %r30, 0x0C(%r3)
        cmpwi   %r28, 2
        beq     5f
        cmplwi  %r30, 0
        beq     6f
        lfs     %f0, 0x30(%r31)
        stfs    %f0, 0x3C(%r30)
        mark    %r30
6:      lha     %r29, 0x26(%r31)
        bl      Toy_GetTrophyTotal
        subi    %r3, %r3, 1
        cmpw    %r29, %r3
        bne     5f
        lis     %r3, LIST@ha
        addi    %r3, %r3, LIST@l
        lwz     %r29, 0x28C(%r3)
        joint_ok %r29, 947
        lfs     %f0, 0x30(%r31)
        stfs    %f0, 0x3C(%r29)
        mark    %r29
5:      addi    %r28, %r28, 1
        cmpwi   %r28, 3
        blt     4b
        mr      %r3, %r31
        li      %r4, 99
        bl      _tyList_80312904
        mr      %r3, %r31
        bl      _tyList_80313464
        lmw     %r28, 32(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        at      0x8031305C
_tyList_8031305C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stmw    %r27, 24(%r1)
        mr      %r31, %r4
        clrlwi  %r30, %r5, 24
        lbz     %r0, 0x29F(%r31)
        extsb   %r0, %r0
        cmpwi   %r0, 0
        ble     advance_end
        lfs     %f31, 0x2A4(%r31)
        lbz     %r0, 0x2A1(%r31)
        cmplwi  %r0, 0
        bne     1f
        kf      %f0, cm1
        fmuls   %f31, %f31, %f0
1:      li      %r29, 0
        mr      %r28, %r31
        b       4f
2:      lbz     %r0, 0x2A1(%r31)
        lbz     %r3, 0x24(%r28)
        extsb   %r3, %r3
        cmplwi  %r0, 1
        bne     3f
        addi    %r4, %r3, 1
        lbz     %r5, 0x29A(%r31)
        extsb   %r5, %r5
        cmpw    %r4, %r5
        beq     5f
3:      cmplwi  %r0, 0
        bne     6f
        cmpwi   %r3, -1
        beq     5f
6:      mr      %r3, %r28
        fmr     %f1, %f31
        bl      _tyList_80312E88
5:      addi    %r29, %r29, 1
        addi    %r28, %r28, 52
4:      lbz     %r0, 0x29A(%r31)
        extsb   %r0, %r0
        cmpw    %r29, %r0
        blt     2b
        lbz     %r3, 0x29F(%r31)
        subi    %r0, %r3, 1
        stb     %r0, 0x29F(%r31)
        lbz     %r0, 0x29F(%r31)
        extsb.  %r0, %r0
        bne     advance_end
        # the step is complete: every row snapped, its slot moved, the ring turned
        li      %r29, 0
        mr      %r28, %r31
        b       9f
7:      mr      %r3, %r28
        kf      %f1, c999
        bl      _tyList_80312E88
        lbz     %r0, 0x2A1(%r31)
        lbz     %r3, 0x24(%r28)
        extsb   %r3, %r3
        lbz     %r4, 0x29A(%r31)
        extsb   %r4, %r4
        cmplwi  %r0, 0
        beq     8f
        addi    %r3, %r3, 1
        stb     %r3, 0x24(%r28)
        subi    %r4, %r4, 1
        cmpw    %r3, %r4
        blt     10f
        li      %r0, -1
        stb     %r0, 0x24(%r28)
        b       10f
8:      subi    %r3, %r3, 1
        stb     %r3, 0x24(%r28)
        cmpwi   %r3, -1
        bge     10f
        subi    %r0, %r4, 2
        stb     %r0, 0x24(%r28)
10:     lwz     %r28, 0x04(%r28)
        addi    %r29, %r29, 1
9:      lbz     %r0, 0x29A(%r31)
        extsb   %r0, %r0
        cmpw    %r29, %r0
        blt     7b
        lbz     %r0, 0x2A1(%r31)
        cmplwi  %r0, 0
        beq     11f
        lwz     %r3, 0x270(%r31)
        lha     %r3, 0x26(%r3)
        subi    %r27, %r3, 1
        cmpwi   %r27, 0
        bge     12f
        bl      Toy_GetTrophyTotal
        subi    %r27, %r3, 1
12:     lwz     %r3, 0x274(%r31)
        sth     %r27, 0x26(%r3)
        lis     %r4, INPUT@ha
        lbz     %r4, (INPUT + 0x0C)@l(%r4)
        extsb   %r4, %r4
        mr      %r3, %r28
        bl      _tyList_80312904
        lwz     %r3, 0x278(%r31)
        lwz     %r3, 0x00(%r3)
        stw     %r3, 0x278(%r31)
        lha     %r0, 0x26(%r3)
        sth     %r0, 0x298(%r31)
        lwz     %r3, 0x270(%r31)
        lwz     %r0, 0x00(%r3)
        stw     %r0, 0x270(%r31)
        lwz     %r3, 0x274(%r31)
        lwz     %r0, 0x00(%r3)
        stw     %r0, 0x274(%r31)
        b       13f
11:     lwz     %r3, 0x274(%r31)
        lha     %r3, 0x26(%r3)
        addi    %r27, %r3, 1
        bl      Toy_GetTrophyTotal
        cmpw    %r27, %r3
        blt     14f
        li      %r27, 0
14:     lwz     %r3, 0x270(%r31)
        sth     %r27, 0x26(%r3)
        lis     %r4, INPUT@ha
        lbz     %r4, (INPUT + 0x0C)@l(%r4)
        extsb   %r4, %r4
        bl      _tyList_80312904
        lwz     %r3, 0x278(%r31)
        lwz     %r3, 0x04(%r3)
        stw     %r3, 0x278(%r31)
        lha     %r0, 0x26(%r3)
        sth     %r0, 0x298(%r31)
        lwz     %r3, 0x270(%r31)
        lwz     %r0, 0x04(%r3)
        stw     %r0, 0x270(%r31)
        lwz     %r3, 0x274(%r31)
        lwz     %r0, 0x04(%r3)
        stw     %r0, 0x274(%r31)
        # the glide's count; at its end the cursor shows again
13:     lbz     %r3, 0x29E(%r31)
        extsb   %r3, %r3
        cmpwi   %r3, 0
        ble     15f
        subi    %r0, %r3, 1
        stb     %r0, 0x29E(%r31)
15:     lbz     %r0, 0x29E(%r31)
        extsb.  %r0, %r0
        bne     17f
        lwz     %r3, 0x288(%r31)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        lwz     %r3, 0x278(%r31)
        lbz     %r4, 0x24(%r3)
        extsb   %r4, %r4
        bl      _tyList_80312904
        lis     %r3, PADS@ha
        lbz     %r0, (PADS + 2)@l(%r3)
        andi.   %r0, %r0, 0x0C
        li      %r0, 0
        beq     16f
        li      %r0, 5
16:     stb     %r0, 0x2A0(%r31)
17:     cmplwi  %r30, 0
        beq     advance_end
        li      %r3, 2
        bl      lbAudioAx_80024030
advance_end:
        lbz     %r3, 0x29F(%r31)
        extsb   %r3, %r3
        lmw     %r27, 24(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        at      0x80313358
_tyList_80313358:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r29, 36(%r1)
        mr      %r31, %r3
        clrlwi  %r0, %r4, 24
        cmplwi  %r0, 0xFF
        beq     1f
        stb     %r4, 0x29E(%r31)
        stb     %r6, 0x2A1(%r31)
1:      stb     %r5, 0x29F(%r31)
        extsb   %r5, %r5
        xoris   %r0, %r5, 0x8000
        stw     %r0, 28(%r1)
        lis     %r0, 0x4330
        stw     %r0, 24(%r1)
        lfd     %f1, 24(%r1)
        lis     %r12, POOL@ha
        lfd     %f2, (bias - pool + POOL)@l(%r12)
        fsubs   %f1, %f1, %f2
        lfs     %f0, 0x2A8(%r31)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0x2A4(%r31)
        li      %r30, 0
        mr      %r29, %r31
        lbz     %r0, 0x2A1(%r31)
        cmplwi  %r0, 0
        beq     4f
        b       3f
2:      lwz     %r3, 0x04(%r29)
        lfs     %f0, 0x30(%r3)
        stfs    %f0, 0x2C(%r29)
        lbz     %r4, 0x29A(%r31)
        extsb   %r4, %r4
        addi    %r4, %r4, 1
        mr      %r3, %r29
        bl      _tyList_80312904
        addi    %r30, %r30, 1
        addi    %r29, %r29, 52
3:      lbz     %r0, 0x29A(%r31)
        extsb   %r0, %r0
        cmpw    %r30, %r0
        blt     2b
        b       7f
5:      lwz     %r3, 0x00(%r29)
        lfs     %f0, 0x30(%r3)
        stfs    %f0, 0x2C(%r29)
        lbz     %r4, 0x29A(%r31)
        extsb   %r4, %r4
        addi    %r4, %r4, 1
        mr      %r3, %r29
        bl      _tyList_80312904
        addi    %r30, %r30, 1
        addi    %r29, %r29, 52
4:      lbz     %r0, 0x29A(%r31)
        extsb   %r0, %r0
        cmpw    %r30, %r0
        blt     5b
7:      lmw     %r29, 36(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        at      0x80313464
_tyList_80313464:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r30, 48(%r1)
        mr      %r31, %r3
        lwz     %r4, (ORDER - SDA)(%r13)
        lha     %r0, 0x26(%r31)
        slwi    %r0, %r0, 1
        lhzx    %r30, %r4, %r0
        lwz     %r3, 0x14(%r31)
        mr      %r4, %r30
        bl      Toy_803083D8
        lwz     %r3, 0x10(%r31)
        cmplwi  %r3, 0
        beq     1f
        bl      TUL_JObjUnref
        li      %r0, 0
        stw     %r0, 0x10(%r31)
1:      mr      %r3, %r30
        bl      Toy_80304924
        cmpwi   %r3, 0
        beq     2f
        lis     %r3, LIST@ha
        lwz     %r3, (LIST + 0x27C)@l(%r3)
        lis     %r4, 0x803FE8D0@ha
        addi    %r4, %r4, 0x803FE8D0@l
        kf      %f1, cm8_4
        lfs     %f2, 0x30(%r31)
        kf      %f3, c0
        bl      _tyList_80313508
        stw     %r3, 0x10(%r31)
2:      lmw     %r30, 48(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        at      0x80313508
_tyList_80313508:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stfd    %f31, 64(%r1)
        stfd    %f30, 56(%r1)
        stfd    %f29, 48(%r1)
        stmw    %r30, 40(%r1)
        mr      %r31, %r3
        fmr     %f29, %f1
        fmr     %f30, %f2
        fmr     %f31, %f3
        lwz     %r3, (MODELS - SDA)(%r13)
        lwz     %r3, 0x50(%r3)
        bl      TUL_ArchiveGetPublicAddress
        cmplwi  %r3, 0
        bne     1f
        lis     %r3, 0x803FE8F0@ha
        addi    %r3, %r3, 0x803FE8F0@l
        li      %r4, 823
        lis     %r5, 0x803FE8FC@ha
        addi    %r5, %r5, 0x803FE8FC@l
        crclr   6
        bl      OSVozaz
        li      %r3, 0
        b       loader_end
1:      bl      TUL_JObjLoadJoint
        mr      %r30, %r3
        kf      %f0, c0
        fcmpu   %cr0, %f29, %f0
        bne     2f
        fcmpu   %cr0, %f30, %f0
        bne     2f
        fcmpu   %cr0, %f31, %f0
        beq     3f
2:      joint_ok %r30, 932
        stfs    %f29, 0x38(%r30)
        mark    %r30
        joint_ok %r30, 947
        stfs    %f30, 0x3C(%r30)
        mark    %r30
        joint_ok %r30, 962
        stfs    %f31, 0x40(%r30)
        mark    %r30
3:      cmplwi  %r31, 0
        beq     5f
        lwz     %r3, 0x28(%r31)
        mr      %r4, %r30
        bl      TUL_JObjAddChild
        lwz     %r3, 0x28(%r31)
        lwz     %r3, 0x10(%r3)
4:      lwz     %r0, 0x08(%r3)
        cmplwi  %r0, 0
        beq     loader_end
        mr      %r3, %r0
        b       4b
5:      li      %r3, 6
        li      %r4, 7
        li      %r5, 0
        bl      GObj_Create
        mr      %r31, %r3
        lis     %r4, JOBJ_KIND@ha
        lbz     %r4, JOBJ_KIND@l(%r4)
        mr      %r5, %r30
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r31
        lis     %r4, TUL_GObj_JObjCallback@ha
        addi    %r4, %r4, TUL_GObj_JObjCallback@l
        li      %r5, 57
        li      %r6, 0
        bl      GObj_SetupGXLink
        mr      %r3, %r31
loader_end:
        lmw     %r30, 40(%r1)
        lfd     %f29, 48(%r1)
        lfd     %f30, 56(%r1)
        lfd     %f31, 64(%r1)
        lwz     %r0, 76(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr

        at      0x80313774
_tyList_80313774:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -128(%r1)
        stfd    %f31, 120(%r1)
        stfd    %f30, 112(%r1)
        stmw    %r25, 84(%r1)
        lis     %r31, LIST@ha
        addi    %r31, %r31, LIST@l
        lwz     %r30, (RING - SDA)(%r13)
        lis     %r25, RUN@ha
        addi    %r25, %r25, RUN@l
        lha     %r0, 0x254(%r25)
        sth     %r0, 0x298(%r31)
        lbz     %r0, 0x01(%r25)
        stb     %r0, 0x29B(%r31)
        lbz     %r0, 0x02(%r25)
        stb     %r0, 0x29C(%r31)
        bl      Toy_GetTrophyTotal
        cmpwi   %r3, 10
        lis     %r4, INPUT@ha
        addi    %r4, %r4, INPUT@l
        lbz     %r0, 0x03(%r25)
        stb     %r0, 0x0D(%r4)
        lbz     %r0, 0x03(%r25)
        stb     %r0, 0x0C(%r4)
        bl      Toy_GetTrophyTotal
        cmpwi   %r3, 10
        ble     1f
        li      %r0, 12
        b       2f
1:      addi    %r0, %r3, 2
2:      stb     %r0, 0x29A(%r31)
        lwz     %r3, 0x140(%r30)
        lha     %r3, 0x10(%r3)
        bl      Toy_803062BC
        mr      %r30, %r3
        # the ring of rows in array order
        li      %r28, 0
        mr      %r29, %r31
        b       4f
3:      lbz     %r4, 0x29A(%r31)
        extsb   %r4, %r4
        cmpwi   %r28, 0
        bne     5f
        subi    %r0, %r4, 1
        mulli   %r0, %r0, 52
        add     %r0, %r31, %r0
        b       6f
5:      subi    %r0, %r29, 52
6:      stw     %r0, 0x00(%r29)
        addi    %r0, %r28, 1
        cmpw    %r0, %r4
        bne     7f
        mr      %r0, %r31
        b       8f
7:      addi    %r0, %r29, 52
8:      stw     %r0, 0x04(%r29)
        addi    %r28, %r28, 1
        addi    %r29, %r29, 52
4:      lbz     %r0, 0x29A(%r31)
        extsb   %r0, %r0
        cmpw    %r28, %r0
        blt     3b
        bl      Toy_GetTrophyTotal
        cmpwi   %r3, 10
        addi    %r0, %r31, 52
        stw     %r0, 0x278(%r31)
        stw     %r31, 0x270(%r31)
        lbz     %r3, 0x29A(%r31)
        extsb   %r3, %r3
        subi    %r3, %r3, 1
        mulli   %r3, %r3, 52
        add     %r0, %r31, %r3
        stw     %r0, 0x274(%r31)
        # the root, the pitch from its height, and the rows a pitch apart
        li      %r3, 0
        lis     %r4, 0x803FE92C@ha
        addi    %r4, %r4, 0x803FE92C@l
        kf      %f1, c0
        fmr     %f2, %f1
        fmr     %f3, %f1
        bl      _tyList_80313508
        stw     %r3, 0x27C(%r31)
        lwz     %r26, 0x28(%r3)
        joint_ok %r26, 1006
        lfs     %f0, 0x3C(%r26)
        kf      %f1, c5_11
        fsubs   %f30, %f1, %f0
        stfs    %f30, 0x2A8(%r31)
        fneg    %f31, %f30
        lwz     %r27, (MODELS - SDA)(%r13)
        li      %r28, 0
        mr      %r29, %r31
        b       10f
9:      stw     %r28, 0x28(%r29)
        lwz     %r3, 0x27C(%r31)
        lis     %r4, 0x803FE94C@ha
        addi    %r4, %r4, 0x803FE94C@l
        kf      %f1, c0
        fmr     %f2, %f31
        fmr     %f3, %f1
        bl      _tyList_80313508
        stw     %r3, 0x0C(%r29)
        li      %r0, 0
        cmplwi  %r3, 0
        beq     11f
        lwz     %r0, 0x10(%r3)
11:     stw     %r0, 0x14(%r29)
        lwz     %r3, 0x0C(%r29)
        li      %r4, 0
        lis     %r5, 0x803FE968@ha
        addi    %r5, %r5, 0x803FE968@l
        li      %r6, 0
        lwz     %r7, 0x50(%r27)
        li      %r8, 0
        bl      Toy_80306A48
        row_text 0x18, c640
        row_text 0x1C, c64
        row_text 0x20, c192
        stfs    %f31, 0x30(%r29)
        subi    %r0, %r28, 1
        stb     %r0, 0x24(%r29)
        sth     %r30, 0x26(%r29)
        addi    %r30, %r30, 1
        bl      Toy_GetTrophyTotal
        cmpw    %r30, %r3
        blt     12f
        li      %r30, 0
12:     fadds   %f31, %f31, %f30
        lwz     %r29, 0x04(%r29)
        addi    %r28, %r28, 1
10:     lbz     %r0, 0x29A(%r31)
        extsb   %r0, %r0
        cmpw    %r28, %r0
        blt     9b
        lha     %r0, (52 + 0x26)(%r31)
        sth     %r0, 0x298(%r31)
        lwz     %r3, 0x27C(%r31)
        lis     %r4, 0x803FE98C@ha
        addi    %r4, %r4, 0x803FE98C@l
        kf      %f1, c0
        lfs     %f2, 0x30(%r31)
        fmr     %f3, %f1
        bl      _tyList_80313508
        stw     %r3, 0x28C(%r31)
        bl      Toy_GetTrophyTotal
        cmpwi   %r3, 10
        lwz     %r3, 0x27C(%r31)
        lis     %r4, 0x803FE9AC@ha
        addi    %r4, %r4, 0x803FE9AC@l
        lis     %r5, INPUT@ha
        lbz     %r5, (INPUT + 0x0C)@l(%r5)
        extsb   %r5, %r5
        addi    %r5, %r5, 1
        mulli   %r5, %r5, 52
        add     %r5, %r31, %r5
        kf      %f1, c0
        lfs     %f2, 0x30(%r5)
        fmr     %f3, %f1
        bl      _tyList_80313508
        stw     %r3, 0x288(%r31)
        # the list scrolled to the saved cursor slot, one row a frame, silently
        li      %r28, 0
        b       14f
13:     mr      %r3, %r31
        li      %r4, 0
        li      %r5, 1
        li      %r6, 1
        bl      _tyList_80313358
        lis     %r3, INPUT@ha
        addi    %r3, %r3, INPUT@l
        mr      %r4, %r31
        li      %r5, 0
        bl      _tyList_8031305C
        addi    %r28, %r28, 1
14:     lis     %r3, INPUT@ha
        lbz     %r0, (INPUT + 0x0C)@l(%r3)
        extsb   %r0, %r0
        cmpw    %r28, %r0
        blt     13b
        li      %r28, 0
        mr      %r29, %r31
        b       16f
15:     lbz     %r0, 0x24(%r29)
        extsb   %r0, %r0
        lis     %r3, INPUT@ha
        lbz     %r3, (INPUT + 0x0C)@l(%r3)
        extsb   %r3, %r3
        cmpw    %r0, %r3
        bne     17f
        lha     %r0, 0x26(%r29)
        sth     %r0, 0x298(%r31)
        stw     %r29, 0x278(%r31)
        b       18f
17:     addi    %r28, %r28, 1
        addi    %r29, %r29, 52
16:     lbz     %r0, 0x29A(%r31)
        extsb   %r0, %r0
        cmpw    %r28, %r0
        blt     15b
18:     mr      %r3, %r31
        lis     %r4, INPUT@ha
        lbz     %r4, (INPUT + 0x0C)@l(%r4)
        extsb   %r4, %r4
        bl      _tyList_80312BAC
        lmw     %r25, 84(%r1)
        lfd     %f30, 112(%r1)
        lfd     %f31, 120(%r1)
        lwz     %r0, 132(%r1)
        mtlr    %r0
        addi    %r1, %r1, 128
        blr

        at      0x80313BD8
_tyList_80313BD8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stfd    %f31, 64(%r1)
        stfd    %f30, 56(%r1)
        stfd    %f29, 48(%r1)
        stfd    %f28, 40(%r1)
        stmw    %r28, 24(%r1)
        lis     %r31, LIST@ha
        addi    %r31, %r31, LIST@l
        lis     %r30, INPUT@ha
        addi    %r30, %r30, INPUT@l
        bl      Toy_GetTrophyTotal
        cmpwi   %r3, 10
        ble     input
        mr      %r3, %r30
        mr      %r4, %r31
        li      %r5, 1
        bl      _tyList_8031305C
        cmpwi   %r3, 0
        bne     input_end
        lbz     %r3, 0x2A0(%r31)
        cmplwi  %r3, 0
        beq     1f
        subi    %r0, %r3, 1
        stb     %r0, 0x2A0(%r31)
        b       input_end
        # the next step of a glide: slow at both ends
1:      lbz     %r3, 0x29E(%r31)
        extsb.  %r3, %r3
        beq     input
        lbz     %r4, 0x29D(%r31)
        extsb   %r4, %r4
        srawi   %r5, %r4, 1
        addze   %r5, %r5
        andi.   %r0, %r4, 1
        bne     3f
        cmpw    %r5, %r3
        bne     2f
        subf    %r6, %r4, %r3
        addi    %r6, %r6, 5
        b       5f
2:      ble     4f
        subfic  %r6, %r3, 4
        b       5f
3:      cmpw    %r5, %r3
        blt     4f
        subfic  %r6, %r3, 5
        b       5f
4:      subf    %r6, %r4, %r3
        addi    %r6, %r6, 4
5:      cmpwi   %r6, 3
        bge     6f
        li      %r6, 2
6:      mr      %r5, %r6
        mr      %r3, %r31
        li      %r4, -1
        li      %r6, -1
        bl      _tyList_80313358
        b       input_end

        # the directions: d across, e along the list, 0 unless pushed
input:  bl      Toy_80305D00
        fmr     %f31, %f1
        bl      Toy_80305DB0
        fmr     %f30, %f1
        kf      %f28, c0
        fmr     %f29, %f28
        kf      %f0, cm0_8
        fcmpu   %cr0, %f31, %f0
        bge     1f
        kf      %f29, cm1
        b       held
1:      kf      %f0, c0_8
        fcmpu   %cr0, %f31, %f0
        ble     2f
        kf      %f29, c1
        b       held
2:      kf      %f0, cm0_6
        fcmpu   %cr0, %f30, %f0
        blt     3f
        bl      Toy_80305C44
        andi.   %r0, %r3, 0x0004
        beq     4f
3:      kf      %f28, c1
        b       held
4:      kf      %f0, c0_6
        fcmpu   %cr0, %f30, %f0
        bgt     5f
        bl      Toy_80305C44
        andi.   %r0, %r3, 0x0008
        beq     6f
5:      kf      %f28, cm1
        b       held
6:      li      %r0, 0
        stb     %r0, 0x0F(%r30)
        stb     %r0, 0x12(%r30)
        li      %r3, 6
        stb     %r3, 0x14(%r30)
        stb     %r0, 0x13(%r30)
        stb     %r0, 0x11(%r30)
        stb     %r0, 0x10(%r30)
        b       exits
held:   lbz     %r3, 0x12(%r30)
        addi    %r0, %r3, 1
        stb     %r0, 0x12(%r30)

        # leaving: the menu's exit, back, choose
exits:  bl      mn_8022F218
        cmpwi   %r3, 0
        beq     1f
        li      %r3, 0
        bl      lbAudioAx_80024030
        lwz     %r3, (CURRENT_PROC - SDA)(%r13)
        bl      TUL_GObjProc_RemoveProc
        li      %r3, 0
        bl      Toy_80310660
        li      %r3, 0
        bl      _tyList_803148E4
        bl      mn_8022F268
        li      %r0, 1
        lis     %r3, RUN@ha
        stb     %r0, (RUN + 4)@l(%r3)
        b       input_end
1:      bl      Toy_80305B88
        andi.   %r0, %r3, 0x0200
        beq     2f
        li      %r3, 0
        bl      lbAudioAx_80024030
        lwz     %r3, (CURRENT_PROC - SDA)(%r13)
        bl      TUL_GObjProc_RemoveProc
        li      %r3, 0
        bl      Toy_80310660
        li      %r3, 0
        bl      _tyList_803148E4
        li      %r0, 1
        lis     %r3, RUN@ha
        stb     %r0, (RUN + 4)@l(%r3)
        b       input_end
2:      bl      Toy_GetTrophyTotal
        cmpwi   %r3, 0
        beq     input_end
        bl      Toy_80305B88
        andi.   %r0, %r3, 0x1100
        beq     3f
        li      %r3, 1
        bl      lbAudioAx_80024030
        lwz     %r3, (CURRENT_PROC - SDA)(%r13)
        bl      TUL_GObjProc_RemoveProc
        li      %r3, 0
        bl      Toy_80310660
        li      %r3, 1
        bl      _tyList_803148E4
        bl      Toy_80310324
        b       input_end
        # key repeat
3:      lbz     %r3, 0x12(%r30)
        extsb   %r3, %r3
        lbz     %r4, 0x14(%r30)
        extsb   %r4, %r4
        cmpw    %r3, %r4
        ble     4f
        addi    %r0, %r4, 1
        stb     %r0, 0x12(%r30)
        li      %r0, 3
        stb     %r0, 0x14(%r30)
        li      %r0, 0
        stb     %r0, 0x0F(%r30)

        # the sort column, left and right
4:      kf      %f0, c0
        fcmpu   %cr0, %f29, %f0
        bge     5f
        lbz     %r3, 0x10(%r30)
        s8_float %f1, %r3
        fcmpu   %cr0, %f29, %f1
        bne     6f
5:      bl      Toy_80305B88
        andi.   %r0, %r3, 0x0041
        beq     7f
6:      as_byte %f29, 0x10
        lbz     %r3, 0x29B(%r31)
        subi    %r3, %r3, 1
        stb     %r3, 0x29B(%r31)
        extsb.  %r3, %r3
        bge     10f
        li      %r0, 2
        stb     %r0, 0x29B(%r31)
10:     column
7:      kf      %f0, c0
        fcmpu   %cr0, %f29, %f0
        ble     8f
        lbz     %r3, 0x10(%r30)
        s8_float %f1, %r3
        fcmpu   %cr0, %f29, %f1
        bne     9f
8:      bl      Toy_80305B88
        andi.   %r0, %r3, 0x0022
        beq     pages
9:      as_byte %f29, 0x10
        lbz     %r3, 0x29B(%r31)
        addi    %r3, %r3, 1
        stb     %r3, 0x29B(%r31)
        extsb   %r3, %r3
        cmpwi   %r3, 3
        bne     1f
        li      %r0, 0
        stb     %r0, 0x29B(%r31)
1:      column

        # the page buttons glide nine rows, or to the list's end
pages:  bl      Toy_GetTrophyTotal
        cmpwi   %r3, 2
        blt     input_end
        bl      Toy_GetTrophyTotal
        cmpwi   %r3, 10
        ble     move
        bl      Toy_80305C44
        andi.   %r0, %r3, 0x0400
        beq     3f
        lwz     %r3, 0x288(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        lwz     %r3, 0x274(%r31)
        lha     %r29, 0x26(%r3)
        cmpwi   %r29, 0
        beq     1f
        lwz     %r3, 0x00(%r3)
        lha     %r29, 0x26(%r3)
        addi    %r29, %r29, 9
        bl      Toy_GetTrophyTotal
        cmpw    %r29, %r3
        blt     1f
        bl      Toy_GetTrophyTotal
        lwz     %r4, 0x274(%r31)
        lha     %r4, 0x26(%r4)
        subf    %r4, %r4, %r3
        mr      %r3, %r31
        li      %r5, 4
        li      %r6, 0
        bl      _tyList_80313358
        b       2f
1:      mr      %r3, %r31
        li      %r4, 9
        li      %r5, 4
        li      %r6, 0
        bl      _tyList_80313358
2:      lbz     %r0, 0x29E(%r31)
        stb     %r0, 0x29D(%r31)
        b       input_end
3:      bl      Toy_80305C44
        andi.   %r0, %r3, 0x0800
        beq     move
        lwz     %r3, 0x288(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        lwz     %r3, 0x270(%r31)
        lha     %r29, 0x26(%r3)
        bl      Toy_GetTrophyTotal
        subi    %r3, %r3, 1
        cmpw    %r29, %r3
        beq     4f
        lwz     %r3, 0x270(%r31)
        lwz     %r3, 0x04(%r3)
        lha     %r29, 0x26(%r3)
        cmpwi   %r29, 9
        ble     5f
4:      mr      %r3, %r31
        li      %r4, 9
        li      %r5, 4
        li      %r6, 1
        bl      _tyList_80313358
        b       6f
5:      mr      %r3, %r31
        mr      %r4, %r29
        li      %r5, 4
        li      %r6, 1
        bl      _tyList_80313358
6:      lbz     %r0, 0x29E(%r31)
        stb     %r0, 0x29D(%r31)
        b       input_end

        # one row: the cursor moves, or at the edge the list scrolls
move:   kf      %f0, c0
        fcmpu   %cr0, %f28, %f0
        beq     input_end
        lbz     %r0, 0x0F(%r30)
        cmplwi  %r0, 0
        bne     input_end
        li      %r0, 1
        stb     %r0, 0x0F(%r30)
        lbz     %r3, 0x0C(%r30)
        s8_float %f1, %r3
        fadds   %f1, %f1, %f28
        as_byte %f1, 0x0C
        lbz     %r3, 0x0C(%r30)
        extsb.  %r3, %r3
        bge     1f
        li      %r0, 0
        stb     %r0, 0x0C(%r30)
1:      lbz     %r3, 0x0C(%r30)
        extsb   %r3, %r3
        lbz     %r4, 0x29A(%r31)
        extsb   %r4, %r4
        subi    %r4, %r4, 3
        cmpw    %r3, %r4
        ble     2f
        stb     %r4, 0x0C(%r30)
2:      lbz     %r3, 0x0C(%r30)
        extsb   %r3, %r3
        lbz     %r4, 0x0D(%r30)
        extsb   %r4, %r4
        cmpw    %r3, %r4
        beq     edge
        li      %r0, 0
        stb     %r0, 0x12(%r30)
        stb     %r0, 0x13(%r30)
        as_byte %f28, 0x11
        li      %r29, 0
        b       5f
3:      mulli   %r3, %r29, 52
        add     %r3, %r31, %r3
        lbz     %r0, 0x24(%r3)
        extsb   %r0, %r0
        lbz     %r4, 0x0C(%r30)
        extsb   %r4, %r4
        cmpw    %r0, %r4
        bne     4f
        lha     %r0, 0x26(%r3)
        sth     %r0, 0x298(%r31)
        stw     %r3, 0x278(%r31)
        li      %r3, 2
        bl      lbAudioAx_80024030
        lwz     %r4, 0x288(%r31)
        joint_ok %r4, 947
        lwz     %r4, 0x288(%r31)
        mulli   %r3, %r29, 52
        add     %r3, %r31, %r3
        lfs     %f0, 0x30(%r3)
        stfs    %f0, 0x3C(%r4)
        mr      %r28, %r4
        mark    %r28
4:      mulli   %r3, %r29, 52
        add     %r3, %r31, %r3
        lbz     %r4, 0x0C(%r30)
        extsb   %r4, %r4
        bl      _tyList_80312904
        addi    %r29, %r29, 1
5:      lbz     %r0, 0x29A(%r31)
        extsb   %r0, %r0
        cmpw    %r29, %r0
        blt     3b
        lbz     %r0, 0x0C(%r30)
        stb     %r0, 0x0D(%r30)
        b       input_end
edge:   bl      Toy_GetTrophyTotal
        cmpwi   %r3, 10
        ble     input_end
        lbz     %r0, 0x11(%r30)
        extsb.  %r0, %r0
        bne     1f
        li      %r0, 5
        stb     %r0, 0x13(%r30)
        lbz     %r3, 0x14(%r30)
        addi    %r0, %r3, 1
        stb     %r0, 0x12(%r30)
        li      %r0, 3
        stb     %r0, 0x14(%r30)
        li      %r0, 0
        stb     %r0, 0x0F(%r30)
1:      as_byte %f28, 0x11
        lbz     %r3, 0x13(%r30)
        cmplwi  %r3, 0
        bne     2f
        li      %r0, 1
        stb     %r0, 0x13(%r30)
        b       input_end
2:      cmplwi  %r3, 5
        bge     3f
        addi    %r0, %r3, 1
        stb     %r0, 0x13(%r30)
        b       input_end
3:      li      %r29, 0
        b       5f
4:      mulli   %r3, %r29, 52
        add     %r3, %r31, %r3
        lbz     %r4, 0x29A(%r31)
        extsb   %r4, %r4
        bl      _tyList_80312904
        addi    %r29, %r29, 1
5:      lbz     %r0, 0x29A(%r31)
        extsb   %r0, %r0
        cmpw    %r29, %r0
        blt     4b
        lwz     %r3, 0x288(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        kf      %f0, c0
        fcmpu   %cr0, %f28, %f0
        ble     6f
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 6
        li      %r6, 0
        bl      _tyList_80313358
        b       input_end
6:      mr      %r3, %r31
        li      %r4, 1
        li      %r5, 6
        li      %r6, 1
        bl      _tyList_80313358
input_end:
        lmw     %r28, 24(%r1)
        lfd     %f28, 40(%r1)
        lfd     %f29, 48(%r1)
        lfd     %f30, 56(%r1)
        lfd     %f31, 64(%r1)
        lwz     %r0, 76(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr
        at      0x8031438C
_tyList_8031438C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r26, 40(%r1)
        lis     %r26, POOL@ha
        mr      %r31, %r3
        lis     %r30, INPUT@ha
        addi    %r30, %r30, INPUT@l
        lbz     %r3, 0x16(%r30)
        extsb   %r3, %r3
        cmpwi   %r3, 2
        blt     3f
        lwz     %r27, (MODELS - SDA)(%r13)
        lis     %r29, LIST@ha
        addi    %r29, %r29, LIST@l
        li      %r28, 0
1:      slwi    %r0, %r28, 2
        add     %r3, %r27, %r0
        lwz     %r3, 0x18(%r3)
        lbz     %r0, 0x29B(%r29)
        extsb   %r0, %r0
        kb      %f1, c0, %r26
        cmpw    %r28, %r0
        bne     2f
        kb      %f1, c1, %r26
2:      bl      TUL_JObjReqAnim
        lwz     %r3, 0x18(%r27)
        lwz     %r3, 0x18(%r3)
        lwz     %r3, 0x08(%r3)
        lwz     %r3, 0x08(%r3)
        lwz     %r3, 0x64(%r3)
        kb      %f1, c0, %r26
        bl      TUL_AObjSetRate
        addi    %r28, %r28, 1
        cmpwi   %r28, 3
        blt     1b
        lwz     %r3, 0x00(%r27)
        lwz     %r3, 0x28(%r3)
        bl      TUL_JObjAnimAll
        b       5f
3:      cmpwi   %r3, 0
        beq     6f
        # the last frame of the intro: the rows camera's mask and the header
        lwz     %r3, 0x04(%r30)
        cmplwi  %r3, 0
        beq     4f
        li      %r0, 0
        stw     %r0, 0x24(%r3)
        lis     %r0, 0x4210
        stw     %r0, 0x20(%r3)
4:      li      %r3, 3
        lwz     %r4, (HEADER_CANVAS - SDA)(%r13)
        bl      TUL_SisLib_803A6754
        lis     %r29, LIST@ha
        addi    %r29, %r29, LIST@l
        stw     %r3, 0x290(%r29)
        kb      %f0, c17_2, %r26
        stfs    %f0, 0x08(%r3)
        kb      %f0, c0_038, %r26
        stfs    %f0, 0x24(%r3)
        kb      %f0, c0_029, %r26
        stfs    %f0, 0x28(%r3)
        li      %r0, 1
        stb     %r0, 0x49(%r3)
        li      %r0, 2
        stb     %r0, 0x4A(%r3)
        bl      Toy_GetTrophyTotal
        mr      %r5, %r3
        lwz     %r3, 0x290(%r29)
        lis     %r4, 0x804D5A88@ha
        addi    %r4, %r4, 0x804D5A88@l
        kb      %f1, c290, %r26
        kb      %f2, c320, %r26
        creqv   6, 6, 6
        bl      TUL_SisLib_803A6B98
5:      lbz     %r3, 0x16(%r30)
        subi    %r0, %r3, 1
        stb     %r0, 0x16(%r30)
        b       7f
6:      mr      %r3, %r31
        bl      TUL_GObjProc_RemoveAllProcs
        lwz     %r3, 0x00(%r30)
        lis     %r4, _tyList_80313BD8@ha
        addi    %r4, %r4, _tyList_80313BD8@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        lwz     %r3, 0x00(%r30)
        bl      TUL_GObj_80390CD4
7:      lmw     %r26, 40(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr
        at      0x80314504

        at      0x8031457C
_tyList_8031457C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stmw    %r28, 56(%r1)
        lis     %r31, INPUT@ha
        addi    %r31, %r31, INPUT@l
        lwz     %r3, (MODELS - SDA)(%r13)
        lwz     %r3, 0x50(%r3)
        lis     %r4, 0x803FE5E8@ha
        addi    %r4, %r4, 0x803FE5E8@l
        bl      TUL_ArchiveGetPublicAddress
        mr.     %r30, %r3
        beq     1f
        camera  0x00, Toy_80306954, 0x9010
        mr      %r3, %r29
        lis     %r4, _tyList_8031438C@ha
        addi    %r4, %r4, _tyList_8031438C@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        mr      %r3, %r29
        bl      TUL_GObj_80390CD4
        li      %r0, 26
        stb     %r0, 0x16(%r31)
1:      li      %r3, 3
        lwz     %r4, 0x00(%r31)
        li      %r5, 12
        li      %r6, 12
        li      %r7, 0
        li      %r8, 63
        li      %r9, 0
        li      %r10, 0
        bl      TUL_SisLib_803A611C
        stw     %r3, (HEADER_CANVAS - SDA)(%r13)
        cmplwi  %r30, 0
        beq     3f
        # the rows camera: its view, viewport and a scissor as tall as the rows shown
        camera  0x04, _tyList_80314504, 0x0210
        lis     %r12, POOL@ha
        lfs     %f0, (c1_1 - pool + POOL)@l(%r12)
        lfs     %f1, (cm0_24 - pool + POOL)@l(%r12)
        lfs     %f2, (c0 - pool + POOL)@l(%r12)
        stfs    %f0, 28(%r1)
        stfs    %f1, 32(%r1)
        stfs    %f2, 36(%r1)
        mr      %r3, %r28
        addi    %r4, %r1, 28
        bl      TUL_CObjSetInterest
        lis     %r12, POOL@ha
        lfs     %f0, (c1_1 - pool + POOL)@l(%r12)
        lfs     %f1, (cm0_24 - pool + POOL)@l(%r12)
        lfs     %f2, (c_eye_z - pool + POOL)@l(%r12)
        stfs    %f0, 16(%r1)
        stfs    %f1, 20(%r1)
        stfs    %f2, 24(%r1)
        mr      %r3, %r28
        addi    %r4, %r1, 16
        bl      TUL_CObjSetEyePosition
        li      %r0, 118
        sth     %r0, 48(%r1)
        li      %r0, 560
        sth     %r0, 50(%r1)
        li      %r0, 78
        sth     %r0, 52(%r1)
        li      %r0, 412
        sth     %r0, 54(%r1)
        mr      %r3, %r28
        addi    %r4, %r1, 48
        bl      TUL_CObjSetViewport
        li      %r0, 96
        sth     %r0, 52(%r1)
        bl      Toy_GetTrophyTotal
        cmpwi   %r3, 9
        ble     2f
        li      %r0, 394
        b       4f
2:      mulli   %r3, %r3, 30
        addi    %r0, %r3, 96
4:      sth     %r0, 54(%r1)
        lwz     %r0, 48(%r1)
        stw     %r0, 40(%r1)
        lwz     %r0, 52(%r1)
        stw     %r0, 44(%r1)
        mr      %r3, %r28
        addi    %r4, %r1, 40
        bl      TUL_CObjSetScissor
        li      %r3, 0
        mr      %r4, %r29
        li      %r5, 11
        li      %r6, 11
        li      %r7, 0
        li      %r8, 62
        li      %r9, 0
        li      %r10, 0
        bl      TUL_SisLib_803A611C
        stw     %r3, (ROWS_CANVAS - SDA)(%r13)
3:      lmw     %r28, 56(%r1)
        lwz     %r0, 76(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr
        at      0x803147C4

        # the constants the functions hold
        at      POOL
pool:
bias:   .long   0x43300000, 0x80000000
c6_5:   .float  6.5
c0_41:  .float  0.41
c0_028: .float  0.028
c0_029: .float  0.029
c14_7:  .float  14.7
c10_5:  .float  10.5
c0_038: .float  0.038
c999:   .float  999.0
c0:     .float  0.0
cm1:    .float  -1.0
c5_11:  .float  5.11
c17_2:  .float  17.2
c640:   .float  640.0
c64:    .float  64.0
c192:   .float  192.0
c1:     .float  1.0
c0_8:   .float  0.8
cm0_8:  .float  -0.8
c0_6:   .float  0.6
cm0_6:  .float  -0.6
cm8_4:  .float  -8.4
c290:   .float  290.0
c320:   .float  320.0
c1_1:   .float  1.1
cm0_24: .float  -0.24
c_eye_z: .float 40.05963134765625
