# The completion checks and the per-trophy state queries at their guest
# addresses, written from their steps: the sums of the category sizes
# against the owned count, the id triples stored in the frame and asked
# back, and each query's store choice before its halfword is read, flipped
# or cleared.
        .globl  un_80304470
        .globl  un_80304510
        .globl  un_803045A0
        .globl  un_80304690
        .globl  un_80304780
        .globl  Toy_803048C0
        .globl  Toy_80304924
        .globl  Toy_80304988
        .globl  Toy_803049F4
        .globl  Toy_80304A58
        .text

        # r3 = the state base of the chosen store.
        .macro  choose_store
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     8f
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        beq     8f
        bl      gmMainLib_GetTrophyFlags
        b       9f
8:      lis     %r3, 0x804A2856@ha
        addi    %r3, %r3, 0x804A2856@l
9:
        .endm

        .macro  prologue size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        .endm

        .macro  epilogue size
        lwz     %r0, \size + 4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

un_80304470:
        prologue 24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        stw     %r29, 12(%r1)
        li      %r31, 0
        li      %r30, 0
1:      mr      %r3, %r30
        bl      Toy_80304B94
        add     %r31, %r31, %r3
        addi    %r30, %r30, 1
        cmpwi   %r30, 8
        blt     1b
        li      %r29, 0
        li      %r30, 0
2:      cmpwi   %r30, 201
        beq     3f
        cmpwi   %r30, 230
        beq     3f
        mr      %r3, %r30
        bl      Toy_803048C0
        cmpwi   %r3, 0
        beq     3f
        addi    %r29, %r29, 1
3:      addi    %r30, %r30, 1
        cmpwi   %r30, 293
        blt     2b
        cmpw    %r31, %r29
        li      %r3, 0
        bgt     4f
        li      %r3, 1
4:      lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        lwz     %r29, 12(%r1)
        epilogue 24

        .org    0x80304510 - 0x80304470
un_80304510:
        prologue 24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        stw     %r29, 12(%r1)
        li      %r31, 0
        li      %r30, 0
1:      mr      %r3, %r30
        bl      Toy_80304B94
        add     %r31, %r31, %r3
        addi    %r30, %r30, 1
        cmpwi   %r30, 9
        blt     1b
        li      %r29, 0
        li      %r30, 0
2:      mr      %r3, %r30
        bl      Toy_803048C0
        cmpwi   %r3, 0
        beq     3f
        addi    %r29, %r29, 1
3:      addi    %r30, %r30, 1
        cmpwi   %r30, 293
        blt     2b
        cmpw    %r31, %r29
        li      %r3, 0
        bne     4f
        li      %r3, 1
4:      lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        lwz     %r29, 12(%r1)
        epilogue 24

        # The 26 ids first, first + 3, ... stored as halfwords, then each
        # asked; 1 when every one is owned.
        .macro  triple first
        prologue 80
        stw     %r31, 76(%r1)
        stw     %r30, 72(%r1)
        stw     %r29, 68(%r1)
        li      %r3, \first
        addi    %r4, %r1, 8
        li      %r0, 26
        mtctr   %r0
1:      sth     %r3, 0(%r4)
        addi    %r3, %r3, 3
        addi    %r4, %r4, 2
        bdnz    1b
        addi    %r31, %r1, 8
        li      %r30, 0
        li      %r29, 1
2:      lha     %r3, 0(%r31)
        bl      Toy_803048C0
        cmpwi   %r3, 0
        bne     3f
        li      %r29, 0
3:      addi    %r31, %r31, 2
        addi    %r30, %r30, 1
        cmpwi   %r30, 26
        blt     2b
        mr      %r3, %r29
        lwz     %r31, 76(%r1)
        lwz     %r30, 72(%r1)
        lwz     %r29, 68(%r1)
        epilogue 80
        .endm

        .org    0x803045A0 - 0x80304470
un_803045A0:
        triple  0
        .org    0x80304690 - 0x80304470
un_80304690:
        triple  1
        .org    0x80304780 - 0x80304470
un_80304780:
        triple  2

        # One query: r31 = the id, r3 = the chosen base, r0 = the halfword.
        .macro  query
        prologue 24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        choose_store
        slwi    %r4, %r31, 1
        lhzx    %r0, %r3, %r4
        .endm

        .macro  query_end
        lwz     %r31, 20(%r1)
        epilogue 24
        .endm

        .org    0x803048C0 - 0x80304470
Toy_803048C0:
        query
        clrlwi  %r3, %r0, 24
        query_end

        .org    0x80304924 - 0x80304470
Toy_80304924:
        query
        andi.   %r3, %r0, 0x8000
        query_end

        .org    0x80304988 - 0x80304470
Toy_80304988:
        query
        xori    %r0, %r0, 0x8000
        sthx    %r0, %r3, %r4
        query_end

        .org    0x803049F4 - 0x80304470
Toy_803049F4:
        query
        andi.   %r3, %r0, 0x4000
        query_end

        .org    0x80304A58 - 0x80304470
Toy_80304A58:
        prologue 24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        choose_store
        mr      %r30, %r3
        choose_store
        slwi    %r4, %r31, 1
        lhzx    %r0, %r3, %r4
        andi.   %r5, %r0, 0x4000
        beq     1f
        xori    %r0, %r0, 0x4000
        sthx    %r0, %r30, %r4
1:      lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        epilogue 24
