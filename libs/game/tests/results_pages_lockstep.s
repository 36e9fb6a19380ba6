# The results panels' statistic pages and text colour as guest code at
# their guest addresses, written from their steps (the same single-precision
# operations in the same operand order, the same guest calls), for the
# lockstep tests of their ports. Constants come from a pool below r2;
# callees are linked by address, row functions called through pointers.

        .set    POOL_R2, -0x100         # 0.0, 10.0, 1.75, 11.0, 0.05, 0.0546875, 0.9, 100.0, 255.0, doubles 2^52 + 2^31 at +40, 2^52 at +48
        .set    CAMERA, 0x8046DC04
        .set    MATCH_END, 0x8046DC7C
        .set    PAGE_TABLE, 0x803D6878
        .set    BONUS_LISTS, 0x8046E190
        .set    ROW_CALLBACK, 0x801749B8

        .globl  fn_801743C4, fn_80174920, fn_801749B8, fn_80174A60, fn_80174B4C, fn_8017507C

        .macro  la reg, addr
        lis     \reg, \addr@ha
        addi    \reg, \reg, \addr@l
        .endm
        .macro  pool freg, at
        lfs     \freg, POOL_R2 + \at(%r2)
        .endm
# f-register = the single of the signed word in r0, through r1 + at.
        .macro  to_single freg, at
        xoris   %r0, %r0, 0x8000
        stw     %r0, \at + 4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \at(%r1)
        lfd     \freg, \at(%r1)
        lfd     %f13, POOL_R2 + 40(%r2)
        fsubs   \freg, \freg, %f13
        .endm
# Calls the row function word at off(row) (bits 0-1 cleared) with r3 = arg.
        .macro  row_call row, off, arg
        lwz     %r12, \off(\row)
        clrrwi  %r12, %r12, 2
        mtctr   %r12
        mr      %r3, \arg
        bctrl
        .endm

# r31 = row, r30 = the value passed.
        .section .t_shown, "ax"
fn_801743C4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        mr      %r31, %r4
        lhz     %r0, 0(%r31)
        andi.   %r0, %r0, 0x8000
        bne     1f
        li      %r3, 1
        b       .Lv_out
1:      lwz     %r12, 4(%r31)
        cmplwi  %r12, 0
        beq     2f
        clrrwi  %r12, %r12, 2
        mtctr   %r12
        mr      %r3, %r30
        bctrl
        cmpwi   %r3, -1
        bne     2f
        li      %r3, 0
        b       .Lv_out
2:      lwz     %r12, 8(%r31)
        cmplwi  %r12, 0
        bne     3f
        li      %r3, 0
        b       .Lv_out
3:      clrrwi  %r12, %r12, 2
        mtctr   %r12
        mr      %r3, %r30
        bctrl
        cntlzw  %r3, %r3
        srwi    %r3, %r3, 5
        xori    %r3, %r3, 1
.Lv_out:
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

# r31 = the offset of one of the three texts, r30 = line, r29 = panel +
# 4 x line; one destruction site serves all thirty texts (r3 left alone
# without one).
        .section .t_destroy, "ax"
fn_80174920:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        mr      %r29, %r3
        li      %r30, 0
1:      li      %r31, 0x10
2:      lwzx    %r4, %r29, %r31
        cmplwi  %r4, 0
        beq     3f
        mr      %r3, %r4
        bl      TUL_SisLib_803A5CC4
        li      %r0, 0
        stwx    %r0, %r29, %r31
3:      addi    %r31, %r31, 0x28
        cmplwi  %r31, 0x60
        ble     2b
        addi    %r29, %r29, 4
        addi    %r30, %r30, 1
        cmpwi   %r30, 10
        blt     1b
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

# The screen points at r1 + 12 and r1 + 36, the world point at r1 + 24,
# the conversions at r1 + 48 (the camera word is read again for the
# second projection).
        .section .t_scissor, "ax"
fn_801749B8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        lis     %r3, CAMERA@ha
        lwz     %r3, CAMERA@l(%r3)
        cmplwi  %r3, 0
        beq     1f
        la      %r4, 0x8046DD4C
        addi    %r5, %r1, 36
        li      %r6, 0
        bl      lbVector_WorldToScreen
        lis     %r3, 0x8046DD44@ha
        lwz     %r3, 0x8046DD44@l(%r3)
        li      %r4, 0
        addi    %r5, %r1, 24
        bl      lb_8000B1CC
        lis     %r3, CAMERA@ha
        lwz     %r3, CAMERA@l(%r3)
        addi    %r4, %r1, 24
        addi    %r5, %r1, 12
        li      %r6, 0
        bl      lbVector_WorldToScreen
        lfs     %f0, 40(%r1)
        fctiwz  %f0, %f0
        stfd    %f0, 48(%r1)
        lwz     %r4, 52(%r1)
        andi.   %r4, %r4, 0xFFFC
        lfs     %f0, 16(%r1)
        fctiwz  %f0, %f0
        stfd    %f0, 56(%r1)
        lwz     %r6, 60(%r1)
        andi.   %r6, %r6, 0xFFDC
        subf    %r6, %r4, %r6
        li      %r3, 0
        li      %r5, 639
        bl      GXSetScissor
1:      lwz     %r0, 76(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr

# The visibility test of the row in `row` for the value in `arg`, its row
# functions called directly; a hidden row branches to `hidden`.
        .macro  visible row, arg, hidden
        lhz     %r0, 0(\row)
        andi.   %r0, %r0, 0x8000
        beq     8f
        lwz     %r0, 4(\row)
        cmplwi  %r0, 0
        beq     7f
        row_call \row, 4, \arg
        cmpwi   %r3, -1
        beq     \hidden
7:      lwz     %r0, 8(\row)
        cmplwi  %r0, 0
        beq     \hidden
        row_call \row, 8, \arg
        cmpwi   %r3, 0
        beq     \hidden
8:
        .endm

# r31 = list, r30 = the value passed, r29 = count, r28 = row index, r27 =
# row.
        .section .t_count, "ax"
fn_80174A60:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stmw    %r27, 12(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lbz     %r0, 0(%r31)
        cmplwi  %r0, 2
        bne     1f
        lbz     %r3, 1(%r31)
        b       3f
1:      li      %r29, 0
        li      %r28, 0
2:      lbz     %r0, 1(%r31)
        cmpw    %r28, %r0
        bge     4f
        lwz     %r27, 4(%r31)
        slwi    %r0, %r28, 4
        add     %r27, %r27, %r0
        visible %r27, %r30, 5f
        addi    %r29, %r29, 1
5:      addi    %r28, %r28, 1
        b       2b
4:      mr      %r3, %r29
3:      lmw     %r27, 12(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

# r31 = panel, r30 = state, r29 = slot, r28 = page list, r27 = first row,
# r26 = visible line, r25 = row index, r24 = row, r23 = a new text; the
# row origin at r1 + 64 .. 75; f31 = scroll.
        .section .t_rebuild, "ax"
fn_80174B4C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -192(%r1)
        stfd    %f31, 184(%r1)
        stmw    %r22, 140(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        mulli   %r0, %r4, 216
        add     %r31, %r3, %r0
        addi    %r31, %r31, 0x98
        stw     %r31, 8(%r1)
        la      %r12, PAGE_TABLE
        stw     %r12, 12(%r1)
        li      %r26, 0
        mr      %r22, %r31
1:      li      %r23, 0x10
9:      lwzx    %r3, %r22, %r23
        cmplwi  %r3, 0
        beq     14f
        bl      TUL_SisLib_803A5CC4
        li      %r0, 0
        stwx    %r0, %r22, %r23
14:     addi    %r23, %r23, 0x28
        cmplwi  %r23, 0x60
        ble     9b
        addi    %r22, %r22, 4
        addi    %r26, %r26, 1
        cmpwi   %r26, 10
        blt     1b
        lbz     %r0, 1(%r31)
        cmplwi  %r0, 2
        bne     2f
        la      %r28, BONUS_LISTS
        slwi    %r3, %r29, 3
        add     %r28, %r28, %r3
        b       3f
2:      la      %r28, PAGE_TABLE
4:      lbz     %r3, 0(%r28)
        lbz     %r0, 1(%r31)
        cmpw    %r3, %r0
        beq     3f
        addi    %r28, %r28, 8
        b       4b
3:      lwz     %r3, 0xCC(%r31)
        lwz     %r4, 0xD0(%r31)
        lwz     %r5, 0xD4(%r31)
        stw     %r3, 64(%r1)
        stw     %r4, 68(%r1)
        stw     %r5, 72(%r1)
        lfs     %f31, 4(%r31)
        pool    %f0, 4
        fmuls   %f0, %f0, %f31
        fctiwz  %f0, %f0
        stfd    %f0, 16(%r1)
        lwz     %r3, 20(%r1)
        li      %r0, 10
        divw    %r27, %r3, %r0
        subi    %r0, %r27, 1
        to_single %f2, 24
        fsubs   %f2, %f31, %f2
        pool    %f3, 8
        lfs     %f4, 68(%r1)
        fmadds  %f4, %f3, %f2, %f4
        stfs    %f4, 68(%r1)
        lbz     %r0, 0(%r31)
        ori     %r0, %r0, 0x10
        stb     %r0, 0(%r31)
        lbz     %r0, 0(%r31)
        ori     %r0, %r0, 0x08
        stb     %r0, 0(%r31)
        lbz     %r0, 1(%r31)
        cmplwi  %r0, 0
        bne     5f
        lbz     %r0, 0(%r31)
        andi.   %r0, %r0, 0xEF
        stb     %r0, 0(%r31)
5:      lbz     %r3, 1(%r31)
        lbz     %r4, 2(%r30)
        subi    %r4, %r4, 1
        cmpw    %r3, %r4
        blt     6f
        lbz     %r0, 0(%r31)
        andi.   %r0, %r0, 0xF7
        stb     %r0, 0(%r31)
6:      lbz     %r0, 0(%r28)
        cmplwi  %r0, 2
        bne     7f
        lbz     %r24, 1(%r28)
        b       8f
7:      li      %r24, 0
        li      %r25, 0
10:     lbz     %r0, 1(%r28)
        cmpw    %r25, %r0
        bge     8f
        lwz     %r4, 4(%r28)
        slwi    %r0, %r25, 4
        add     %r4, %r4, %r0
        li      %r3, 0
        bl      fn_801743C4
        cmpwi   %r3, 0
        beq     11f
        addi    %r24, %r24, 1
11:     addi    %r25, %r25, 1
        b       10b
8:      subi    %r0, %r24, 10
        to_single %f1, 32
        lbz     %r0, 0(%r31)
        andi.   %r0, %r0, 0xDF
        fcmpo   %cr0, %f31, %f1
        bnl     12f
        ori     %r0, %r0, 0x20
12:     stb     %r0, 0(%r31)
        lbz     %r0, 0(%r31)
        andi.   %r0, %r0, 0xBF
        pool    %f1, 0
        fcmpo   %cr0, %f31, %f1
        bng     13f
        ori     %r0, %r0, 0x40
13:     stb     %r0, 0(%r31)
        li      %r26, 0
        mr      %r25, %r27
.Lr_line:
        cmpwi   %r26, 9
        bgt     .Lr_done
        lbz     %r0, 1(%r28)
        addi    %r3, %r25, 1
        cmpw    %r3, %r0
        bge     .Lr_done
        mr      %r27, %r25
        addi    %r25, %r25, 1
        lbz     %r0, 0(%r28)
        cmplwi  %r0, 2
        beq     .Lr_make
        lwz     %r24, 4(%r28)
        slwi    %r0, %r27, 4
        add     %r24, %r24, %r0
        visible %r24, %r29, .Lr_line
.Lr_make:
        li      %r3, 0
        li      %r4, 0
        lfs     %f1, 64(%r1)
        lfs     %f2, 68(%r1)
        fneg    %f2, %f2
        lfs     %f3, 72(%r1)
        pool    %f4, 12
        pool    %f5, 4
        bl      TUL_SisLib_803A5ACC
        slwi    %r0, %r26, 2
        add     %r22, %r31, %r0
        stw     %r3, 0x10(%r22)
        lwz     %r23, 0x10(%r22)
        li      %r0, 1
        stb     %r0, 0x48(%r23)
        pool    %f0, 16
        stfs    %f0, 0x34(%r23)
        pool    %f0, 20
        stfs    %f0, 0x38(%r23)
        la      %r12, ROW_CALLBACK
        stw     %r12, 0x58(%r23)
        li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A6754
        stw     %r3, 0x38(%r22)
        lwz     %r23, 0x38(%r22)
        lfs     %f0, 64(%r1)
        stfs    %f0, 0(%r23)
        lfs     %f0, 68(%r1)
        fneg    %f0, %f0
        stfs    %f0, 4(%r23)
        lfs     %f0, 72(%r1)
        stfs    %f0, 8(%r23)
        la      %r12, ROW_CALLBACK
        stw     %r12, 0x58(%r23)
        li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A6754
        stw     %r3, 0x60(%r22)
        lwz     %r23, 0x60(%r22)
        pool    %f0, 12
        lfs     %f1, 64(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0(%r23)
        lfs     %f0, 68(%r1)
        fneg    %f0, %f0
        stfs    %f0, 4(%r23)
        lfs     %f0, 72(%r1)
        stfs    %f0, 8(%r23)
        la      %r12, ROW_CALLBACK
        stw     %r12, 0x58(%r23)
        li      %r0, 2
        stb     %r0, 0x4A(%r23)
        lfs     %f0, 68(%r1)
        pool    %f1, 8
        fsubs   %f0, %f0, %f1
        stfs    %f0, 68(%r1)
        mr      %r3, %r29
        lwz     %r4, 0x10(%r22)
        lwz     %r5, 0x38(%r22)
        lwz     %r6, 0x60(%r22)
        mr      %r7, %r28
        mr      %r8, %r27
        bl      fn_80174468
        addi    %r26, %r26, 1
        b       .Lr_line
.Lr_done:
        lmw     %r22, 140(%r1)
        lfd     %f31, 184(%r1)
        lwz     %r0, 196(%r1)
        mtlr    %r0
        addi    %r1, %r1, 192
        blr

# r31 = the colour slot X; C at r1 + 12, C0 r1 + 8, C1 .. C5 r1 + 16 .. 32.
        .section .t_colour, "ax"
fn_8017507C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        lis     %r4, MATCH_END@ha
        lwz     %r4, MATCH_END@l(%r4)
        lbz     %r0, 6(%r4)
        cmplwi  %r0, 1
        beq     1f
        li      %r0, 0xFF
        stb     %r0, 15(%r1)
        stb     %r0, 14(%r1)
        stb     %r0, 13(%r1)
        stb     %r0, 12(%r1)
        b       .Lc_out
1:      mulli   %r0, %r3, 168
        add     %r5, %r4, %r0
        lbz     %r0, 0x58(%r5)
        cmplwi  %r0, 3
        bne     2f
        li      %r3, 4
        addi    %r31, %r1, 8
        b       .Lc_get
2:      lbz     %r0, 0x5F(%r5)
        li      %r3, 4
        addi    %r31, %r1, 32
        cmplwi  %r0, 0
        bne     3f
        li      %r3, 0
        addi    %r31, %r1, 16
        b       .Lc_get
3:      cmplwi  %r0, 1
        bne     4f
        li      %r3, 1
        addi    %r31, %r1, 20
        b       .Lc_get
4:      cmplwi  %r0, 2
        bne     5f
        li      %r3, 3
        addi    %r31, %r1, 24
        b       .Lc_get
5:      cmplwi  %r0, 3
        bne     .Lc_get
        li      %r3, 2
        addi    %r31, %r1, 28
.Lc_get:
        bl      gm_80160968
        stw     %r3, 0(%r31)
        lwz     %r0, 0(%r31)
        stw     %r0, 12(%r1)
        pool    %f3, 24
        pool    %f4, 28
        pool    %f5, 32
        lfd     %f6, POOL_R2 + 48(%r2)
        .irp    at, 12, 13, 14
        lbz     %r0, \at(%r1)
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f1, 16(%r1)
        fsubs   %f1, %f1, %f6
        fmadds  %f1, %f3, %f1, %f4
        fcmpo   %cr0, %f1, %f5
        bng     9f
        fmr     %f1, %f5
9:      fctiwz  %f1, %f1
        stfd    %f1, 16(%r1)
        lwz     %r0, 20(%r1)
        stb     %r0, \at(%r1)
        .endr
.Lc_out:
        lwz     %r3, 12(%r1)
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr
