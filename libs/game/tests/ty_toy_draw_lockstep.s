# The random trophy draw and a trophy's parameter at their guest addresses,
# written from their steps: the draw's candidate lists in its frame, its
# store choices and category queries, the chance against the limit and
# the three draws; the parameter's two table searches, the language
# questions, the jump through the kind table and the integer conversion.
        .globl  Toy_80305058
        .globl  Toy_803060BC
        .text

        # The store choice: r3 = the state halfwords' base.
        .macro  choose_store
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     working\@
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        beq     working\@
        bl      gmMainLib_GetTrophyFlags
        b       chosen\@
working\@:
        mr      %r3, %r27
chosen\@:
        .endm

        # A marked trophy (bit 14 of its halfword) is a candidate.
        .macro  marked_candidate
        choose_store
        lhzx    %r0, %r3, %r28
        andi.   %r0, %r0, 0x4000
        bne     candidate
        .endm

        # The category query of trophy r26 against the flipped category in \reg.
        .macro  category_is reg
        mr      %r3, %r26
        li      %r4, 6
        bl      Toy_803060BC
        stw     \reg, 0x95C(%r1)
        stw     %r29, 0x958(%r1)
        lfd     %f0, 0x958(%r1)
        fsubs   %f0, %f0, %f31
        fcmpu   %cr0, %f0, %f1
        .endm

Toy_80305058:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x9B0(%r1)
        stfd    %f31, 0x9A8(%r1)
        stfd    %f30, 0x9A0(%r1)
        fmr     %f30, %f1
        stmw    %r17, 0x964(%r1)
        mr      %r21, %r3
        mr      %r24, %r4
        mr      %r25, %r5
        lis     %r27, 0x804A
        addi    %r27, %r27, 0x2856
        addi    %r18, %r1, 0x2C
        addi    %r19, %r1, 0x4C0
        xoris   %r20, %r21, 0x8000
        xoris   %r23, %r24, 0x8000
        li      %r22, 0
        li      %r26, 0
        li      %r28, 0
        lis     %r29, 0x4330
        li      %r30, 0
        li      %r31, 0
        lfd     %f31, -7440(%r2)
trophy:
        lwz     %r17, -18412(%r13)
        bl      lbLang_IsSettingUS
        cmpwi   %r3, 0
        beq     available
        b       2f
1:      cmpw    %r0, %r26
        beq     next
        addi    %r17, %r17, 2
2:      lha     %r0, 0(%r17)
        cmpwi   %r0, -1
        bne     1b
available:
        cmpwi   %r21, 99
        bne     first
        marked_candidate
        cmpwi   %r24, 99
        beq     next
        category_is %r23
        bne     next
        cmpwi   %r25, 0
        beq     candidate
        marked_candidate
        b       next
first:
        category_is %r20
        bne     second
        cmpwi   %r25, 0
        beq     candidate
        marked_candidate
        b       next
second:
        cmpwi   %r24, 99
        beq     next
        category_is %r23
        bne     next
        cmpwi   %r25, 0
        beq     candidate
        marked_candidate
        b       next
candidate:
        choose_store
        lhzx    %r0, %r3, %r28
        clrlwi. %r0, %r0, 24
        beq     3f
        slwi    %r0, %r31, 2
        stwx    %r26, %r19, %r0
        addi    %r31, %r31, 1
        b       4f
3:      slwi    %r0, %r30, 2
        stwx    %r26, %r18, %r0
        addi    %r30, %r30, 1
4:      addi    %r22, %r22, 1
next:
        addi    %r26, %r26, 1
        addi    %r28, %r28, 2
        cmpwi   %r26, 293
        blt     trophy
        cmpwi   %r22, 0
        bne     choose
        li      %r3, -1
        b       epilogue
choose:
        lfs     %f0, -7448(%r2)
        fcmpu   %cr0, %f30, %f0
        cror    2, 1, 2
        bne     5f
        li      %r0, 1
        b       7f
5:      cmpwi   %r31, 0
        bne     6f
        li      %r0, 1
        b       7f
6:      bl      TUL_Randf
        fmr     %f31, %f1
        li      %r3, 100
        bl      TUL_Randi
        xoris   %r3, %r3, 0x8000
        lis     %r0, 0x4330
        stw     %r3, 0x95C(%r1)
        lfd     %f1, -7440(%r2)
        stw     %r0, 0x958(%r1)
        lfd     %f0, 0x958(%r1)
        fsubs   %f0, %f0, %f1
        fadds   %f0, %f0, %f31
        fcmpu   %cr0, %f0, %f30
        li      %r0, 1
        blt     7f
        li      %r0, 0
7:      cmpwi   %r0, 0
        beq     8f
        cmpwi   %r30, 0
        beq     8f
        mr      %r3, %r30
        bl      TUL_Randi
        cmpw    %r3, %r30
        ble     9f
        li      %r3, 0
9:      slwi    %r0, %r3, 2
        addi    %r3, %r1, 0x2C
        lwzx    %r3, %r3, %r0
        b       epilogue
8:      mr      %r3, %r31
        bl      TUL_Randi
        cmpw    %r3, %r31
        ble     10f
        li      %r3, 0
10:     slwi    %r0, %r3, 2
        addi    %r3, %r1, 0x4C0
        lwzx    %r3, %r3, %r0
epilogue:
        lmw     %r17, 0x964(%r1)
        lwz     %r0, 0x9B4(%r1)
        lfd     %f31, 0x9A8(%r1)
        lfd     %f30, 0x9A0(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x9B0
        blr

        .org    0x803060BC - 0x80305058
Toy_803060BC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r27, 28(%r1)
        mr      %r27, %r3
        mr      %r28, %r4
        li      %r29, 0
        li      %r30, 0
        lwz     %r31, -18400(%r13)
        b       2f
1:      lwz     %r0, 0(%r31)
        cmpw    %r0, %r27
        bne     3f
        li      %r29, 1
        b       4f
3:      addi    %r31, %r31, 36
2:      lwz     %r0, 0(%r31)
        cmpwi   %r0, -1
        bne     1b
4:      bl      lbLang_IsSettingJP
        cmpwi   %r3, 0
        beq     5f
        bl      lbLang_IsSavedLanguageUS
        cmpwi   %r3, 0
        beq     5f
        li      %r30, 1
        b       6f
5:      bl      lbLang_IsSettingUS
        cmpwi   %r3, 0
        beq     6f
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        beq     6f
        li      %r30, 1
6:      lwz     %r4, -18396(%r13)
        b       8f
7:      addi    %r4, %r4, 36
8:      lwz     %r0, 0(%r4)
        cmpwi   %r0, -1
        beq     9f
        cmpw    %r0, %r27
        bne     7b
9:      cmplwi  %r28, 8
        bgt     param_done
        lis     %r3, 0x803FE280@ha
        slwi    %r0, %r28, 2
        addi    %r3, %r3, 0x803FE280@l
        lwzx    %r12, %r3, %r0
        mtctr   %r12
        bctr

        # The kind blocks from +0xD0: 0x20 bytes apart for the floats, 8 for the integers.
        .irp    kind, 0, 1, 2, 3, 4, 5
        .org    0x803060BC - 0x80305058 + 0xD0 + 0x20 * \kind
        cmpwi   %r30, 0
        beq     table_b\kind
        cmpwi   %r29, 0
        beq     table_b\kind
        lfs     %f1, 8 + 4 * \kind(%r31)
        b       param_done
table_b\kind:
        lfs     %f1, 8 + 4 * \kind(%r4)
        b       param_done
        .endr
        .org    0x803060BC - 0x80305058 + 0x190
        lbz     %r3, 0x20(%r4)
        b       convert
        .org    0x803060BC - 0x80305058 + 0x198
        lbz     %r3, 0x21(%r4)
        b       convert
        .org    0x803060BC - 0x80305058 + 0x1A0
        lwz     %r3, 4(%r4)
convert:
        lis     %r0, 0x4330
        lfd     %f1, -7440(%r2)
        xoris   %r3, %r3, 0x8000
        stw     %r3, 20(%r1)
        stw     %r0, 16(%r1)
        lfd     %f0, 16(%r1)
        fsubs   %f1, %f0, %f1
param_done:
        lmw     %r27, 28(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr
