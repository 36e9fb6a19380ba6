# The results screen's statistic column, score line, anchor sampling and
# place badges as guest code at their guest addresses, written from their
# steps (the same single-precision operations in the same operand order,
# the same guest calls), for the lockstep tests of their ports. Constants
# come from a pool the test writes; callees are linked by address.

        .set    POOL, 0x804DF8E0        # 0.0, 1.14, 1.12, 30.0, 0.11, 0.08, 5.5, 0.09, -30.0
        .set    POOL_R2, -0x100         # the pool from r2
        .set    STAT_TOP, 0x8046DBF4
        .set    TEXT_ANCHOR, 0x8046DC0C
        .set    SLOT_JOINTS, 0x8046DC1C
        .set    SLOT_POS, 0x8046DC34
        .set    MATCH_END, 0x8046DC7C
        .set    SCREEN_MODELS, 0x8046DBFC
        .set    STAT_TEXT, 0x8046DD08
        .set    SCORE_TEXT, 0x8046DD0C
        .set    SCORE_JOINT, 0x8046DD40
        .set    FMT_STRING, 0x804D3F88
        .set    FMT_INT, 0x804D3F94
        .set    PLACEHOLDER, 0x804D3FA0

        .globl  fn_80175240, fn_80175A94, fn_80175C5C, fn_80176D3C

        .macro  la reg, addr
        lis     \reg, \addr@ha
        addi    \reg, \reg, \addr@l
        .endm

# One line of the column: the text in r27, the format in r4 and the
# argument in r5 (set by the caller), the y in the register given (none:
# 0.0); its colour copied to slot.
        .macro  column_line slot, y
        .ifc    \y, none
        lfs     %f2, POOL_R2(%r2)
        .else
        fmr     %f2, \y
        .endif
        mr      %r3, %r27
        lfs     %f1, POOL_R2(%r2)
        creqv   6, 6, 6
        bl      TUL_SisLib_803A6B98
        mr      %r28, %r3
        mr      %r4, %r3
        mr      %r3, %r27
        lfs     %f1, POOL_R2+16(%r2)
        lfs     %f2, POOL_R2+20(%r2)
        bl      TUL_SisLib_803A7548
        lwz     %r0, 48(%r1)
        stw     %r0, \slot(%r1)
        mr      %r3, %r27
        mr      %r4, %r28
        addi    %r5, %r1, \slot
        bl      TUL_SisLib_803A74F0
        .endm

# A placeholder line.
        .macro  placeholder_line slot, y
        la      %r4, FMT_STRING
        addi    %r5, %r4, PLACEHOLDER - FMT_STRING
        column_line \slot, \y
        .endm

# A value line: the value function's result, clamped above at 999.
        .macro  value_line fn, slot, y
        mr      %r3, %r31
        bl      \fn
        mr      %r5, %r3
        cmpwi   %r5, 999
        blt     1f
        li      %r5, 999
1:      la      %r4, FMT_INT
        column_line \slot, \y
        .endm

# r31 = slot, r30 = the slot's player entry, r28 = line index (first the
# anchor positions), r27 = text; f31 = -a, f30 = -a - b.
        .section .t_column, "ax"
fn_80175240:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        lis     %r4, MATCH_END@ha
        lwz     %r4, MATCH_END@l(%r4)
        lbz     %r0, 5(%r4)
        cmplwi  %r0, 3
        beq     .Ls_out
        stfd    %f31, 80(%r1)
        stfd    %f30, 72(%r1)
        stmw    %r27, 52(%r1)
        mr      %r31, %r3
        mulli   %r0, %r3, 168
        add     %r30, %r4, %r0
        la      %r28, SLOT_POS
        lfs     %f5, 0x34(%r28)
        lfs     %f0, 0x04(%r28)
        fsubs   %f0, %f5, %f0
        lfs     %f2, POOL_R2+4(%r2)
        fmuls   %f3, %f2, %f0
        lfs     %f1, 0x40(%r28)
        fsubs   %f0, %f1, %f5
        lfs     %f2, POOL_R2+8(%r2)
        fmuls   %f4, %f2, %f0
        fneg    %f31, %f3
        fsubs   %f30, %f31, %f4
        bl      fn_8017507C
        stw     %r3, 8(%r1)
        stw     %r3, 48(%r1)
        li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A6754
        mr      %r27, %r3
        mulli   %r0, %r31, 216
        la      %r4, STAT_TEXT
        stwx    %r27, %r4, %r0
        mulli   %r0, %r31, 12
        add     %r5, %r28, %r0
        lfs     %f0, 0(%r5)
        stfs    %f0, 0(%r27)
        lfs     %f0, 4(%r5)
        fneg    %f0, %f0
        lfs     %f1, POOL_R2+12(%r2)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 4(%r27)
        lfs     %f0, 8(%r5)
        stfs    %f0, 8(%r27)
        li      %r0, 1
        stb     %r0, 0x4A(%r27)
        stb     %r0, 0x49(%r27)
        lbz     %r0, 0x58(%r30)
        cmplwi  %r0, 3
        bne     .Ls_values
        li      %r0, 160
        stb     %r0, 48(%r1)
        stb     %r0, 49(%r1)
        stb     %r0, 50(%r1)
        placeholder_line 32, none
        placeholder_line 28, %f31
        placeholder_line 24, %f30
        b       .Ls_done
.Ls_values:
        value_line fn_8017AE0C, 44, none
        value_line fn_8017B010, 40, %f31
        value_line fn_8017B21C, 36, %f30
.Ls_done:
        lmw     %r27, 52(%r1)
        lfd     %f30, 72(%r1)
        lfd     %f31, 80(%r1)
.Ls_out:
        lwz     %r0, 92(%r1)
        mtlr    %r0
        addi    %r1, %r1, 88
        blr

# r31 = slot, r30 = anchor, r29 = pool, r28 = match result, r27 = text,
# r26 = line index.
        .section .t_score, "ax"
fn_80175A94:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stmw    %r26, 64(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        la      %r29, POOL
        lis     %r3, MATCH_END@ha
        lwz     %r28, MATCH_END@l(%r3)
        lbz     %r0, 5(%r28)
        cmplwi  %r0, 3
        bne     1f
        mulli   %r0, %r31, 216
        la      %r3, SCORE_JOINT
        lwzx    %r3, %r3, %r0
        li      %r4, 0
        addi    %r5, %r1, 36
        bl      lb_8000B1CC
1:      li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A6754
        mr      %r27, %r3
        mulli   %r0, %r31, 216
        la      %r4, SCORE_TEXT
        stwx    %r27, %r4, %r0
        lbz     %r0, 5(%r28)
        cmplwi  %r0, 3
        bne     2f
        lfs     %f0, 24(%r29)
        lfs     %f1, 36(%r1)
        fadds   %f0, %f0, %f1
        b       3f
2:      mulli   %r0, %r31, 12
        la      %r4, SLOT_POS
        lfsx    %f0, %r4, %r0
3:      stfs    %f0, 0(%r27)
        lfs     %f0, 4(%r30)
        fneg    %f0, %f0
        stfs    %f0, 4(%r27)
        lfs     %f0, 8(%r30)
        stfs    %f0, 8(%r27)
        li      %r0, 1
        stb     %r0, 0x4A(%r27)
        stb     %r0, 0x49(%r27)
        lbz     %r0, 5(%r28)
        cmplwi  %r0, 2
        beq     .La_inline
        mr      %r3, %r31
        cmplwi  %r0, 1
        bne     4f
        bl      fn_80175880
        b       .La_out
4:      cmplwi  %r0, 3
        bne     5f
        bl      fn_801756E0
        b       .La_out
5:      bl      fn_8017556C
        b       .La_out
.La_inline:
        mr      %r3, %r31
        bl      fn_8017507C
        stw     %r3, 8(%r1)
        lwz     %r0, 8(%r1)
        stw     %r0, 20(%r1)
        mulli   %r0, %r31, 168
        add     %r4, %r28, %r0
        lbz     %r0, 0x58(%r4)
        cmplwi  %r0, 3
        bne     6f
        li      %r0, 160
        stb     %r0, 20(%r1)
        stb     %r0, 21(%r1)
        stb     %r0, 22(%r1)
        la      %r4, FMT_STRING
        la      %r5, PLACEHOLDER
        b       7f
6:      mr      %r3, %r31
        bl      fn_8017ADA8
        bl      fn_8017AD78
        mr      %r5, %r3
        la      %r4, FMT_INT
7:      mr      %r3, %r27
        lfs     %f1, 0(%r29)
        lfs     %f2, 32(%r29)
        creqv   6, 6, 6
        bl      TUL_SisLib_803A6B98
        mr      %r26, %r3
        mr      %r3, %r27
        mr      %r4, %r26
        lfs     %f1, 28(%r29)
        lfs     %f2, 20(%r29)
        bl      TUL_SisLib_803A7548
        lwz     %r0, 20(%r1)
        stw     %r0, 24(%r1)
        mr      %r3, %r27
        mr      %r4, %r26
        addi    %r5, %r1, 24
        bl      TUL_SisLib_803A74F0
.La_out:
        lmw     %r26, 64(%r1)
        lwz     %r0, 92(%r1)
        mtlr    %r0
        addi    %r1, %r1, 88
        blr

# r31 = slot index.
        .section .t_anchors, "ax"
fn_80175C5C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r30, 40(%r1)
        lis     %r3, TEXT_ANCHOR@ha
        lwz     %r3, TEXT_ANCHOR@l(%r3)
        li      %r4, 0
        addi    %r5, %r1, 12
        bl      lb_8000B1CC
        li      %r31, 0
1:      la      %r3, SLOT_JOINTS
        slwi    %r0, %r31, 2
        lwzx    %r3, %r3, %r0
        li      %r4, 0
        mulli   %r0, %r31, 12
        la      %r5, SLOT_POS
        add     %r5, %r5, %r0
        bl      lb_8000B1CC
        addi    %r31, %r31, 1
        cmpwi   %r31, 6
        blt     1b
        lis     %r3, (SLOT_POS + 4)@ha
        lfs     %f0, (SLOT_POS + 4)@l(%r3)
        lfs     %f1, 16(%r1)
        fsubs   %f0, %f0, %f1
        lis     %r3, STAT_TOP@ha
        stfs    %f0, STAT_TOP@l(%r3)
        li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A6754
        li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A6754
        li      %r31, 0
2:      mr      %r3, %r31
        addi    %r4, %r1, 12
        bl      fn_80175A94
        mr      %r3, %r31
        bl      fn_80175240
        addi    %r31, %r31, 1
        cmpwi   %r31, 4
        blt     2b
        lmw     %r30, 40(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

# r31 = match result, r30 = player index, r29 = player entry, r28 =
# positions, r27 = place then joint, r26 = GObj, r25 = model set.
        .section .t_badges, "ax"
fn_80176D3C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stmw    %r25, 60(%r1)
        mr      %r28, %r3
        lis     %r3, MATCH_END@ha
        lwz     %r31, MATCH_END@l(%r3)
        lis     %r3, SCREEN_MODELS@ha
        lwz     %r3, SCREEN_MODELS@l(%r3)
        lwz     %r3, 0(%r3)
        lwz     %r0, 12(%r3)
        stw     %r0, 20(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, 24(%r1)
        lwz     %r0, 4(%r3)
        stw     %r0, 28(%r1)
        li      %r30, 0
        mr      %r29, %r31
.Lb_slot:
        lbz     %r0, 0x58(%r29)
        cmplwi  %r0, 3
        beq     .Lb_next
        lbz     %r0, 6(%r31)
        cmplwi  %r0, 0
        beq     1f
        lbz     %r0, 0x5F(%r29)
        mulli   %r0, %r0, 12
        add     %r3, %r31, %r0
        lbz     %r27, 0x24(%r3)
        b       2f
1:      lbz     %r27, 0x5D(%r29)
2:      lbz     %r0, 4(%r31)
        cmplwi  %r0, 7
        bne     3f
        li      %r27, 1
        b       4f
3:      cmplwi  %r27, 0
        beq     .Lb_next
        cmplwi  %r27, 3
        ble     4f
        li      %r27, 3
4:      li      %r3, 14
        li      %r4, 15
        li      %r5, 0
        bl      GObj_Create
        mr      %r26, %r3
        slwi    %r0, %r27, 2
        addi    %r3, %r1, 16
        lwzx    %r25, %r3, %r0
        lwz     %r3, 0(%r25)
        bl      TUL_JObjLoadJoint
        mr      %r27, %r3
        mr      %r3, %r26
        lis     %r4, 0x804D7849@ha
        lbz     %r4, 0x804D7849@l(%r4)
        mr      %r5, %r27
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r26
        lis     %r4, 0x80391070@h
        ori     %r4, %r4, 0x80391070@l
        li      %r5, 11
        li      %r6, 0
        bl      GObj_SetupGXLink
        cmplwi  %r27, 0
        bne     5f
        la      %r3, 0x804D3FB4
        li      %r4, 916
        la      %r5, 0x804D3FBC
        bl      __assert
5:      mulli   %r0, %r30, 12
        add     %r3, %r28, %r0
        cmplwi  %r3, 0
        bne     6f
        la      %r3, 0x804D3FB4
        li      %r4, 917
        la      %r5, 0x803D69F8
        bl      __assert
        mulli   %r0, %r30, 12
        add     %r3, %r28, %r0
6:      lwz     %r4, 0(%r3)
        lwz     %r5, 4(%r3)
        lwz     %r0, 8(%r3)
        stw     %r4, 0x38(%r27)
        stw     %r5, 0x3C(%r27)
        stw     %r0, 0x40(%r27)
        cmplwi  %r27, 0
        beq     8f
        lwz     %r0, 0x14(%r27)
        andis.  %r3, %r0, 0x0200
        bne     8f
        andis.  %r3, %r0, 0x0080
        bne     7f
        andis.  %r3, %r0, 0x4000
        bne     8f
7:      mr      %r3, %r27
        bl      TUL_JObjSetMtxDirtySub
8:      mr      %r3, %r27
        mr      %r4, %r25
        li      %r5, 0
        bl      gm_8016895C
        mr      %r3, %r27
        lis     %r4, POOL@ha
        lfs     %f1, POOL@l(%r4)
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r27
        bl      TUL_JObjAnimAll
        mr      %r3, %r26
        lis     %r4, 0x80176D18@h
        ori     %r4, %r4, 0x80176D18@l
        li      %r5, 1
        bl      TUL_GObj_SetupProc
        mr      %r3, %r30
        mr      %r4, %r26
        bl      fn_80179F6C
.Lb_next:
        addi    %r30, %r30, 1
        addi    %r29, %r29, 168
        cmpwi   %r30, 4
        blt     .Lb_slot
        lmw     %r25, 60(%r1)
        lwz     %r0, 92(%r1)
        mtlr    %r0
        addi    %r1, %r1, 88
        blr
