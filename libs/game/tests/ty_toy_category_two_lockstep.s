# The two category-2 unlocks at their guest addresses, written from their
# steps: the data load with its file name by the saved language and its
# seven pairs in registers and stack words, the marks of the saved store
# (excluded trophies tested inline, or through Toy_80304CC8), bit 2 in both
# category-flag halfwords, and on entering the scene the file tables and the
# fill.
        .globl  Toy_803124BC
        .globl  Toy_8031263C
        .text

        .macro  load_data
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        beq     1f
        addi    %r3, %r30, 1544
        b       2f
1:      addi    %r3, %r30, 1556
2:      addi    %r0, %r30, 2572
        crclr   6
        stw     %r0, 8(%r1)
        addi    %r0, %r13, -18412
        addi    %r4, %r30, 2592
        stw     %r0, 12(%r1)
        addi    %r0, %r13, -18416
        addi    %r5, %r30, 2608
        stw     %r4, 16(%r1)
        addi    %r4, %r13, -18420
        addi    %r6, %r30, 2628
        stw     %r0, 20(%r1)
        li      %r0, 0
        addi    %r7, %r30, 2540
        stw     %r5, 24(%r1)
        addi    %r5, %r30, 2524
        addi    %r9, %r30, 2556
        stw     %r4, 28(%r1)
        addi    %r4, %r13, -18396
        addi    %r8, %r13, -18404
        stw     %r6, 32(%r1)
        addi    %r6, %r13, -18400
        addi    %r10, %r13, -18408
        stw     %r0, 36(%r1)
        bl      lbArchive_LoadSymbols
        stw     %r3, -18384(%r13)
        .endm

        .macro  mark_category_2 states
        fctiwz  %f0, %f1
        stfd    %f0, 40(%r1)
        lwz     %r0, 44(%r1)
        cmpwi   %r0, 2
        bne     1f
        lhz     %r0, 0(\states)
        ori     %r0, %r0, 0x4000
        sth     %r0, 0(\states)
1:
        .endm

        .macro  flags_and_return
        lis     %r3, 0x804A
        addi    %r3, %r3, 0x284C
        lhz     %r0, 0(%r31)
        ori     %r0, %r0, 4
        sth     %r0, 0(%r31)
        lhz     %r0, 6(%r3)
        ori     %r0, %r0, 4
        sth     %r0, 6(%r3)
        .endm

        .macro  epilogue
        lwz     %r0, 68(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        lwz     %r28, 48(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr
        .endm

Toy_803124BC:
        mflr    %r0
        lis     %r3, 0x8040
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        subi    %r30, %r3, 8936
        stw     %r29, 52(%r1)
        stw     %r28, 48(%r1)
        bl      gmMainLib_GetTrophyFlags
        mr      %r29, %r3
        bl      gmMainLib_GetTrophyCategoryFlags
        lwz     %r0, -18384(%r13)
        mr      %r31, %r3
        cmplwi  %r0, 0
        bne     saved_marks
        load_data
saved_marks:
        li      %r28, 0
saved_trophy:
        lwz     %r30, -18412(%r13)
        bl      lbLang_IsSettingUS
        cmpwi   %r3, 0
        beq     4f
        b       3f
1:      cmpw    %r0, %r28
        bne     2f
        li      %r0, 0
        b       5f
2:      addi    %r30, %r30, 2
3:      lha     %r0, 0(%r30)
        cmpwi   %r0, -1
        bne     1b
4:      li      %r0, 1
5:      cmpwi   %r0, 0
        beq     saved_next
        mr      %r3, %r28
        li      %r4, 6
        bl      Toy_803060BC
        mark_category_2 %r29
saved_next:
        addi    %r28, %r28, 1
        addi    %r29, %r29, 2
        cmpwi   %r28, 293
        blt     saved_trophy
        flags_and_return
        epilogue

Toy_8031263C:
        mflr    %r0
        lis     %r3, 0x804A
        stw     %r0, 4(%r1)
        addi    %r3, %r3, 0x284C
        li      %r0, 0
        stwu    %r1, -64(%r1)
        lis     %r4, 0x8040
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        subi    %r30, %r4, 8936
        stw     %r29, 52(%r1)
        stw     %r28, 48(%r1)
        stb     %r0, 4(%r3)
        bl      gmMainLib_GetTrophyFlags
        mr      %r28, %r3
        bl      gmMainLib_GetTrophyCategoryFlags
        lwz     %r0, -18384(%r13)
        mr      %r31, %r3
        cmplwi  %r0, 0
        bne     scene_marks
        load_data
scene_marks:
        li      %r29, 0
scene_trophy:
        mr      %r3, %r29
        bl      Toy_80304CC8
        cmpwi   %r3, 0
        beq     scene_next
        mr      %r3, %r29
        li      %r4, 6
        bl      Toy_803060BC
        mark_category_2 %r28
scene_next:
        addi    %r28, %r28, 2
        addi    %r29, %r29, 1
        cmpwi   %r29, 293
        blt     scene_trophy
        flags_and_return
        lwz     %r0, -18388(%r13)
        cmplwi  %r0, 0
        bne     fill
        addi    %r3, %r30, 2648
        crclr   6
        addi    %r5, %r30, 2660
        addi    %r7, %r30, 2676
        addi    %r4, %r13, -18424
        addi    %r6, %r13, -18428
        li      %r8, 0
        bl      lbArchive_LoadSymbols
        stw     %r3, -18388(%r13)
fill:
        li      %r3, 0
        bl      Toy_8031234C
        epilogue
