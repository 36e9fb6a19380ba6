# The completion unlocks at their guest address: count the owned allowed
# trophies per category, let the highest complete one of 6, 5, 4 and 3
# unlock the locked categories below it and the next one above, and return
# the missing trophies of the unlocked categories.
        .globl  _Toy_80304D30
        .text
_Toy_80304D30:
        mflr    %r0
        lis     %r3, 0x804A
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stmw    %r24, 64(%r1)
        addi    %r31, %r3, 0x26B8
        bl      un_80304470
        cmpwi   %r3, 0
        beq     start
        li      %r3, 0
        b       leave
start:  addi    %r3, %r1, 20
        li      %r4, 36
        bl      memzero
        addi    %r24, %r31, 0x19E
        addi    %r27, %r1, 20
        li      %r28, 0
        li      %r30, 0
        li      %r25, 0
trophy: lwz     %r26, -18412(%r13)
        bl      lbLang_IsSettingUS
        cmpwi   %r3, 0
        beq     allowed
        b       look
compare:
        cmpw    %r0, %r30
        bne     step
        li      %r0, 0
        b       join
step:   addi    %r26, %r26, 2
look:   lha     %r0, 0(%r26)
        cmpwi   %r0, -1
        bne     compare
allowed:
        li      %r0, 1
join:   cmpwi   %r0, 0
        beq     next
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     w1
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     s1
w1:     mr      %r3, %r24
        b       j1
s1:     bl      gmMainLib_GetTrophyFlags
j1:     lhzx    %r0, %r25, %r3
        clrlwi. %r0, %r0, 24
        beq     next
        mr      %r3, %r30
        li      %r4, 6
        bl      Toy_803060BC
        fctiwz  %f0, %f1
        stfd    %f0, 56(%r1)
        lwz     %r29, 60(%r1)
        slwi    %r4, %r29, 2
        lwzx    %r3, %r27, %r4
        cmpwi   %r29, 8
        addi    %r0, %r3, 1
        stwx    %r0, %r27, %r4
        beq     next
        cmpwi   %r29, 1
        beq     next
        addi    %r28, %r28, 1
next:   addi    %r30, %r30, 1
        cmpwi   %r30, 293
        addi    %r25, %r25, 2
        blt     trophy
        li      %r30, 6
        addi    %r24, %r1, 44
complete:
        cmplwi  %r30, 2
        ble     lower
        lwz     %r0, 0(%r24)
        cmpwi   %r0, 0
        beq     lower
        mr      %r3, %r30
        bl      Toy_80304B94
        lwz     %r0, 0(%r24)
        cmpw    %r0, %r3
        bne     lower
        li      %r24, 0
        b       below_test
below:  cmplwi  %r24, 1
        ble     below_next
        cmpwi   %r24, 3
        beq     below_next
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     w2
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     s2
w2:     lhz     %r4, 0x19A(%r31)
        addi    %r3, %r1, 12
        lhz     %r0, 0x19C(%r31)
        or      %r0, %r0, %r4
        sth     %r0, 12(%r1)
        b       j2
s2:     bl      gmMainLib_GetTrophyCategoryFlags
j2:     li      %r4, 1
        lhz     %r3, 0(%r3)
        slw     %r0, %r4, %r24
        and.    %r0, %r0, %r3
        beq     clear2
        b       test2
clear2: li      %r4, 0
test2:  cmpwi   %r4, 0
        bne     below_next
        li      %r0, 2
        stb     %r0, 0x194(%r31)
        extsb   %r3, %r24
        li      %r4, 0
        li      %r5, 0
        bl      Toy_80305918
below_next:
        addi    %r24, %r24, 1
below_test:
        cmpw    %r24, %r30
        blt     below
        addi    %r24, %r30, 1
        b       above_size
above_step:
        addi    %r24, %r24, 1
above_size:
        mr      %r3, %r24
        bl      Toy_80304B94
        cmpwi   %r3, 0
        beq     above_step
        cmpwi   %r24, 4
        blt     sum
        cmpwi   %r24, 6
        bgt     sum
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     w3
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     s3
w3:     lhz     %r4, 0x19A(%r31)
        addi    %r3, %r1, 10
        lhz     %r0, 0x19C(%r31)
        or      %r0, %r0, %r4
        sth     %r0, 10(%r1)
        b       j3
s3:     bl      gmMainLib_GetTrophyCategoryFlags
j3:     li      %r4, 1
        lhz     %r3, 0(%r3)
        slw     %r0, %r4, %r24
        and.    %r0, %r0, %r3
        beq     clear3
        b       test3
clear3: li      %r4, 0
test3:  cmpwi   %r4, 0
        bne     sum
        li      %r0, 2
        stb     %r0, 0x194(%r31)
        extsb   %r3, %r24
        li      %r4, 0
        li      %r5, 0
        bl      Toy_80305918
        b       sum
lower:  addic.  %r30, %r30, -1
        addi    %r24, %r24, -4
        bne     complete
sum:    li      %r24, 0
        li      %r25, 0
sum_category:
        cmpwi   %r29, 8
        beq     sum_next
        cmpwi   %r29, 1
        beq     sum_next
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     w4
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     s4
w4:     lhz     %r4, 0x19A(%r31)
        addi    %r3, %r1, 8
        lhz     %r0, 0x19C(%r31)
        or      %r0, %r0, %r4
        sth     %r0, 8(%r1)
        b       j4
s4:     bl      gmMainLib_GetTrophyCategoryFlags
j4:     li      %r4, 1
        lhz     %r3, 0(%r3)
        slw     %r0, %r4, %r24
        and.    %r0, %r0, %r3
        beq     clear4
        b       test4
clear4: li      %r4, 0
test4:  cmpwi   %r4, 0
        beq     sum_next
        mr      %r3, %r24
        bl      Toy_80304B94
        add     %r25, %r25, %r3
sum_next:
        addi    %r24, %r24, 1
        cmpwi   %r24, 8
        blt     sum_category
        subf    %r3, %r28, %r25
leave:  lmw     %r24, 64(%r1)
        lwz     %r0, 100(%r1)
        addi    %r1, %r1, 96
        mtlr    %r0
        blr
