# Giving trophies of one category at its guest address: at random (a coin
# per matching trophy, unowned ones only, passes until the number is given)
# or in id order; each gift's mark is flipped once more afterwards.
        .globl  _Toy_803053C4
        .text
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
        addi    %r28, %r4, 10
        xoris   %r30, %r3, 0x8000
        lis     %r31, 0x4330
        b       r_pass_test
r_pass: li      %r27, 0
        li      %r29, 0
r_trophy:
        lwz     %r25, -18412(%r13)
        bl      lbLang_IsSettingUS
        cmpwi   %r3, 0
        beq     r_allowed
        b       r_look
r_compare:
        cmpw    %r0, %r27
        bne     r_step
        li      %r0, 0
        b       r_join
r_step: addi    %r25, %r25, 2
r_look: lha     %r0, 0(%r25)
        cmpwi   %r0, -1
        bne     r_compare
r_allowed:
        li      %r0, 1
r_join: cmpwi   %r0, 0
        beq     r_next
        mr      %r3, %r27
        li      %r4, 6
        bl      Toy_803060BC
        stw     %r30, 28(%r1)
        stw     %r31, 24(%r1)
        lfd     %f0, 24(%r1)
        fsubs   %f0, %f0, %f31
        fcmpu   %cr0, %f0, %f1
        bne     r_done_test
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     r_done_test
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     w1
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     s1
w1:     mr      %r3, %r28
        b       j1
s1:     bl      gmMainLib_GetTrophyFlags
j1:     lhzx    %r0, %r29, %r3
        clrlwi. %r0, %r0, 24
        bne     r_done_test
        li      %r3, 254
        bl      TUL_Randi
        addi    %r0, %r3, 1
        extsh   %r3, %r27
        mr      %r4, %r0
        bl      Toy_SetUnlockState
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     w2
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     s2
w2:     mr      %r3, %r28
        b       j2
s2:     bl      gmMainLib_GetTrophyFlags
j2:     add     %r3, %r29, %r3
        lhz     %r0, 0(%r3)
        xori    %r0, %r0, 0x8000
        addi    %r26, %r26, -1
        sth     %r0, 0(%r3)
r_done_test:
        cmpwi   %r26, 0
        beq     r_pass_test
r_next: addi    %r27, %r27, 1
        cmpwi   %r27, 293
        addi    %r29, %r29, 2
        blt     r_trophy
r_pass_test:
        cmpwi   %r26, 0
        bne     r_pass
        b       leave
in_order:
        lis     %r4, 0x804A
        lfd     %f31, -7440(%r2)
        addi    %r4, %r4, 0x284C
        li      %r31, 0
        li      %r29, 0
        addi    %r30, %r4, 10
        xoris   %r28, %r3, 0x8000
        lis     %r27, 0x4330
o_trophy:
        lwz     %r25, -18412(%r13)
        bl      lbLang_IsSettingUS
        cmpwi   %r3, 0
        beq     o_allowed
        b       o_look
o_compare:
        cmpw    %r0, %r31
        bne     o_step
        li      %r0, 0
        b       o_join
o_step: addi    %r25, %r25, 2
o_look: lha     %r0, 0(%r25)
        cmpwi   %r0, -1
        bne     o_compare
o_allowed:
        li      %r0, 1
o_join: cmpwi   %r0, 0
        beq     o_next
        mr      %r3, %r31
        li      %r4, 6
        bl      Toy_803060BC
        stw     %r28, 28(%r1)
        stw     %r27, 24(%r1)
        lfd     %f0, 24(%r1)
        fsubs   %f0, %f0, %f31
        fcmpu   %cr0, %f0, %f1
        bne     o_next
        li      %r3, 254
        bl      TUL_Randi
        addi    %r0, %r3, 1
        extsh   %r3, %r31
        mr      %r4, %r0
        bl      Toy_SetUnlockState
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     w3
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     s3
w3:     mr      %r3, %r30
        b       j3
s3:     bl      gmMainLib_GetTrophyFlags
j3:     add     %r3, %r29, %r3
        lhz     %r0, 0(%r3)
        addic.  %r26, %r26, -1
        xori    %r0, %r0, 0x8000
        sth     %r0, 0(%r3)
        beq     leave
o_next: addi    %r31, %r31, 1
        cmpwi   %r31, 293
        addi    %r29, %r29, 2
        blt     o_trophy
leave:  lmw     %r25, 36(%r1)
        lwz     %r0, 76(%r1)
        lfd     %f31, 64(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr
