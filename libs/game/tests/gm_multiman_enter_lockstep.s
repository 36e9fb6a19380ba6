# The first multi-man mode's match enter at its guest address, written from
# its steps: the saved rules and player entries copied, the opponents' teams
# from entry 0's team as the human-player set-up left it, the in-match state
# started for entry 0's kind, and the saved record loaded on either branch of
# the cleared flag.
        .globl  gm_801B6BE8
        .text
        .set    BASE, 0x801B6BE8
        .include "sub24d_guest.inc"

        # r3 := the saved kind, sign-extended; r4 := 33
        .macro  kind_and_mode
        lbz     %r3, 0x14F8(%r31)
        extsb   %r3, %r3
        li      %r4, 33
        .endm

start:
gm_801B6BE8:
        enter   56
        stmw    %r28, 40(%r1)
        lis     %r4, 0x804D
        lwz     %r31, 0x3EE0(%r4)
        bl      gm_GetGameModeStateEnterData
        mr      %r30, %r3
        addi    %r5, %r31, 0x1494
        addi    %r6, %r30, -4
        li      %r0, 24
        mtctr   %r0
1:      lwzu    %r0, 4(%r5)
        stwu    %r0, 4(%r6)
        bdnz    1b
        mr      %r3, %r30
        bl      gm_801B69C0
        addi    %r3, %r30, 96
        bl      gm_SetupAllPlayerDefaults
        addi    %r5, %r31, 0x14F4
        addi    %r6, %r30, 92
        li      %r0, 54
        mtctr   %r0
2:      lwzu    %r0, 4(%r5)
        stwu    %r0, 4(%r6)
        bdnz    2b
        addi    %r3, %r30, 96
        lbz     %r4, 0x14F8(%r31)
        lbz     %r5, 0x14FB(%r31)
        li      %r6, 1
        lis     %r7, 0x804D
        lbz     %r7, 0x68F0(%r7)
        bl      gm_SetupHumanPlayer
        li      %r29, 1
        addi    %r28, %r30, 132
3:      lbz     %r0, 105(%r30)
        cmpwi   %r0, 0
        li      %r0, 0
        bne     4f
        li      %r0, 1
4:      stb     %r0, 9(%r28)
        addi    %r28, %r28, 36
        addi    %r29, %r29, 1
        cmpwi   %r29, 6
        blt     3b
        mr      %r3, %r30
        bl      gm_LoadRumbleEnabled
        lbz     %r3, 96(%r30)
        extsb   %r3, %r3
        li      %r4, 33
        bl      gm_80182554
        lbz     %r3, 0x14F8(%r31)
        bl      gm_CKindToSelKind
        clrlwi  %r3, %r3, 24
        bl      gmMainLib_8015D6A4
        mr      %r29, %r3
        kind_and_mode
        bl      gm_80182DF0
        mr      %r28, %r3
        lbz     %r3, 0x14F8(%r31)
        bl      gm_CKindToSelKind
        clrlwi  %r3, %r3, 24
        bl      gmMainLib_8015D6BC
        clrlwi  %r0, %r3, 31
        lbz     %r4, 0(%r28)
        rlwimi  %r4, %r0, 7, 24, 24
        stb     %r4, 0(%r28)
        kind_and_mode
        lbz     %r5, 0(%r28)
        rlwinm  %r5, %r5, 25, 31, 31
        bl      gm_80181A44
        lbz     %r0, 0(%r28)
        rlwinm. %r0, %r0, 25, 31, 31
        beq     5f
        lwz     %r0, 0(%r29)
        stw     %r0, 4(%r28)
        kind_and_mode
        lwz     %r5, 4(%r28)
        bl      gm_80181B64
        b       9f
5:      lwz     %r0, 0(%r29)
        sth     %r0, 2(%r28)
        kind_and_mode
        lhz     %r5, 2(%r28)
        bl      gm_80181AC8
        kind_and_mode
        lis     %r5, 0x1000
        addi    %r5, %r5, -1
        bl      gm_80181B64
9:      lmw     %r28, 40(%r1)
        leave   56
