# Giving a category's trophies at its guest address, written from its
# steps: in id order, or at random pass after pass, each trophy's category
# compared through the integer-to-float idiom and its mark flipped back in
# the store asked afresh.
        .globl  _Toy_803053C4
        .text

        .macro  states  base
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     1f
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     2f
1:      mr      %r3, \base
        b       3f
2:      bl      gmMainLib_GetTrophyFlags
3:
        .endm

        .macro  excluded id, skip
        lwz     %r25, -18412(%r13)
        bl      lbLang_IsSettingUS
        cmpwi   %r3, 0
        beq     4f
        b       3f
1:      cmpw    %r0, \id
        bne     2f
        li      %r0, 0
        b       5f
2:      addi    %r25, %r25, 2
3:      lha     %r0, 0(%r25)
        cmpwi   %r0, -1
        bne     1b
4:      li      %r0, 1
5:      cmpwi   %r0, 0
        beq     \skip
        .endm

_Toy_803053C4:
        mflr    %r0
        cmpwi   %r5, 0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stfd    %f31, 64(%r1)
        stmw    %r25, 36(%r1)
        mr      %r26, %r4
        beq     in_order
        lis     %r4, 0x804A
        lfd     %f31, -7440(%r2)
        addi    %r4, %r4, 0x284C
        addi    %r28, %r4, 0xA
        xoris   %r30, %r3, 0x8000
        lis     %r31, 0x4330
        b       pass_test
pass:
        li      %r27, 0
        li      %r29, 0
random_trophy:
        excluded %r27, random_next
        mr      %r3, %r27
        li      %r4, 6
        bl      Toy_803060BC
        stw     %r30, 28(%r1)
        stw     %r31, 24(%r1)
        lfd     %f0, 24(%r1)
        fsubs   %f0, %f0, %f31
        fcmpu   %cr0, %f0, %f1
        bne     random_left
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     random_left
        states  %r28
        lhzx    %r0, %r3, %r29
        clrlwi. %r0, %r0, 24
        bne     random_left
        li      %r3, 254
        bl      TUL_Randi
        addi    %r0, %r3, 1
        extsh   %r3, %r27
        mr      %r4, %r0
        bl      Toy_SetUnlockState
        states  %r28
        add     %r3, %r29, %r3
        lhz     %r0, 0(%r3)
        xori    %r0, %r0, 0x8000
        subi    %r26, %r26, 1
        sth     %r0, 0(%r3)
random_left:
        cmpwi   %r26, 0
        beq     pass_test
random_next:
        addi    %r27, %r27, 1
        cmpwi   %r27, 293
        addi    %r29, %r29, 2
        blt     random_trophy
pass_test:
        cmpwi   %r26, 0
        bne     pass
        b       epilogue
in_order:
        lis     %r4, 0x804A
        lfd     %f31, -7440(%r2)
        addi    %r4, %r4, 0x284C
        li      %r31, 0
        li      %r29, 0
        addi    %r30, %r4, 0xA
        xoris   %r28, %r3, 0x8000
        lis     %r27, 0x4330
order_trophy:
        excluded %r31, order_next
        mr      %r3, %r31
        li      %r4, 6
        bl      Toy_803060BC
        stw     %r28, 28(%r1)
        stw     %r27, 24(%r1)
        lfd     %f0, 24(%r1)
        fsubs   %f0, %f0, %f31
        fcmpu   %cr0, %f0, %f1
        bne     order_next
        li      %r3, 254
        bl      TUL_Randi
        addi    %r0, %r3, 1
        extsh   %r3, %r31
        mr      %r4, %r0
        bl      Toy_SetUnlockState
        states  %r30
        add     %r3, %r29, %r3
        lhz     %r0, 0(%r3)
        addic.  %r26, %r26, -1
        xori    %r0, %r0, 0x8000
        sth     %r0, 0(%r3)
        beq     epilogue
order_next:
        addi    %r31, %r31, 1
        cmpwi   %r31, 293
        addi    %r29, %r29, 2
        blt     order_trophy
epilogue:
        lmw     %r25, 36(%r1)
        lwz     %r0, 76(%r1)
        lfd     %f31, 64(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr
