# Unlocking trophy category 2 in the saved store at its guest address: the
# trophy data is loaded once, every allowed trophy whose category truncates
# to 2 gets bit 14, and bit 2 is set in both category-flag halfwords.
        .globl  Toy_803124BC
        .text
Toy_803124BC:
        mflr    %r0
        lis     %r3, 0x8040
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        addi    %r30, %r3, -8936
        stw     %r29, 52(%r1)
        stw     %r28, 48(%r1)
        bl      gmMainLib_GetTrophyFlags
        mr      %r29, %r3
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
        li      %r28, 0
trophy: lwz     %r30, -18412(%r13)
        bl      lbLang_IsSettingUS
        cmpwi   %r3, 0
        beq     allowed
        b       look
compare:
        cmpw    %r0, %r28
        bne     step
        li      %r0, 0
        b       join
step:   addi    %r30, %r30, 2
look:   lha     %r0, 0(%r30)
        cmpwi   %r0, -1
        bne     compare
allowed:
        li      %r0, 1
join:   cmpwi   %r0, 0
        beq     next
        mr      %r3, %r28
        li      %r4, 6
        bl      Toy_803060BC
        fctiwz  %f0, %f1
        stfd    %f0, 40(%r1)
        lwz     %r0, 44(%r1)
        cmpwi   %r0, 2
        bne     next
        lhz     %r0, 0(%r29)
        ori     %r0, %r0, 0x4000
        sth     %r0, 0(%r29)
next:   addi    %r28, %r28, 1
        addi    %r29, %r29, 2
        cmpwi   %r28, 293
        blt     trophy
        lis     %r3, 0x804A
        addi    %r3, %r3, 0x284C
        lhz     %r0, 0(%r31)
        ori     %r0, %r0, 4
        sth     %r0, 0(%r31)
        lhz     %r0, 6(%r3)
        ori     %r0, %r0, 4
        sth     %r0, 6(%r3)
        lwz     %r0, 68(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        lwz     %r28, 48(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr
