# One frame of the glyph-variant pop-up's input (no arguments) at its guest
# address: the frame's mask stored; A closes the pop-up, types the selected
# cell, advances and, after an odd cell off keys 48 and 49, flips the set
# between 0 and 1; B closes it; otherwise the first direction moves the cell
# by signed halves and remainders of the cell count. r31 = record,
# r30 = menu state, r29 = mask, r28 = the remembered cursor.

        .set    R13, 0x804DB6A0
        .set    SCREEN_GOBJ, 0x804D6C08
        .set    PORT, 0x804D6C0C
        .set    NULL_CHAR, 0x804D4E4C
        .set    MENU, 0x804A04F0
        .set    TEXT, 0x804A0740
        .set    GLYPHS, 0x803EDCE4

# \out = \in / 2, signed.
        .macro  half out, in
        srawi   \out, \in, 1
        addze   \out, \out
        .endm

        .text
        .globl  mnNameNew_GlyphVariantInput
mnNameNew_GlyphVariantInput:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r28, 32(%r1)
        lwz     %r3, SCREEN_GOBJ - R13(%r13)
        lwz     %r31, 0x2C(%r3)
        lis     %r30, MENU@ha
        addi    %r30, %r30, MENU@l
        lbz     %r3, PORT - R13(%r13)
        bl      mn_80229624
        mr      %r29, %r3
        stw     %r3, 0x0C(%r30)
        li      %r0, 0
        stw     %r0, 0x08(%r30)
        andi.   %r0, %r29, 0x200
        beq     .Lnot_a
        lwz     %r3, 0x54(%r31)
        bl      TUL_GObjFree
        li      %r0, 0
        stw     %r0, 0x54(%r31)
        lbz     %r0, 0x58(%r31)
        mulli   %r0, %r0, 3
        lis     %r3, TEXT@ha
        addi    %r3, %r3, TEXT@l
        add     %r3, %r3, %r0
        lhz     %r4, 2(%r30)
        clrlwi  %r4, %r4, 24
        lbz     %r5, 4(%r30)
        lbz     %r6, 0x50(%r31)
        bl      AddCharacterToName
        li      %r3, 1
        bl      lbAudioAx_80024030
        lhz     %r28, 2(%r30)
        lbz     %r3, 0x58(%r31)
        cmplwi  %r3, 3
        bge     1f
        addi    %r3, %r3, 1
        stb     %r3, 0x58(%r31)
        b       2f
1:      li      %r0, 57
        sth     %r0, 2(%r30)
2:      bl      mnNameNew_8023CE4C
        cmplwi  %r28, 48
        beq     .Lreturn
        cmplwi  %r28, 49
        beq     .Lreturn
        lbz     %r0, 4(%r30)
        andi.   %r0, %r0, 1
        beq     .Lreturn
        lbz     %r3, 0x50(%r31)
        li      %r4, 1
        cmplwi  %r3, 0
        beq     3f
        li      %r4, 0
3:      stb     %r4, 0x50(%r31)
        mr      %r3, %r31
        bl      mnNameNew_KeySetup
        lwz     %r3, SCREEN_GOBJ - R13(%r13)
        lhz     %r4, 2(%r30)
        clrlwi  %r4, %r4, 24
        bl      mnNameNew_8023B0F8
        mr      %r3, %r31
        lhz     %r4, 2(%r30)
        bl      mnNameNew_8023B314
        b       .Lreturn
.Lnot_a:
        andi.   %r0, %r29, 0x20
        beq     .Lmove
        lwz     %r3, 0x54(%r31)
        bl      TUL_GObjFree
        li      %r0, 0
        stw     %r0, 0x54(%r31)
        bl      mnNameNew_8023CE4C
        b       .Lreturn
.Lmove:
        lbz     %r0, 1(%r31)
        slwi    %r0, %r0, 4
        lis     %r3, GLYPHS@ha
        addi    %r3, %r3, GLYPHS@l
        add     %r3, %r3, %r0
        li      %r5, 0
        lbz     %r6, NULL_CHAR - R13(%r13)
4:      lwz     %r7, 0(%r3)
        lbz     %r7, 0(%r7)
        cmplw   %r7, %r6
        beq     5f
        addi    %r5, %r5, 1
        addi    %r3, %r3, 4
        b       4b
5:      slwi    %r5, %r5, 1
        lbz     %r4, 4(%r30)
        andi.   %r0, %r29, 0x3
        beq     6f
        andi.   %r0, %r4, 1
        beq     7f
        subi    %r3, %r4, 1
        b       .Lstore
7:      addi    %r3, %r4, 1
        b       .Lstore
6:      andi.   %r0, %r29, 0x4
        beq     8f
        half    %r0, %r4
        cmpwi   %r0, 0
        beq     9f
        subi    %r3, %r4, 2
        b       .Lstore
9:      half    %r7, %r5
        slwi    %r7, %r7, 1
        half    %r8, %r4
        slwi    %r8, %r8, 1
        subf    %r8, %r8, %r4
        add     %r3, %r7, %r8
        subi    %r3, %r3, 2
        b       .Lstore
8:      andi.   %r0, %r29, 0x8
        beq     .Lreturn
        half    %r7, %r5
        subi    %r7, %r7, 1
        half    %r0, %r4
        cmpw    %r0, %r7
        bne     10f
        half    %r8, %r4
        slwi    %r8, %r8, 1
        subf    %r3, %r8, %r4
        b       .Lstore
10:     addi    %r3, %r4, 2
.Lstore:
        stb     %r3, 4(%r30)
        clrlwi  %r3, %r3, 24
        cmplw   %r3, %r4
        beq     .Lreturn
        li      %r3, 2
        bl      lbAudioAx_80024030
.Lreturn:
        lmw     %r28, 32(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
