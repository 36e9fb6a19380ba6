# The kind-item state entries of states 0, 2, 5 and 11 at their guest
# addresses, written from their steps; a slot whose spawner made no item is
# not sized. 0.0, 1.0 and the two size factors in the small data where the
# tests put them.
        .globl  ftCo_800BECB0, ftCo_800BED88, ftCo_800BEF04, ftCo_800BF108
        .text
        .set    ZERO, -0x7E00
        .set    ONE, -0x7DFC
        .set    PILL, -0x7DF4
        .set    BAT, -0x7DF0
        .set    BASE, 0x800BECB0

        .macro  prologue frame=40, first=29
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\frame(%r1)
        stmw    \first, \frame - 4 * (32 - \first)(%r1)
        .endm
        .macro  epilogue frame=40, first=29
        lmw     \first, \frame - 4 * (32 - \first)(%r1)
        lwz     %r0, \frame + 4(%r1)
        addi    %r1, %r1, \frame
        mtlr    %r0
        blr
        .endm
# r3 is still the GObj where the starts are used.
        .macro  start_a id
        li      %r4, \id
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        lbz     %r0, 0x2219(%r31)
        ori     %r0, %r0, 0x20
        stb     %r0, 0x2219(%r31)
        lbz     %r0, 0x2219(%r31)
        ori     %r0, %r0, 0x40
        stb     %r0, 0x2219(%r31)
        .endm
        .macro  start_b id
        start_a \id
        lbz     %r0, 0x2228(%r31)
        ori     %r0, %r0, 0x40
        stb     %r0, 0x2228(%r31)
        li      %r0, 0
        stw     %r0, 0x1974(%r31)
        stw     %r0, 0x1984(%r31)
        .endm
        .macro  bone
        mr      %r3, %r31
        li      %r4, 49
        bl      ftParts_GetBoneIndex
        .endm
        .macro  blaster
        bone
        mr      %r4, %r3
        lwz     %r5, 0x2D4(%r31)
        lwz     %r5, 0x20(%r5)
        mr      %r3, %r30
        bl      it_802AE994
        stw     %r3, 0x1974(%r31)
        .endm
        .macro  size slot, factor=0
        lwz     %r3, \slot(%r31)
        cmpwi   %r3, 0
        beq     8f
        lfs     %f1, 0x38(%r31)
        lfs     %f0, 0x19C(%r31)
        fmuls   %f1, %f1, %f0
        .if     \factor
        lfs     %f0, \factor(%r2)
        fmuls   %f1, %f0, %f1
        .endif
        bl      it_8026BAE8
8:
        .endm
        .macro  pill mode, joint, slot
        mr      %r3, %r30
        bl      ftBl_SpecialN_VitaminRandom
        mr      %r5, %r3
        mr      %r3, %r30
        addi    %r4, %r31, 0xB0
        li      %r6, 0x31
        li      %r7, \mode
        \joint
        lfs     %f1, 0x2C(%r31)
        bl      itFerrundPill_802C09C4
        .if     \slot
        stw     %r3, \slot(%r31)
        .endif
        .endm

start:
ftCo_800BECB0:
        prologue
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        start_b 0
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 1
        bne     9f
        blaster
        size    0x1974
9:      epilogue
        .org    0x800BECB0 + 212 - BASE

        .org    0x800BED88 - BASE
ftCo_800BED88:
        prologue
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        start_b 2
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 21
        bne     1f
        pill    1, "li %r8, 0", 0x1974
        size    0x1974, PILL
        pill    0, "li %r8, 0", 0x1984
        size    0x1984, PILL
        b       9f
1:      cmpwi   %r0, 1
        bne     9f
        blaster
        size    0x1974
9:      epilogue
        .org    0x800BED88 + 376 - BASE

        .org    0x800BEF04 - BASE
ftCo_800BEF04:
        prologue 24, 30
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        start_b 5
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 8
        bne     9f
        bone
        mr      %r4, %r3
        mr      %r3, %r30
        bl      it_802AD590
        stw     %r3, 0x1974(%r31)
        size    0x1974, BAT
9:      epilogue 24, 30
        .org    0x800BEF04 + 204 - BASE

        .org    0x800BF108 - BASE
ftCo_800BF108:
        prologue
        li      %r0, 0
        stb     %r0, 8(%r1)
        stb     %r0, 9(%r1)
        stb     %r0, 10(%r1)
        stb     %r0, 11(%r1)
        stb     %r0, 12(%r1)
        stb     %r0, 13(%r1)
        stb     %r0, 14(%r1)
        stb     %r0, 15(%r1)
        stb     %r0, 8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        start_a 11
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 21
        bne     1f
        bone
        mr      %r29, %r3
        pill    2, "mr %r8, %r29", 0
        b       3f
1:      cmpwi   %r0, 8
        bne     2f
        bone
        mr      %r4, %r3
        mr      %r3, %r30
        bl      it_802AD590
        b       3f
2:      cmpwi   %r0, 1
        bne     9f
        bone
        mr      %r4, %r3
        lwz     %r5, 0x2D4(%r31)
        lwz     %r5, 0x20(%r5)
        mr      %r3, %r30
        bl      it_802AE994
3:      stw     %r3, 0x1974(%r31)
9:      epilogue
        .org    0x800BF108 + 288 - BASE
