# The stage unlock gates as the guest has them, written from their steps;
# the tests write the general code's word over their sites.
        .text
        .macro  prologue size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        .endm
        .macro  epilogue size
        lwz     %r0, \size + 4(%r1)
        lwz     %r31, \size - 4(%r1)
        lwz     %r30, \size - 8(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

        .globl  gm_80164430
gm_80164430:                            # 0x80164430
        prologue 24
        mr      %r30, %r3
        bl      gmMainLib_8015EDA4
        mr      %r31, %r3
        clrlwi  %r3, %r30, 16
        bl      Stage_8022519C
        clrlwi  %r5, %r3, 24
        lis     %r4, 0x803B
        addi    %r4, %r4, 0x790C        # the stage unlock table
        li      %r0, 11
        mtctr   %r0
1:      lbz     %r0, 1(%r4)
        cmplw   %r0, %r5
        bne     2f
        lbz     %r3, 0(%r4)
        b       3f
2:      addi    %r4, %r4, 3
        bdnz    1b
        li      %r3, 11
3:      clrlwi  %r0, %r3, 24
        cmplwi  %r0, 11
        bne     4f
        li      %r3, 1
        b       6f
4:      mr      %r5, %r0
        li      %r3, 0
        li      %r4, 1
        bl      __shl2i
        lhz     %r0, 0(%r31)
        and.    %r0, %r4, %r0
        beq     5f
        li      %r3, 1
        b       6f
        .org    gm_80164430 + 0xB8
5:      li      %r3, 0                  # site 0x801644e8
6:      epilogue 24

        # Whether bits 0 to 10 of the mask the getter returns are all set.
        .macro  all_unlocked getter
        prologue 24
        bl      \getter
        mr      %r30, %r3
        li      %r31, 0
1:      li      %r3, 0
        li      %r4, 1
        mr      %r5, %r31
        bl      __shl2i
        lhz     %r0, 0(%r30)
        and.    %r0, %r4, %r0
        beq     2f
        addi    %r31, %r31, 1
        cmpwi   %r31, 11
        blt     1b
        li      %r3, 1
        b       3f
        nop
        nop
2:      li      %r3, 0                  # site at +0x58
3:      epilogue 24
        .endm

        .org    0x80164600 - 0x80164430
        .globl  gm_80164600
gm_80164600:
        all_unlocked gmMainLib_8015EDA4

        .org    0x80164ABC - 0x80164430
        .globl  gm_80164ABC
gm_80164ABC:
        all_unlocked gmMainLib_GetUnlockedCharactersBitmaskPtr
