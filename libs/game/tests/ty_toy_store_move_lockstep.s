# Filling the trophy working copy from the saved store and committing it
# back, at its guest address: the commit keeps the saved bits 8-14, ORs in
# bit 15, takes the copy count, then marks the trophies of the unlocked
# categories other than 0, 1, 3 and 8 by a float compare of the category.
        .globl  Toy_8031234C
        .text
Toy_8031234C:
        mflr    %r0
        lis     %r4, 0x804A
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stmw    %r24, 24(%r1)
        mr      %r24, %r3
        addi    %r30, %r4, 0x26B8
        bl      gmMainLib_GetTrophyFlags
        mr      %r29, %r3
        bl      gmMainLib_GetTrophyCategoryFlags
        cmpwi   %r24, 0
        mr      %r31, %r3
        beq     fill
        li      %r0, 293
        mtctr   %r0
        addi    %r4, %r30, 404
        mr      %r5, %r29
copy:   lhz     %r0, 10(%r4)
        andi.   %r0, %r0, 0x8000
        beq     count
        lhz     %r0, 0(%r5)
        ori     %r0, %r0, 0x8000
        sth     %r0, 0(%r5)
count:  lhz     %r3, 10(%r4)
        addi    %r4, %r4, 2
        lhz     %r0, 0(%r5)
        clrlwi  %r3, %r3, 24
        rlwinm  %r0, %r0, 0, 16, 23
        or      %r0, %r0, %r3
        sth     %r0, 0(%r5)
        addi    %r5, %r5, 2
        bdnz    copy
        lhz     %r0, 410(%r30)
        li      %r24, 0
        lis     %r28, 0x4330
        sth     %r0, 0(%r31)
        lfd     %f31, -7440(%r2)
category:
        cmplwi  %r24, 1
        ble     next_category
        cmpwi   %r24, 8
        beq     next_category
        cmpwi   %r24, 3
        beq     next_category
        li      %r0, 1
        lhz     %r3, 0(%r31)
        slw     %r0, %r0, %r24
        and.    %r0, %r0, %r3
        beq     next_category
        mr      %r26, %r29
        xoris   %r27, %r24, 0x8000
        li      %r25, 0
trophy: mr      %r3, %r25
        li      %r4, 6
        bl      Toy_803060BC
        stw     %r27, 20(%r1)
        stw     %r28, 16(%r1)
        lfd     %f0, 16(%r1)
        fsubs   %f0, %f0, %f31
        fcmpu   %cr0, %f0, %f1
        bne     next_trophy
        lhz     %r0, 0(%r26)
        ori     %r0, %r0, 0x4000
        sth     %r0, 0(%r26)
next_trophy:
        addi    %r25, %r25, 1
        addi    %r26, %r26, 2
        cmpwi   %r25, 293
        blt     trophy
next_category:
        addi    %r24, %r24, 1
        cmpwi   %r24, 9
        blt     category
        lha     %r29, 1004(%r30)
        bl      gmMainLib_GetTrophyCount
        sth     %r29, 0(%r3)
        b       leave
fill:   lhz     %r3, 0(%r31)
        li      %r0, 0
        mr      %r4, %r29
        sth     %r3, 410(%r30)
        addi    %r3, %r30, 414
        li      %r5, 586
        sth     %r0, 412(%r30)
        bl      memcpy
        bl      gmMainLib_GetTrophyCount
        lha     %r0, 0(%r3)
        sth     %r0, 1004(%r30)
leave:  lmw     %r24, 24(%r1)
        lwz     %r0, 68(%r1)
        lfd     %f31, 56(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr
