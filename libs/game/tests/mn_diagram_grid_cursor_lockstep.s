# The records grid cursor's per-frame process, written from its steps at its
# guest address: the free when the grid goes, then the cursor's three
# descendant joints placed from the cell, X in single and Y in double
# precision, each store followed by the joint's dirty marking.
        .text
        .set    MENU, 0x804A04F0
        .set    SCREEN_GOBJ, 0x804D6C10
        .set    TEXTS, 0x804D4FA8
        .set    BIAS, 0x804DBF98
        .set    ROW_OFFSET, 0x804DBFB8
        .set    ROW_BASE, 0x804DBFC0

        # __assert (file, line, expression) when the joint register is 0.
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
        # The dirty marking: nothing when 0x02000000 is set; else, for a
        # joint, the call unless 0x00800000 is clear and 0x40 set.
        .macro  mark_dirty reg
        lwz     %r0, 0x14(\reg)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     2f
        cmpwi   \reg, 0
        beq     2f
        lwz     %r0, 0x14(\reg)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     1f
        rlwinm. %r0, %r0, 0, 25, 25
        bne     2f
1:      mr      %r3, \reg
        bl      TUL_JObjSetMtxDirtySub
2:
        .endm
        # The descendant joint `index` of the cursor's root into r1 + 48.
        .macro  descendant index
        mr      %r3, %r29
        addi    %r4, %r1, 48
        li      %r5, \index
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        .endm
        # The integer in r0 as a double in f1, less the bias in f0.
        .macro  convert
        xoris   %r0, %r0, 0x8000
        stw     %r0, 60(%r1)
        lis     %r0, 0x4330
        stw     %r0, 56(%r1)
        lfd     %f1, 56(%r1)
        lis     %r3, BIAS@ha
        lfd     %f0, BIAS@l(%r3)
        .endm

        .globl  mnDiagram_CursorProc
mnDiagram_CursorProc:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stfd    %f31, 96(%r1)
        stfd    %f30, 88(%r1)
        stmw    %r26, 64(%r1)
        mr      %r31, %r3
        lis     %r4, MENU@ha
        addi    %r4, %r4, MENU@l
        lbz     %r0, 0(%r4)
        cmplwi  %r0, 30
        bne     .Lfree
        lbz     %r0, 16(%r4)
        cmplwi  %r0, 0
        beq     .Lplace
.Lfree:
        mr      %r3, %r31
        bl      TUL_GObjFree
        b       .Lout
.Lplace:
        lis     %r3, SCREEN_GOBJ@ha
        lwz     %r3, SCREEN_GOBJ@l(%r3)
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r31)
        descendant 3
        # X: the column's offset from the middle column times the width.
        lis     %r4, MENU@ha
        lbz     %r28, (MENU+2)@l(%r4)
        lwz     %r27, 0x24(%r30)
        check_joint %r27, 993
        lwz     %r26, 0x28(%r30)
        check_joint %r26, 993
        lfs     %f1, 0x38(%r26)
        lfs     %f0, 0x38(%r27)
        fsubs   %f31, %f1, %f0
        lwz     %r27, 48(%r1)
        check_joint %r27, 932
        addi    %r0, %r28, -3
        convert
        fsubs   %f1, %f1, %f0
        fmuls   %f31, %f31, %f1
        stfs    %f31, 0x38(%r27)
        mark_dirty %r27
        descendant 4
        # Y: the row less K1, times the height, less K2, all in double.
        lis     %r4, MENU@ha
        lbz     %r28, (MENU+3)@l(%r4)
        lwz     %r27, 0x2C(%r30)
        check_joint %r27, 1006
        lwz     %r26, 0x30(%r30)
        check_joint %r26, 1006
        lfs     %f1, 0x3C(%r26)
        lfs     %f0, 0x3C(%r27)
        fsubs   %f30, %f1, %f0
        lwz     %r27, 48(%r1)
        check_joint %r27, 947
        mr      %r0, %r28
        convert
        fsub    %f1, %f1, %f0
        lis     %r3, ROW_OFFSET@ha
        lfd     %f0, ROW_OFFSET@l(%r3)
        fsub    %f1, %f1, %f0
        lis     %r3, ROW_BASE@ha
        lfd     %f0, ROW_BASE@l(%r3)
        fmsub   %f30, %f30, %f1, %f0
        stfs    %f30, 0x3C(%r27)
        mark_dirty %r27
        descendant 2
        lwz     %r27, 48(%r1)
        check_joint %r27, 932
        stfs    %f31, 0x38(%r27)
        mark_dirty %r27
        lwz     %r27, 48(%r1)
        check_joint %r27, 947
        stfs    %f30, 0x3C(%r27)
        mark_dirty %r27
.Lout:
        lmw     %r26, 64(%r1)
        lwz     %r0, 108(%r1)
        lfd     %f31, 96(%r1)
        lfd     %f30, 88(%r1)
        mtlr    %r0
        addi    %r1, %r1, 104
        blr
