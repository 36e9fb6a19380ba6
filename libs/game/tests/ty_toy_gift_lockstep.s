# Giving copies of a trophy at its guest address, written from its steps:
# every access to the state asks afresh which store to use (a one-player
# mode or game mode 12 takes the working copy), the first copy flips the
# mark and counts, the copy count saturates at 255, and the follow-up
# unlocks and calls come after.
        .globl  Toy_SetUnlockState
        .text

# The question of the store with the working-copy instruction given, ended
# by the saved-store call.
        .macro  ask     working:vararg
        cmpwi   %r3, 0
        bne     1f
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     2f
1:      \working
        b       3f
        .endm
        .macro  states
        ask     addi %r3, %r30, 0x19E
2:      bl      gmMainLib_GetTrophyFlags
3:
        .endm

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
        states
        extsh   %r28, %r31
        slwi    %r29, %r28, 1
        lhzx    %r0, %r3, %r29
        clrlwi. %r0, %r0, 24
        bne     add_copies
        bl      gm_IsCurrently1PMode
        states
        add     %r3, %r29, %r3
        lhz     %r0, 0(%r3)
        xori    %r0, %r0, 0x8000
        sth     %r0, 0(%r3)
        bl      gm_IsCurrently1PMode
        ask     lha %r3, 0x3EC(%r30)
2:      bl      gmMainLib_GetTrophyCount
        lha     %r3, 0(%r3)
3:      addi    %r26, %r3, 1
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     1f
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     2f
1:      extsh   %r0, %r26
        sth     %r0, 0x3EC(%r30)
        b       add_copies
2:      extsh   %r26, %r26
        bl      gmMainLib_GetTrophyCount
        sth     %r26, 0(%r3)
add_copies:
        bl      gm_IsCurrently1PMode
        states
        lhzx    %r0, %r29, %r3
        clrlwi  %r0, %r0, 24
        add     %r0, %r0, %r27
        cmpwi   %r0, 255
        bgt     saturate
        bl      gm_IsCurrently1PMode
        states
        lhzx    %r0, %r29, %r3
        clrlwi  %r0, %r0, 24
        add     %r26, %r0, %r27
        bl      gm_IsCurrently1PMode
        states
        add     %r3, %r29, %r3
        lhz     %r0, 0(%r3)
        rlwinm  %r0, %r0, 0, 16, 23
        add     %r0, %r0, %r26
        sth     %r0, 0(%r3)
        b       category_7
saturate:
        bl      gm_IsCurrently1PMode
        states
        add     %r4, %r29, %r3
        lhz     %r0, 0(%r4)
        rlwinm  %r3, %r0, 0, 16, 23
        ori     %r0, %r0, 0xFF
        sth     %r0, 0(%r4)
category_7:
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     1f
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        bne     2f
1:      lhz     %r4, 0x19A(%r30)
        addi    %r3, %r1, 20
        lhz     %r0, 0x19C(%r30)
        or      %r0, %r4, %r0
        sth     %r0, 20(%r1)
        b       3f
2:      bl      gmMainLib_GetTrophyCategoryFlags
3:      lhz     %r0, 0(%r3)
        andi.   %r0, %r0, 0x80
        beq     4f
        li      %r0, 1
        b       5f
4:      li      %r0, 0
5:      cmpwi   %r0, 0
        bne     completion
        bl      gm_IsCurrently1PMode
        ask     lha %r0, 0x3EC(%r30)
2:      bl      gmMainLib_GetTrophyCount
        lha     %r0, 0(%r3)
3:      cmpwi   %r0, 250
        blt     completion
        li      %r0, 2
        li      %r3, 7
        stb     %r0, 0x194(%r30)
        li      %r4, 0
        li      %r5, 0
        bl      Toy_80305918
completion:
        bl      _Toy_80304D30
        extsh   %r0, %r31
        cmpwi   %r0, 165
        bne     category
        li      %r3, 20
        bl      gm_80164430
        cmpwi   %r3, 0
        bne     category
        li      %r3, 20
        bl      gm_80164504
category:
        mr      %r3, %r28
        li      %r4, 6
        bl      Toy_803060BC
        fctiwz  %f0, %f1
        stfd    %f0, 32(%r1)
        lwz     %r0, 36(%r1)
        cmpwi   %r0, 1
        bne     epilogue
        mr      %r3, %r28
        bl      gm_80172C44
epilogue:
        lmw     %r26, 40(%r1)
        lwz     %r0, 68(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr
