# Giving copies of one trophy at its guest address, every store choice
# spelled out at its own place: each asks the one-player test and, when
# that says no, the game mode (low byte 12), else the saved accessor.
        .globl  Toy_SetUnlockState
        .text
Toy_SetUnlockState:
        mflr    %r0
        lis     %r5, 0x804A
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r26, 40(%r1)
        mr      %r31, %r3
        mr      %r27, %r4
        addi    %r30, %r5, 0x26B8
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     w1
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     s1
w1:     addi    %r3, %r30, 0x19E
        b       j1
s1:     bl      gmMainLib_GetTrophyFlags
j1:     extsh   %r28, %r31
        slwi    %r29, %r28, 1
        lhzx    %r0, %r3, %r29
        clrlwi. %r0, %r0, 24
        bne     step3
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     w2
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     s2
w2:     addi    %r3, %r30, 0x19E
        b       j2
s2:     bl      gmMainLib_GetTrophyFlags
j2:     add     %r3, %r29, %r3
        lhz     %r0, 0(%r3)
        xori    %r0, %r0, 0x8000
        sth     %r0, 0(%r3)
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     w3
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     s3
w3:     lha     %r3, 0x3EC(%r30)
        b       j3
s3:     bl      gmMainLib_GetTrophyCount
        lha     %r3, 0(%r3)
j3:     addi    %r26, %r3, 1
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     w4
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     s4
w4:     extsh   %r0, %r26
        sth     %r0, 0x3EC(%r30)
        b       step3
s4:     extsh   %r26, %r26
        bl      gmMainLib_GetTrophyCount
        sth     %r26, 0(%r3)
step3:  bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     w5
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     s5
w5:     addi    %r3, %r30, 0x19E
        b       j5
s5:     bl      gmMainLib_GetTrophyFlags
j5:     lhzx    %r0, %r29, %r3
        clrlwi  %r0, %r0, 24
        add     %r0, %r0, %r27
        cmpwi   %r0, 255
        bgt     step5
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     w6
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     s6
w6:     addi    %r3, %r30, 0x19E
        b       j6
s6:     bl      gmMainLib_GetTrophyFlags
j6:     lhzx    %r0, %r29, %r3
        clrlwi  %r0, %r0, 24
        add     %r26, %r0, %r27
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     w7
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     s7
w7:     addi    %r3, %r30, 0x19E
        b       j7
s7:     bl      gmMainLib_GetTrophyFlags
j7:     add     %r3, %r29, %r3
        lhz     %r0, 0(%r3)
        rlwinm  %r0, %r0, 0, 16, 23
        add     %r0, %r0, %r26
        sth     %r0, 0(%r3)
        b       step6
step5:  bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     w8
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     s8
w8:     addi    %r3, %r30, 0x19E
        b       j8
s8:     bl      gmMainLib_GetTrophyFlags
j8:     add     %r4, %r29, %r3
        lhz     %r0, 0(%r4)
        rlwinm  %r3, %r0, 0, 16, 23
        ori     %r0, %r0, 0xFF
        sth     %r0, 0(%r4)
step6:  bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     w9
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     s9
w9:     lhz     %r4, 0x19A(%r30)
        addi    %r3, %r1, 20
        lhz     %r0, 0x19C(%r30)
        or      %r0, %r0, %r4
        sth     %r0, 20(%r1)
        b       j9
s9:     bl      gmMainLib_GetTrophyCategoryFlags
j9:     lhz     %r0, 0(%r3)
        andi.   %r0, %r0, 0x80
        beq     locked
        li      %r0, 1
        b       tested
locked: li      %r0, 0
tested: cmpwi   %r0, 0
        bne     step8
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     w10
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     s10
w10:    lha     %r0, 0x3EC(%r30)
        b       j10
s10:    bl      gmMainLib_GetTrophyCount
        lha     %r0, 0(%r3)
j10:    cmpwi   %r0, 250
        blt     step8
        li      %r0, 2
        stb     %r0, 0x194(%r30)
        li      %r3, 7
        li      %r4, 0
        li      %r5, 0
        bl      Toy_80305918
step8:  bl      _Toy_80304D30
        extsh   %r0, %r31
        cmpwi   %r0, 165
        bne     step10
        li      %r3, 20
        bl      gm_80164430
        cmpwi   %r3, 0
        bne     step10
        li      %r3, 20
        bl      gm_80164504
step10: mr      %r3, %r28
        li      %r4, 6
        bl      Toy_803060BC
        fctiwz  %f0, %f1
        stfd    %f0, 32(%r1)
        lwz     %r0, 36(%r1)
        cmpwi   %r0, 1
        bne     leave
        mr      %r3, %r28
        bl      gm_80172C44
leave:  lmw     %r26, 40(%r1)
        lwz     %r0, 68(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr
