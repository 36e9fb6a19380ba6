# The category flag test, a trophy's existence, its text number, its position
# in the display order, its sort key of a kind, the sort table and the
# display order fill at their guest addresses, written from their steps: the
# flag test's shift rule and the run's OR kept in the frame, the list walks'
# signed compares, the key choice by the low byte of the kind and the
# language answers, the sort table's three passes and the two fill
# directions.
        .globl  Toy_80304B0C
        .globl  Toy_80304CC8
        .globl  Toy_803063D4
        .globl  _Toy_8030663C
        .globl  Toy_803062BC
        .globl  _Toy_803064B8
        .globl  Toy_803067BC
        .text

Toy_80304B0C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     flag_run
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     flag_saved
flag_run:
        lis     %r3, 0x804A2852@ha
        lhz     %r0, 0x804A2852@l(%r3)
        lhz     %r4, 0x804A2854@l(%r3)
        or      %r0, %r0, %r4
        sth     %r0, 12(%r1)
        lhz     %r0, 12(%r1)
        b       flag_test
flag_saved:
        bl      gmMainLib_GetTrophyCategoryFlags
        lhz     %r0, 0(%r3)
flag_test:
        li      %r3, 1
        slw     %r3, %r3, %r31
        and.    %r0, %r3, %r0
        li      %r3, 0
        beq     flag_done
        li      %r3, 1
flag_done:
        lwz     %r31, 20(%r1)
        lwz     %r0, 28(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x80304CC8 - 0x80304B0C
Toy_80304CC8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lis     %r3, 0x804D6EB4@ha
        lwz     %r30, 0x804D6EB4@l(%r3)
        bl      lbLang_IsSettingUS
        cmpwi   %r3, 0
        li      %r3, 1
        beq     exists_done
1:      lha     %r0, 0(%r30)
        cmpwi   %r0, -1
        beq     exists_done
        cmpw    %r0, %r31
        addi    %r30, %r30, 2
        bne     1b
        li      %r3, 0
exists_done:
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        lwz     %r0, 28(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x803062BC - 0x80304B0C
Toy_803062BC:
        lis     %r4, 0x804D6EDC@ha
        lwz     %r4, 0x804D6EDC@l(%r4)
        li      %r5, 0
        li      %r6, 293
        mtctr   %r6
position_loop:
        lha     %r0, 0(%r4)
        cmpw    %r3, %r0
        bne     position_next
        mr      %r3, %r5
        blr
position_next:
        addi    %r4, %r4, 2
        addi    %r5, %r5, 1
        bdnz    position_loop
        li      %r3, 293
        blr

        .org    0x803063D4 - 0x80304B0C
Toy_803063D4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        bl      lbLang_IsSettingJP
        cmpwi   %r3, 0
        beq     1f
        bl      lbLang_IsSavedLanguageUS
        cmpwi   %r3, 0
        bne     text_list
1:      bl      lbLang_IsSettingUS
        cmpwi   %r3, 0
        beq     text_own
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        beq     text_own
text_list:
        lis     %r3, 0x804D6EB8@ha
        lwz     %r4, 0x804D6EB8@l(%r3)
        li      %r5, 0
2:      lha     %r0, 0(%r4)
        cmpwi   %r0, -1
        beq     text_own
        cmpw    %r0, %r31
        beq     3f
        addi    %r4, %r4, 2
        addi    %r5, %r5, 1
        b       2b
3:      add     %r3, %r29, %r5
        addi    %r3, %r3, 1
        b       text_done
text_own:
        add     %r3, %r30, %r31
        addi    %r3, %r3, 1
text_done:
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        .org    0x803064B8 - 0x80304B0C
_Toy_803064B8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        extsh   %r30, %r3
        mulli   %r0, %r30, 12
        lis     %r5, 0x804D6EBC@ha
        lwz     %r5, 0x804D6EBC@l(%r5)
        add     %r31, %r5, %r0
        clrlwi  %r4, %r4, 24
        cmplwi  %r4, 0
        beq     key_own
        cmplwi  %r4, 1
        beq     key_first
        cmplwi  %r4, 2
        beq     key_second
        cmplwi  %r4, 3
        beq     key_third
        mr      %r3, %r30
        b       key_done
key_own:
        lha     %r3, 0(%r31)
        b       key_done
key_first:
        lha     %r3, 2(%r31)
        b       key_done
key_second:
        bl      lbLang_IsSettingJP
        cmpwi   %r3, 0
        beq     1f
        bl      lbLang_IsSavedLanguageJP
        b       2f
1:      bl      lbLang_IsSavedLanguageUS
2:      cmpwi   %r3, 0
        beq     3f
        lha     %r3, 4(%r31)
        b       key_done
3:      lha     %r3, 8(%r31)
        b       key_done
key_third:
        bl      lbLang_IsSettingJP
        cmpwi   %r3, 0
        beq     1f
        bl      lbLang_IsSavedLanguageJP
        b       2f
1:      bl      lbLang_IsSavedLanguageUS
2:      cmpwi   %r3, 0
        beq     3f
        lha     %r3, 6(%r31)
        b       key_done
3:      lha     %r3, 10(%r31)
key_done:
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        lwz     %r0, 28(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x8030663C - 0x80304B0C
_Toy_8030663C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r26, 16(%r1)
        lis     %r3, 0x804D6E64@ha
        lwz     %r31, 0x804D6E64@l(%r3)
        li      %r30, 0
        li      %r29, 0
build_owned:
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     1f
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        beq     1f
        bl      gmMainLib_GetTrophyFlags
        b       2f
1:      lis     %r3, 0x804A2856@ha
        addi    %r3, %r3, 0x804A2856@l
2:      slwi    %r0, %r29, 1
        lhzx    %r0, %r3, %r0
        clrlwi. %r0, %r0, 24
        beq     3f
        mr      %r3, %r29
        li      %r4, 0
        bl      _Toy_803064B8
        mulli   %r0, %r30, 6
        sthx    %r3, %r31, %r0
        addi    %r30, %r30, 1
3:      addi    %r29, %r29, 1
        cmpwi   %r29, 293
        blt     build_owned
        # The other two columns: for each position, the owned row whose
        # own key is the key found there.
        .irp    column, 1, 2
        lis     %r3, 0x804D6E64@ha
        lwz     %r28, 0x804D6E64@l(%r3)
        li      %r29, 0
4:      lis     %r3, 0x804D6E64@ha
        lwz     %r27, 0x804D6E64@l(%r3)
        li      %r26, 0
5:      cmpw    %r26, %r30
        bge     8f
        .if     \column == 1
        mr      %r3, %r29
        li      %r4, 1
        bl      _Toy_803064B8
        .else
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        mr      %r3, %r29
        beq     6f
        li      %r4, 2
        bl      _Toy_803064B8
        b       7f
6:      li      %r4, 3
        bl      _Toy_803064B8
7:
        .endif
        lhz     %r0, 0(%r27)
        clrlwi  %r3, %r3, 16
        cmplw   %r3, %r0
        beq     9f
        addi    %r27, %r27, 6
        addi    %r26, %r26, 1
        b       5b
9:      sth     %r0, 2 * \column(%r28)
        addi    %r28, %r28, 6
8:      addi    %r29, %r29, 1
        cmpwi   %r29, 293
        blt     4b
        .endr
        lmw     %r26, 16(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        .org    0x803067BC - 0x80304B0C
Toy_803067BC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        stw     %r28, 16(%r1)
        lis     %r5, 0x804D6E64@ha
        lwz     %r5, 0x804D6E64@l(%r5)
        slwi    %r3, %r3, 1
        add     %r31, %r5, %r3
        cmpwi   %r4, 0
        bne     fill_reverse
        li      %r30, 0
fill_forward:
        bl      gmMainLib_GetTrophyCount
        lha     %r0, 0(%r3)
        cmpw    %r0, %r30
        ble     fill_done
        lis     %r4, 0x804D6EDC@ha
        lwz     %r4, 0x804D6EDC@l(%r4)
        mulli   %r5, %r30, 6
        lhzx    %r0, %r31, %r5
        slwi    %r5, %r30, 1
        sthx    %r0, %r4, %r5
        addi    %r30, %r30, 1
        b       fill_forward
fill_reverse:
        bl      gmMainLib_GetTrophyCount
        lha     %r29, 0(%r3)
        lis     %r4, 0x804D6EDC@ha
        lwz     %r28, 0x804D6EDC@l(%r4)
        li      %r30, 0
1:      cmpw    %r30, %r29
        bge     fill_done
        # Positions past the order's 293 entries are left alone.
        subf    %r5, %r30, %r29
        cmpwi   %r5, 293
        bge     2f
        mulli   %r6, %r30, 6
        lhzx    %r0, %r31, %r6
        slwi    %r5, %r5, 1
        sthx    %r0, %r28, %r5
2:      addi    %r30, %r30, 1
        b       1b
fill_done:
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        lwz     %r28, 16(%r1)
        lwz     %r0, 36(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
