# The keyboard's input (r3 = the GObj whose process runs it, passed on) at its
# guest address: an open pop-up takes the frame; otherwise the frame's mask is
# stored and the first of A, START, L or R, B decides, else the directions.
# The side keys jump through their table to seven handlers, which lie in the
# order cancel, mode 0, mode 1, mode 2, erase, random name, confirm (slots at
# +0x800). r31 = record, r30 = typed text, r29 = mask, r28 = cursor key,
# r27 = menu state, r26 = scratch.

        .set    R13, 0x804DB6A0
        .set    SCREEN_GOBJ, 0x804D6C08
        .set    PORT, 0x804D6C0C
        .set    NULL_CHAR, 0x804D4E4C
        .set    SPACE, 0x804D4CAC
        .set    MENU, 0x804A04F0
        .set    TEXT, 0x804A0740
        .set    GLYPHS, 0x803EDCE4
        .set    HANDLERS, 0x803EE33C

# After a typed character: the next slot, or the confirm key after the fourth.
        .macro  advance
        lbz     %r3, 0x58(%r31)
        cmplwi  %r3, 3
        bge     1f
        addi    %r3, %r3, 1
        stb     %r3, 0x58(%r31)
        b       2f
1:      li      %r0, 57
        sth     %r0, 2(%r27)
2:
        .endm

        .text
        .globl  mnNameNew_MainInput
mnNameNew_MainInput:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stmw    %r26, 64(%r1)
        lwz     %r4, SCREEN_GOBJ - R13(%r13)
        lwz     %r31, 0x2C(%r4)
        lis     %r27, MENU@ha
        addi    %r27, %r27, MENU@l
        lis     %r30, TEXT@ha
        addi    %r30, %r30, TEXT@l
        lhz     %r28, 2(%r27)
        lwz     %r0, 0x54(%r31)
        cmplwi  %r0, 0
        beq     .Lread
        bl      mnNameNew_GlyphVariantInput
        b       .Lreturn
.Lread: lbz     %r3, PORT - R13(%r13)
        bl      mn_80229624
        mr      %r29, %r3
        stw     %r3, 0x0C(%r27)
        li      %r0, 0
        stw     %r0, 0x08(%r27)
        andi.   %r0, %r29, 0x200
        bne     .LA
        andi.   %r0, %r29, 0x100
        bne     .Lstart
        andi.   %r0, %r29, 0xC0
        bne     .Llr
        andi.   %r0, %r29, 0x20
        bne     .Lb
        b       .Ldirections

.LA:    cmplwi  %r28, 50
        blt     .Lgrid
        cmplwi  %r28, 57
        bgt     .Lreturn
        subi    %r0, %r28, 50
        slwi    %r0, %r0, 2
        lis     %r3, HANDLERS@ha
        addi    %r3, %r3, HANDLERS@l
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        bctr
.Lgrid: lbz     %r0, 0x50(%r31)
        cmplwi  %r0, 2
        bne     .Lvariants
        lbz     %r0, 0x58(%r31)
        mulli   %r0, %r0, 3
        add     %r3, %r30, %r0
        mr      %r4, %r28
        li      %r5, 0
        li      %r6, 2
        bl      AddCharacterToName
        li      %r3, 1
        bl      lbAudioAx_80024030
        advance
        bl      mnNameNew_8023CE4C
        b       .Lreturn
.Lvariants:
        slwi    %r0, %r28, 4
        lis     %r26, GLYPHS@ha
        addi    %r26, %r26, GLYPHS@l
        add     %r26, %r26, %r0
        lwz     %r4, 0(%r26)
        lbz     %r0, SPACE - R13(%r13)
        lbz     %r5, 0(%r4)
        cmplw   %r5, %r0
        bne     .Lpopup
        lbz     %r0, SPACE + 1 - R13(%r13)
        lbz     %r5, 1(%r4)
        cmplw   %r5, %r0
        bne     .Lpopup
        lbz     %r0, 0x58(%r31)
        mulli   %r0, %r0, 3
        add     %r3, %r30, %r0
        lbz     %r0, SPACE - R13(%r13)
        stb     %r0, 0(%r3)
        lbz     %r0, SPACE + 1 - R13(%r13)
        stb     %r0, 1(%r3)
        lbz     %r0, NULL_CHAR - R13(%r13)
        stb     %r0, 2(%r3)
        li      %r3, 1
        bl      lbAudioAx_80024030
        advance
        bl      mnNameNew_8023CE4C
        b       .Lreturn
.Lpopup:
        li      %r3, 1
        bl      lbAudioAx_80024030
        li      %r0, 0
        stb     %r0, 4(%r27)
        li      %r5, 0
        lbz     %r6, NULL_CHAR - R13(%r13)
3:      lwz     %r7, 0(%r26)
        lbz     %r7, 0(%r7)
        cmplw   %r7, %r6
        beq     4f
        addi    %r5, %r5, 1
        addi    %r26, %r26, 4
        b       3b
4:      mr      %r3, %r31
        slwi    %r4, %r5, 1
        clrlwi  %r4, %r4, 24
        mr      %r5, %r28
        bl      mnNameNew_GlyphVariantSetup
        stw     %r3, 0x54(%r31)
        b       .Lreturn

.Lcancel:
        li      %r3, 0
        bl      lbAudioAx_80024030
        li      %r3, 0
        bl      mnNameNew_8023B224
        b       .Lreturn
.Lmode0:
        li      %r26, 0
        b       .Lmode
.Lmode1:
        li      %r26, 1
        b       .Lmode
.Lmode2:
        li      %r26, 2
.Lmode: lbz     %r0, 0x50(%r31)
        cmplw   %r0, %r26
        beq     .Lreturn
        li      %r3, 1
        bl      lbAudioAx_80024030
        stb     %r26, 0x50(%r31)
        mr      %r3, %r31
        mr      %r4, %r26
        bl      mnNameNew_KeySetup
        lwz     %r3, SCREEN_GOBJ - R13(%r13)
        mr      %r4, %r28
        bl      mnNameNew_8023B0F8
        b       .Lreturn
.Lerase_key:
        li      %r3, 0
        bl      lbAudioAx_80024030
        b       .Lerase
.Lrandom:
        li      %r3, 1
        bl      lbAudioAx_80024030
        lwz     %r3, SCREEN_GOBJ - R13(%r13)
        bl      PickAutoName
        lbz     %r6, NULL_CHAR - R13(%r13)
        li      %r3, 0
        mr      %r4, %r30
5:      lbz     %r0, 0(%r4)
        cmplw   %r0, %r6
        beq     6f
        addi    %r3, %r3, 1
        addi    %r4, %r4, 3
        cmplwi  %r3, 4
        blt     5b
        li      %r3, 3
6:      stb     %r3, 0x58(%r31)
        bl      mnNameNew_8023CE4C
        b       .Lreturn
.Lconfirm_key:
        b       .Lconfirm

.Lerase:
        lbz     %r3, 0x58(%r31)
        mulli   %r4, %r3, 3
        add     %r4, %r30, %r4
        lbz     %r0, 0(%r4)
        lbz     %r6, NULL_CHAR - R13(%r13)
        cmplw   %r0, %r6
        beq     7f
        stb     %r6, 0(%r4)
        bl      mnNameNew_8023CE4C
        b       .Lreturn
7:      cmplwi  %r3, 0
        beq     8f
        stb     %r6, -3(%r4)
        subi    %r3, %r3, 1
        stb     %r3, 0x58(%r31)
        bl      mnNameNew_8023CE4C
        b       .Lreturn
8:      li      %r3, 3
        bl      lbAudioAx_80024030
        b       .Lreturn

.Lconfirm:
        addi    %r4, %r1, 36
        li      %r5, 0
        lbz     %r6, NULL_CHAR - R13(%r13)
        mr      %r7, %r30
9:      mr      %r8, %r7
10:     lbz     %r0, 0(%r8)
        cmplw   %r0, %r6
        beq     11f
        stb     %r0, 0(%r4)
        addi    %r4, %r4, 1
        addi    %r8, %r8, 1
        b       10b
11:     addi    %r5, %r5, 1
        addi    %r7, %r7, 3
        cmplwi  %r5, 4
        blt     9b
        stb     %r6, 0(%r4)
        lbz     %r0, 0(%r30)
        cmplw   %r0, %r6
        beq     .Lrefused
        bl      NameContainsOnlySpaces
        cmplwi  %r3, 0
        bne     .Lrefused
        addi    %r3, %r1, 36
        bl      IsNameUnique
        cmplwi  %r3, 0
        bne     .Lrefused
        addi    %r3, %r1, 36
        bl      IsNameNotAllowed
        cmplwi  %r3, 0
        bne     .Lrefused
        li      %r3, 1
        bl      lbAudioAx_80024030
        lbz     %r3, 0x59(%r31)
        bl      CreateNameAtIndex
        bl      mn_802295AC
        clrlwi  %r4, %r3, 24
        lbz     %r3, 0x59(%r31)
        bl      WriteCharactersForNameAtIndex
        li      %r3, 1
        bl      mnNameNew_8023B224
        b       .Lreturn
.Lrefused:
        li      %r3, 3
        bl      lbAudioAx_80024030
        b       .Lreturn

.Lstart:
        cmplwi  %r28, 56
        beq     .Lconfirm
        cmplwi  %r28, 57
        beq     .Lconfirm
        li      %r0, 57
        sth     %r0, 2(%r27)
        b       .Lreturn

.Llr:   li      %r3, 1
        bl      lbAudioAx_80024030
        lbz     %r3, 0x50(%r31)
        andi.   %r0, %r29, 0x40
        beq     13f
        cmplwi  %r3, 0
        bne     12f
        li      %r3, 2
        b       15f
12:     subi    %r3, %r3, 1
        b       15f
13:     cmplwi  %r3, 2
        bge     14f
        addi    %r3, %r3, 1
        b       15f
14:     li      %r3, 0
15:     stb     %r3, 0x50(%r31)
        mr      %r4, %r3
        mr      %r3, %r31
        bl      mnNameNew_KeySetup
        lwz     %r3, SCREEN_GOBJ - R13(%r13)
        clrlwi  %r4, %r28, 24
        bl      mnNameNew_8023B0F8
        mr      %r3, %r31
        mr      %r4, %r28
        bl      mnNameNew_8023B314
        b       .Lreturn

.Lb:    li      %r3, 0
        bl      lbAudioAx_80024030
        lbz     %r0, 0(%r30)
        lbz     %r6, NULL_CHAR - R13(%r13)
        cmplw   %r0, %r6
        bne     .Lerase
        li      %r3, 0
        bl      mnNameNew_8023B224
        b       .Lreturn

.Ldirections:
        mr      %r3, %r31
        mr      %r4, %r29
        mr      %r5, %r28
        bl      mnNameNew_8023BAA8
        clrlwi  %r26, %r3, 24
        cmplw   %r26, %r28
        beq     .Lreturn
        li      %r3, 2
        bl      lbAudioAx_80024030
        sth     %r26, 2(%r27)
        cmplwi  %r26, 50
        bge     .Lreturn
        stb     %r26, 0x51(%r31)

.Lreturn:
        lmw     %r26, 64(%r1)
        lwz     %r0, 92(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr

# The side keys' handlers, where the table points.
        .org    0x800
        b       .Lcancel
        .org    0x810
        b       .Lmode0
        .org    0x820
        b       .Lmode1
        .org    0x830
        b       .Lmode2
        .org    0x840
        b       .Lerase_key
        .org    0x850
        b       .Lrandom
        .org    0x860
        b       .Lconfirm_key
