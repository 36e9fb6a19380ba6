# Entering a trophy scene at its guest address: the exit byte cleared, the
# trophy data loaded once, category 2 unlocked in the saved store through
# the guest exclusion test, the second archive loaded once, then the fill.
        .globl  Toy_8031263C
        .text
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
        addi    %r30, %r4, -8936
        stw     %r29, 52(%r1)
        stw     %r28, 48(%r1)
        stb     %r0, 4(%r3)
        bl      gmMainLib_GetTrophyFlags
        mr      %r28, %r3
        bl      gmMainLib_GetTrophyCategoryFlags
        lwz     %r0, -18384(%r13)
        mr      %r31, %r3
        cmplwi  %r0, 0
        bne     trophies
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        beq     other_name
        addi    %r3, %r30, 1544
        b       load
other_name:
        addi    %r3, %r30, 1556
load:   addi    %r0, %r30, 2572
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
trophies:
        li      %r29, 0
trophy: mr      %r3, %r29
        bl      Toy_80304CC8
        cmpwi   %r3, 0
        beq     next
        mr      %r3, %r29
        li      %r4, 6
        bl      Toy_803060BC
        fctiwz  %f0, %f1
        stfd    %f0, 40(%r1)
        lwz     %r0, 44(%r1)
        cmpwi   %r0, 2
        bne     next
        lhz     %r0, 0(%r28)
        ori     %r0, %r0, 0x4000
        sth     %r0, 0(%r28)
next:   addi    %r28, %r28, 2
        addi    %r29, %r29, 1
        cmpwi   %r29, 293
        blt     trophy
        lis     %r3, 0x804A
        addi    %r3, %r3, 0x284C
        lhz     %r0, 0(%r31)
        ori     %r0, %r0, 4
        sth     %r0, 0(%r31)
        lhz     %r0, 6(%r3)
        ori     %r0, %r0, 4
        sth     %r0, 6(%r3)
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
fill:   li      %r3, 0
        bl      Toy_8031234C
        lwz     %r0, 68(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        lwz     %r28, 48(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr
