# The glyph-variant pop-up's text (r3 = pop-up record, r4 = count, r5 = set,
# r6 = key, low bytes) at its guest address: a text at cell joint 4's world
# position, then one sub-text per variant from the table the key, the set
# and the row choose, a column pitch right and a row pitch down per cell,
# each divided by the text's scale read back; the selected cell coloured.
# r31 = record, r30 = count, r29 = set, r28 = key, r27 = text, r26 = i,
# r25 = 0x43300000; f31 = dx, f30 = dy.

        .set    R13, 0x804DB6A0
        .set    R2, 0x804DF9E0
        .set    CANVAS, 0x804D6BB4
        .set    COLOUR, 0x804D4F6C
        .set    SELECTED, 0x804D4F70
        .set    OTHER, 0x804D4F74
        .set    CONFIRM, 0x804A04F4
        .set    FILE, 0x804D4F84
        .set    EXPRESSION, 0x804D4F8C
        .set    BIAS, 0x804DBF58
        .set    SCALE_X, 0x804DFF04
        .set    SCALE_Y, 0x804DFF08
        .set    GLYPHS, 0x803EDCE4
        .set    OFFSET, 0x803EE324

        .macro  joint_assert reg, line
        cmplwi  \reg, 0
        bne     1f
        addi    %r3, %r13, FILE - R13
        li      %r4, \line
        addi    %r5, %r13, EXPRESSION - R13
        bl      __assert
1:
        .endm

# f0 = (float) r0 through the frame's conversion slot.
        .macro  to_float
        xoris   %r0, %r0, 0x8000
        stw     %r0, 92(%r1)
        stw     %r25, 88(%r1)
        lfd     %f0, 88(%r1)
        lfd     %f2, BIAS - R2(%r2)
        fsubs   %f0, %f0, %f2
        .endm

        .text
        .globl  mnNameNew_8023D130
mnNameNew_8023D130:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -160(%r1)
        stfd    %f31, 152(%r1)
        stfd    %f30, 144(%r1)
        stmw    %r24, 112(%r1)
        mr      %r31, %r3
        clrlwi  %r30, %r4, 24
        clrlwi  %r29, %r5, 24
        clrlwi  %r28, %r6, 24
        lis     %r25, 0x4330
        li      %r3, 0
        lbz     %r4, CANVAS - R13(%r13)
        bl      TUL_SisLib_803A6754
        mr      %r27, %r3
        lwz     %r3, 0x14(%r31)
        lis     %r4, OFFSET@ha
        addi    %r4, %r4, OFFSET@l
        addi    %r5, %r1, 52
        bl      lb_8000B1CC
        lfs     %f0, 52(%r1)
        stfs    %f0, 0(%r27)
        lfs     %f0, 56(%r1)
        fneg    %f0, %f0
        stfs    %f0, 4(%r27)
        lfs     %f0, 60(%r1)
        stfs    %f0, 8(%r27)
        lfs     %f0, SCALE_X - R2(%r2)
        stfs    %f0, 0x24(%r27)
        lfs     %f0, SCALE_Y - R2(%r2)
        stfs    %f0, 0x28(%r27)
        lwz     %r0, COLOUR - R13(%r13)
        stw     %r0, 0x30(%r27)
        lwz     %r24, 0x14(%r31)
        joint_assert %r24, 993
        lfs     %f31, 0x38(%r24)
        lwz     %r24, 0x18(%r31)
        joint_assert %r24, 993
        lfs     %f0, 0x38(%r24)
        fsubs   %f31, %f0, %f31
        lwz     %r24, 0x14(%r31)
        joint_assert %r24, 1006
        lfs     %f30, 0x3C(%r24)
        lwz     %r24, 0x1C(%r31)
        joint_assert %r24, 1006
        lfs     %f0, 0x3C(%r24)
        fsubs   %f30, %f0, %f30
        li      %r26, 0
        b       9f
# Table: r24 = the first table (0) or the second (0x320).
2:      clrlwi  %r0, %r26, 31
        rlwinm  %r3, %r28, 0, 0, 30
        cmplwi  %r3, 48
        beq     3f
        cmplwi  %r29, 0
        beq     3f
        cmplwi  %r29, 1
        bne     5f
        xori    %r0, %r0, 1
3:      li      %r24, 0
        cmplwi  %r0, 0
        beq     6f
5:      li      %r24, 0x320
6:      lis     %r3, GLYPHS@ha
        addi    %r3, %r3, GLYPHS@l
        add     %r3, %r3, %r24
        slwi    %r0, %r28, 4
        add     %r3, %r3, %r0
        srwi    %r0, %r26, 1
        slwi    %r0, %r0, 2
        lwzx    %r24, %r3, %r0
# ox = (i >> 1) dx; x = ox / scale x; y = ((i & 1) (-dy)) / scale y
        srwi    %r0, %r26, 1
        to_float
        fmuls   %f4, %f0, %f31
        lfs     %f3, 0x24(%r27)
        fdivs   %f1, %f4, %f3
        clrlwi  %r0, %r26, 31
        fmr     %f5, %f1
        to_float
        fneg    %f2, %f30
        fmuls   %f0, %f0, %f2
        lfs     %f2, 0x28(%r27)
        fdivs   %f2, %f0, %f2
        fmr     %f1, %f5
        mr      %r3, %r27
        mr      %r4, %r24
        creqv   6, 6, 6
        bl      TUL_SisLib_803A6B98
        lis     %r3, CONFIRM@ha
        lbz     %r0, CONFIRM@l(%r3)
        cmplw   %r26, %r0
        bne     7f
        lwz     %r0, SELECTED - R13(%r13)
        b       8f
7:      lwz     %r0, OTHER - R13(%r13)
8:      stw     %r0, 20(%r1)
        mr      %r3, %r27
        mr      %r4, %r26
        addi    %r5, %r1, 20
        bl      TUL_SisLib_803A74F0
        addi    %r26, %r26, 1
9:      cmplw   %r26, %r30
        blt     2b
        stw     %r27, 0x20(%r31)
        mr      %r3, %r27
        lfd     %f31, 152(%r1)
        lfd     %f30, 144(%r1)
        lmw     %r24, 112(%r1)
        lwz     %r0, 164(%r1)
        addi    %r1, %r1, 160
        mtlr    %r0
        blr
