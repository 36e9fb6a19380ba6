# The typed name's text (no arguments) at its guest address: the old text
# destroyed, a new one made at the name joint's world position, one sub-text
# per character up to the first empty slot, each a character pitch further
# right divided by the text's scale, in the name colour; the text stored
# last. r31 = record, r30 = joints[14] then i, r29 = text, r28 = slot,
# r27 = 0x43300000, f31 = pitch.

        .set    R13, 0x804DB6A0
        .set    R2, 0x804DF9E0
        .set    SCREEN_GOBJ, 0x804D6C08
        .set    NULL_CHAR, 0x804D4E4C
        .set    CANVAS, 0x804D6BB5
        .set    COLOUR, 0x804D4F6C
        .set    CHAR_COLOUR, 0x804D4F78
        .set    FILE, 0x804D4F84
        .set    EXPRESSION, 0x804D4F8C
        .set    BIAS, 0x804DBF58
        .set    ZERO, 0x804DFF00
        .set    SCALE_X, 0x804DFF04
        .set    SCALE_Y, 0x804DFF08
        .set    TEXT, 0x804A0740
        .set    ORIGIN, 0x803EE330

        .macro  x_assert reg
        cmplwi  \reg, 0
        bne     1f
        addi    %r3, %r13, FILE - R13
        li      %r4, 993
        addi    %r5, %r13, EXPRESSION - R13
        bl      __assert
1:
        .endm

        .text
        .globl  mnNameNew_8023CE4C
mnNameNew_8023CE4C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stfd    %f31, 88(%r1)
        stmw    %r27, 68(%r1)
        lwz     %r3, SCREEN_GOBJ - R13(%r13)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x3C(%r31)
        x_assert %r30
        lfs     %f31, 0x38(%r30)
        lwz     %r29, 0x40(%r31)
        x_assert %r29
        lfs     %f0, 0x38(%r29)
        fsubs   %f31, %f0, %f31
        lwz     %r3, 0x64(%r31)
        cmplwi  %r3, 0
        beq     2f
        bl      TUL_SisLib_803A5CC4
2:      li      %r3, 0
        lbz     %r4, CANVAS - R13(%r13)
        bl      TUL_SisLib_803A6754
        mr      %r29, %r3
        mr      %r3, %r30
        lis     %r4, ORIGIN@ha
        addi    %r4, %r4, ORIGIN@l
        addi    %r5, %r1, 36
        bl      lb_8000B1CC
        addi    %r0, %r1, 32
        stw     %r0, 8(%r1)
        lfs     %f0, 36(%r1)
        stfs    %f0, 0(%r29)
        lfs     %f0, 40(%r1)
        fneg    %f0, %f0
        stfs    %f0, 4(%r29)
        lfs     %f0, 44(%r1)
        stfs    %f0, 8(%r29)
        lfs     %f0, SCALE_X - R2(%r2)
        stfs    %f0, 0x24(%r29)
        lfs     %f0, SCALE_Y - R2(%r2)
        stfs    %f0, 0x28(%r29)
        lwz     %r0, COLOUR - R13(%r13)
        stw     %r0, 0x30(%r29)
        li      %r30, 0
        lis     %r28, TEXT@ha
        addi    %r28, %r28, TEXT@l
        lis     %r27, 0x4330
3:      lbz     %r0, NULL_CHAR - R13(%r13)
        lbz     %r3, 0(%r28)
        cmplw   %r3, %r0
        beq     4f
        xoris   %r0, %r30, 0x8000
        stw     %r0, 52(%r1)
        stw     %r27, 48(%r1)
        lfd     %f0, 48(%r1)
        lfd     %f2, BIAS - R2(%r2)
        fsubs   %f0, %f0, %f2
        fmuls   %f0, %f31, %f0
        lfs     %f1, 0x24(%r29)
        fdivs   %f1, %f0, %f1
        lfs     %f2, ZERO - R2(%r2)
        mr      %r3, %r29
        mr      %r4, %r28
        crclr   6
        bl      TUL_SisLib_803A6B98
        lwz     %r0, CHAR_COLOUR - R13(%r13)
        stw     %r0, 32(%r1)
        mr      %r3, %r29
        mr      %r4, %r30
        lwz     %r5, 8(%r1)
        bl      TUL_SisLib_803A74F0
        addi    %r30, %r30, 1
        addi    %r28, %r28, 3
        cmplwi  %r30, 4
        blt     3b
4:      stw     %r29, 0x64(%r31)
        lfd     %f31, 88(%r1)
        lmw     %r27, 68(%r1)
        lwz     %r0, 100(%r1)
        addi    %r1, %r1, 96
        mtlr    %r0
        blr
