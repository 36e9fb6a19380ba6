# The completion unlocks at their guest address, written from their steps:
# the counting loop with its exclusion test and store question, the search
# down from category 6 for a complete one, the unlocks below and above it,
# and the sum of the unlocked categories' totals, whose tests read the
# category of the last counted trophy.
        .globl  _Toy_80304D30
        .text

# The working copy's category flags ORed into the frame halfword at k.
        .macro  category_flags k
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     1f
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     2f
1:      lhz     %r4, 0x19A(%r31)
        addi    %r3, %r1, \k
        lhz     %r0, 0x19C(%r31)
        or      %r0, %r4, %r0
        sth     %r0, \k(%r1)
        b       3f
2:      bl      gmMainLib_GetTrophyCategoryFlags
3:      li      %r4, 1
        lhz     %r3, 0(%r3)
        slw     %r0, %r4, %r24
        and.    %r0, %r3, %r0
        beq     4f
        b       5f
4:      li      %r4, 0
5:      cmpwi   %r4, 0
        .endm

_Toy_80304D30:
        mflr    %r0
        lis     %r3, 0x804A
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stmw    %r24, 64(%r1)
        addi    %r31, %r3, 0x26B8
        bl      un_80304470
        cmpwi   %r3, 0
        beq     count
        li      %r3, 0
        b       epilogue
count:
        addi    %r3, %r1, 20
        li      %r4, 36
        bl      memzero
        addi    %r24, %r31, 0x19E
        addi    %r27, %r1, 20
        li      %r28, 0
        li      %r30, 0
        li      %r25, 0
trophy:
        lwz     %r26, -18412(%r13)
        bl      lbLang_IsSettingUS
        cmpwi   %r3, 0
        beq     allowed
        b       load
compare:
        cmpw    %r0, %r30
        bne     step
        li      %r0, 0
        b       join
step:
        addi    %r26, %r26, 2
load:
        lha     %r0, 0(%r26)
        cmpwi   %r0, -1
        bne     compare
allowed:
        li      %r0, 1
join:
        cmpwi   %r0, 0
        beq     next_trophy
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     1f
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     2f
1:      mr      %r3, %r24
        b       3f
2:      bl      gmMainLib_GetTrophyFlags
3:      lhzx    %r0, %r3, %r25
        clrlwi. %r0, %r0, 24
        beq     next_trophy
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
        beq     next_trophy
        cmpwi   %r29, 1
        beq     next_trophy
        addi    %r28, %r28, 1
next_trophy:
        addi    %r30, %r30, 1
        cmpwi   %r30, 293
        addi    %r25, %r25, 2
        blt     trophy
        li      %r30, 6
        addi    %r24, %r1, 44
complete:
        cmplwi  %r30, 2
        ble     next_complete
        lwz     %r0, 0(%r24)
        cmpwi   %r0, 0
        beq     next_complete
        mr      %r3, %r30
        bl      Toy_80304B94
        lwz     %r0, 0(%r24)
        cmpw    %r0, %r3
        bne     next_complete
        li      %r24, 0
        b       below_test
below:
        cmplwi  %r24, 1
        ble     next_below
        cmpwi   %r24, 3
        beq     next_below
        category_flags 12
        bne     next_below
        li      %r0, 2
        extsb   %r3, %r24
        stb     %r0, 0x194(%r31)
        li      %r4, 0
        li      %r5, 0
        bl      Toy_80305918
next_below:
        addi    %r24, %r24, 1
below_test:
        cmpw    %r24, %r30
        blt     below
        addi    %r24, %r30, 1
        b       above_total
above_step:
        addi    %r24, %r24, 1
above_total:
        mr      %r3, %r24
        bl      Toy_80304B94
        cmpwi   %r3, 0
        beq     above_step
        cmpwi   %r24, 4
        blt     sum
        cmpwi   %r24, 6
        bgt     sum
        category_flags 10
        bne     sum
        li      %r0, 2
        extsb   %r3, %r24
        stb     %r0, 0x194(%r31)
        li      %r4, 0
        li      %r5, 0
        bl      Toy_80305918
        b       sum
next_complete:
        addic.  %r30, %r30, -1
        addi    %r24, %r24, -4
        bne     complete
sum:
        li      %r24, 0
        li      %r25, 0
sum_category:
        cmpwi   %r29, 8
        beq     next_sum
        cmpwi   %r29, 1
        beq     next_sum
        category_flags 8
        beq     next_sum
        mr      %r3, %r24
        bl      Toy_80304B94
        add     %r25, %r25, %r3
next_sum:
        addi    %r24, %r24, 1
        cmpwi   %r24, 8
        blt     sum_category
        subf    %r3, %r28, %r25
epilogue:
        lmw     %r24, 64(%r1)
        lwz     %r0, 100(%r1)
        addi    %r1, %r1, 96
        mtlr    %r0
        blr
