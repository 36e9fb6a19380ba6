# The versus match's end and the tournament's stage select, match and
# results ends at their guest addresses, written from their steps; callees
# are host stand-ins linked by address.
        .globl  onExitVs, gm_801B1788, gm_801B1834, gm_801B1AD4
        .text
        .set    BASE, 0x801B15C8
        .set    TOUR, 0x804771C4        # the tournament record, read for its +4
        .set    LAST, 0x80477738        # the tournament's copy of the last result
        .include "sub24d_guest.inc"

start:
onExitVs:
        enter   24
        stmw    %r30, 16(%r1)
        mr      %r31, %r3
        li      %r4, 4
        li      %r5, 3
        bl      gmVsVantor_ExitVs
        mr      %r3, %r31
        bl      gm_GetGameModeStateExitData
        addi    %r31, %r3, 100
        li      %r30, 6
1:      lbz     %r0, 0(%r31)
        cmplwi  %r0, 3
        beq     2f
        lwz     %r3, 32(%r31)
        bl      gm_80162A98
        lhz     %r3, 10(%r31)
        bl      gm_RecordSelfDestructs
        lwz     %r3, 68(%r31)
        bl      gm_80162A4C
2:      addi    %r31, %r31, 168
        addi    %r30, %r30, -1
        cmpwi   %r30, 0
        bne     1b
        lmw     %r30, 16(%r1)
        leave   24

        pad_to  0x801B1788
gm_801B1788:
        enter   24
        stw     %r31, 20(%r1)
        bl      gm_GetGameModeStateExitData
        mr      %r31, %r3
        lbz     %r0, 4(%r31)
        cmplwi  %r0, 0
        beq     1f
        li      %r3, 4
        bl      gm_SetNextGameModeStateId
        lhz     %r31, 30(%r31)
        bl      gm_GetTournamentData
        stw     %r31, 40(%r3)
        b       4f
1:      lis     %r3, TOUR@ha
        lwz     %r0, TOUR@l+4(%r3)
        cmplwi  %r0, 0
        beq     2f
        bl      gm_GetTournamentData
        li      %r0, 0
        stb     %r0, 50(%r3)
        li      %r3, 2
        b       3f
2:      bl      gm_8019A828
        li      %r3, 1
3:      bl      gm_SetNextGameModeStateId
4:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x801B1834
gm_801B1834:
        enter   24
        stmw    %r30, 16(%r1)
        bl      gm_GetGameModeStateExitData
        mr      %r31, %r3
        addi    %r3, %r31, 12
        bl      gmVsVantor_WasAnyPlayerHuman
        cmpwi   %r3, 0
        beq     1f
        lbz     %r3, 17(%r31)
        lbz     %r4, 16(%r31)
        bl      gm_SetupHumanResultsScreen
        addi    %r3, %r31, 12
        bl      gm_80162800
        mr      %r4, %r3
        lwz     %r0, 20(%r31)
        li      %r3, 60
        divwu   %r3, %r0, %r3
        bl      gm_SetupResultsScreenPlayTime
1:      li      %r30, 6
        addi    %r3, %r31, 12
        bl      gm_MatchHasMultipleWinners
        cmpwi   %r3, 0
        beq     2f
        addi    %r3, %r31, 12
        bl      gm_8018F1B0
        cmpwi   %r3, 0
        beq     2f
        li      %r30, 5
2:      mr      %r3, %r30
        bl      gm_SetNextGameModeStateId
        lmw     %r30, 16(%r1)
        leave   24

        pad_to  0x801B1AD4
gm_801B1AD4:
        enter   24
        stw     %r31, 20(%r1)
        bl      gm_GetGameModeStateEnterData
        mr      %r31, %r3
        lis     %r4, LAST@ha
        addi    %r4, %r4, LAST@l
        addi    %r5, %r31, 8
        li      %r0, 8828 / 4
        mtctr   %r0
1:      lwz     %r0, 0(%r5)
        addi    %r5, %r5, 4
        stw     %r0, 0(%r4)
        addi    %r4, %r4, 4
        bdnz    1b
        addi    %r3, %r31, 8
        bl      gm_801688AC
        bl      gm_8016247C
        lis     %r3, TOUR@ha
        lwz     %r0, TOUR@l+4(%r3)
        cmplwi  %r0, 0
        beq     2f
        bl      gm_8019E634
        li      %r3, 2
        bl      gm_SetNextGameModeStateId
        b       3f
2:      li      %r3, 1
        bl      gm_SetNextGameModeStateId
        bl      gm_GetTournamentData
        li      %r0, 31
        stw     %r0, 0(%r3)
3:      lwz     %r31, 20(%r1)
        leave   24
        pad_to  0x801B1B74
