# The key labels (r3 = record, r4 = character set, low byte) at their guest
# address, for sets 0 to 2: the set stored and its label table taken, the old
# text destroyed, a new one stored at once and placed at key 45's world
# position, the column step from keys 45 and 40, the row step from keys 45
# and 46, then one label per key at ((9 - column) column step) / scale x and
# (row row step) / scale y, the label under the cursor in its own colour.
# r31 = record, r30 = label table, r29 = text, r28 = key 45, r27 = key 40
# then key 46, r26 = i, r25 = label pointer; f31 = column step, f30 = row
# step.

        .set    R13, 0x804DB6A0
        .set    R2, 0x804DF9E0
        .set    CANVAS, 0x804D6BB5
        .set    NORMAL, 0x804DBF44
        .set    CURSOR_COLOUR, 0x804DBF48
        .set    SCALE_X, 0x804DBF4C
        .set    SCALE_Y, 0x804DBF50
        .set    BIAS, 0x804DBF58
        .set    TEXT_COLOUR, 0x804D4F6C
        .set    FILE, 0x804D4F84
        .set    EXPRESSION, 0x804D4F8C
        .set    CURSOR, 0x804A04F2
        .set    KEY_MAP, 0x803EDA7C
        .set    ORIGIN, 0x803EE324

        .macro  joint_assert reg, line
        cmplwi  \reg, 0
        bne     1f
        addi    %r3, %r13, FILE - R13
        li      %r4, \line
        addi    %r5, %r13, EXPRESSION - R13
        bl      __assert
1:
        .endm

# \reg = child \index of joints[16], 0 when there is none.
        .macro  key_joint reg, index
        lwz     \reg, 0x44(%r31)
        cmplwi  \reg, 0
        beq     3f
        lwz     \reg, 0x10(\reg)
        li      %r0, \index
        mtctr   %r0
2:      cmplwi  \reg, 0
        beq     3f
        lwz     \reg, 0x08(\reg)
        bdnz    2b
3:
        .endm

        .text
        .globl  mnNameNew_KeySetup
mnNameNew_KeySetup:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -168(%r1)
        stfd    %f31, 160(%r1)
        stfd    %f30, 152(%r1)
        stfd    %f29, 144(%r1)
        stmw    %r25, 116(%r1)
        mr      %r31, %r3
        lwz     %r0, NORMAL - R2(%r2)
        stw     %r0, 76(%r1)
        lwz     %r0, CURSOR_COLOUR - R2(%r2)
        stw     %r0, 72(%r1)
        clrlwi  %r4, %r4, 24
        stb     %r4, 0x50(%r31)
        mulli   %r0, %r4, 0xC8
        lis     %r30, (KEY_MAP + 0x10)@ha
        addi    %r30, %r30, (KEY_MAP + 0x10)@l
        add     %r30, %r30, %r0
        lwz     %r3, 0x60(%r31)
        cmplwi  %r3, 0
        beq     4f
        bl      TUL_SisLib_803A5CC4
4:      li      %r3, 0
        lbz     %r4, CANVAS - R13(%r13)
        bl      TUL_SisLib_803A6754
        stw     %r3, 0x60(%r31)
        mr      %r29, %r3
        key_joint %r28, 45
        mr      %r3, %r28
        lis     %r4, ORIGIN@ha
        addi    %r4, %r4, ORIGIN@l
        addi    %r5, %r1, 80
        bl      lb_8000B1CC
        lfs     %f0, 80(%r1)
        stfs    %f0, 0(%r29)
        lfs     %f0, 84(%r1)
        fneg    %f0, %f0
        stfs    %f0, 4(%r29)
        lfs     %f0, 88(%r1)
        stfs    %f0, 8(%r29)
        lfs     %f0, SCALE_X - R2(%r2)
        stfs    %f0, 0x24(%r29)
        lfs     %f0, SCALE_Y - R2(%r2)
        stfs    %f0, 0x28(%r29)
        lwz     %r0, TEXT_COLOUR - R13(%r13)
        stw     %r0, 0x30(%r29)
        key_joint %r27, 40
        joint_assert %r28, 993
        lfs     %f29, 0x38(%r28)
        joint_assert %r27, 993
        lfs     %f0, 0x38(%r27)
        fsubs   %f31, %f0, %f29
        key_joint %r27, 46
        joint_assert %r28, 1006
        lfs     %f29, 0x3C(%r28)
        joint_assert %r27, 1006
        lfs     %f0, 0x3C(%r27)
        fsubs   %f0, %f0, %f29
        fneg    %f30, %f0
        li      %r26, 0
        mr      %r25, %r30
5:      li      %r0, 5
        divw    %r3, %r26, %r0
        mulli   %r0, %r3, 5
        subf    %r4, %r0, %r26
        subfic  %r3, %r3, 9
        xoris   %r3, %r3, 0x8000
        stw     %r3, 108(%r1)
        xoris   %r4, %r4, 0x8000
        stw     %r4, 100(%r1)
        lis     %r0, 0x4330
        stw     %r0, 104(%r1)
        stw     %r0, 96(%r1)
        lfd     %f0, 104(%r1)
        lfd     %f2, BIAS - R2(%r2)
        fsubs   %f3, %f0, %f2
        lfd     %f0, 96(%r1)
        fsubs   %f4, %f0, %f2
        lfs     %f5, 0x24(%r29)
        lfs     %f6, 0x28(%r29)
        fmuls   %f0, %f3, %f31
        fdivs   %f1, %f0, %f5
        fmuls   %f0, %f4, %f30
        fdivs   %f2, %f0, %f6
        mr      %r3, %r29
        lwz     %r4, 0(%r25)
        creqv   6, 6, 6
        bl      TUL_SisLib_803A6B98
        lis     %r3, CURSOR@ha
        lhz     %r0, CURSOR@l(%r3)
        cmpw    %r26, %r0
        bne     6f
        lwz     %r0, 72(%r1)
        b       7f
6:      lwz     %r0, 76(%r1)
7:      stw     %r0, 68(%r1)
        mr      %r3, %r29
        mr      %r4, %r26
        addi    %r5, %r1, 68
        bl      TUL_SisLib_803A74F0
        addi    %r26, %r26, 1
        addi    %r25, %r25, 4
        cmpwi   %r26, 50
        blt     5b
        mr      %r3, %r29
        lfd     %f31, 160(%r1)
        lfd     %f30, 152(%r1)
        lfd     %f29, 144(%r1)
        lmw     %r25, 116(%r1)
        lwz     %r0, 172(%r1)
        addi    %r1, %r1, 168
        mtlr    %r0
        blr
