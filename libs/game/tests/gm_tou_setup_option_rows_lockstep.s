# The setup screen's option-row builder, written from its steps at its guest
# address: the confirm-row element, then per row the integer converted to
# single through the frame's slot, y = top - pitch x row in one negated
# multiply-subtract, and three elements tagged with the row, each joint's y
# set by the joint header's inline setter (null checks, dirty marking).
        .text
        .set    SCENE, 0x804D664C
        .set    START, 0x804DA6E8
        .set    TOP, 0x804DA764
        .set    PITCH, 0x804DA768
        .set    BIAS, 0x804DA710
        .set    TEXTS, 0x80680000
        .set    FRAME_UPDATER, 0x80191240
        .set    ROW_UPDATER, 0x801913BC
        .set    CURSOR_UPDATER, 0x80191678
        .set    CONFIRM_UPDATER, 0x8019175C

        .macro  check_joint reg, line
        cmpwi   \reg, 0
        bne     1f
        lis     %r3, TEXTS@ha
        addi    %r3, %r3, TEXTS@l
        li      %r4, \line
        addi    %r5, %r3, 8
        bl      __assert
1:
        .endm
        # Unless the joint keeps its matrix: the null check, then the marking
        # unless the matrix is already dirty (0x40 set, 0x00800000 clear).
        .macro  mark_dirty reg
        lwz     %r0, 0x14(\reg)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     2f
        check_joint \reg, 564
        lwz     %r0, 0x14(\reg)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     3f
        rlwinm. %r0, %r0, 0, 25, 25
        bne     2f
3:      mr      %r3, \reg
        bl      TUL_JObjSetMtxDirtySub
2:
        .endm
        # An element of model `model` of the option screen with `updater`.
        .macro  element model, updater
        lis     %r4, SCENE@ha
        lwz     %r4, SCENE@l(%r4)
        lwz     %r4, 0(%r4)
        lwz     %r4, (\model * 4)(%r4)
        li      %r5, 0
        li      %r6, 26
        li      %r7, 2
        li      %r8, 1
        lis     %r9, \updater@ha
        addi    %r9, %r9, \updater@l
        lis     %r3, START@ha
        lfs     %f1, START@l(%r3)
        li      %r3, 1
        bl      fn_8019035C
        .endm
        # The row's element: tagged with the row, its joint at y (f31).
        .macro  row_element model, updater
        element \model, \updater
        mr      %r26, %r3
        mr      %r4, %r27
        bl      fn_8018FBD8
        lwz     %r29, 0x28(%r26)
        check_joint %r29, 947
        stfs    %f31, 0x3C(%r29)
        mark_dirty %r29
        .endm

        .globl  fn_80192BB0
fn_80192BB0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stfd    %f31, 0x40(%r1)
        stfd    %f30, 0x38(%r1)
        stfd    %f29, 0x30(%r1)
        stfd    %f28, 0x28(%r1)
        stmw    %r26, 0x10(%r1)
        element 2, CONFIRM_UPDATER
        li      %r27, 0
.Lrow:
        xoris   %r0, %r27, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f1, 8(%r1)
        lis     %r3, BIAS@ha
        lfd     %f0, BIAS@l(%r3)
        fsubs   %f1, %f1, %f0
        lis     %r3, PITCH@ha
        lfs     %f2, PITCH@l(%r3)
        lis     %r3, TOP@ha
        lfs     %f3, TOP@l(%r3)
        fnmsubs %f31, %f2, %f1, %f3
        row_element 3, FRAME_UPDATER
        row_element 0, ROW_UPDATER
        row_element 1, CURSOR_UPDATER
        addi    %r27, %r27, 1
        cmpwi   %r27, 6
        blt     .Lrow
        lmw     %r26, 0x10(%r1)
        lfd     %f31, 0x40(%r1)
        lfd     %f30, 0x38(%r1)
        lfd     %f29, 0x30(%r1)
        lfd     %f28, 0x28(%r1)
        lwz     %r0, 76(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr
