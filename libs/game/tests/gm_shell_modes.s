# The mode unit's scene preload, minor-scene runner and major-mode runner,
# written from their steps at their guest addresses for the lockstep tests
# of their ports. The runner keeps r25-r31 as its steps give them; the
# others keep what lives across calls in saved registers or, where every
# callee is a host stand-in, in r9-r10.

        .set    SM_HI, 0x8048
        .set    SM, -25296              # state_machine, 0x80479D30
        .set    RESET_HI, 0x8047
        .set    RESET_REQUEST, -20236   # 0x8046B0F4
        .set    RESET_DONE, -20240      # 0x8046B0F0

        .globl  preloadState, gm_801A4014, runGameMode

        .text
preloadState:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        mr      %r10, %r3
        lbz     %r3, 1(%r10)
        bl      lbDvd_80018CF4
        lbz     %r0, 12(%r10)
        cmplwi  %r0, 5
        beq     1f
        cmplwi  %r0, 43
        beq     1f
        cmplwi  %r0, 8
        beq     2f
        li      %r3, 0x4800
        b       3f
1:      li      %r3, 0
        ori     %r3, %r3, 0xC000
        b       3f
2:      li      %r3, 0x2400
3:      bl      TUL_SisLib_803A6048
        bl      lbDvd_GetPreloadCacheScene
        mr      %r9, %r3
        li      %r3, 2
        bl      lbHeap_80015BB8
        cmpwi   %r3, 0
        bne     4f
        li      %r0, 1
        stw     %r0, 0(%r9)
4:      li      %r3, 3
        bl      lbHeap_80015BB8
        cmpwi   %r3, 0
        bne     5f
        li      %r0, 1
        stw     %r0, 4(%r9)
5:      bl      lbDvd_80018254
        bl      lbCardNew_ForgetMemory
        bl      lbCardGame_Reset
        bl      lbSnap_8001E27C
        bl      Toy_803127D4
        bl      tyDisplay_8031C8B8
        lwz     %r0, 28(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x801A4014 - 0x801A3F48
gm_801A4014:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r25, 28(%r1)
        lis     %r4, SM_HI
        addi    %r31, %r4, SM
        addi    %r29, %r31, 3
        mr      %r28, %r3
        lbz     %r5, 0(%r29)
        li      %r27, 0
        cmplwi  %r5, 255
        bge     .Lchosen
        subfic  %r0, %r5, 255
        mtctr   %r0
        lwz     %r6, 16(%r28)
.Lindex:
        mr      %r27, %r6
1:      lbz     %r0, 0(%r27)
        cmplwi  %r0, 255
        beq     2f
        cmplw   %r0, %r5
        beq     .Lchosen
        addi    %r27, %r27, 24
        b       1b
2:      addi    %r5, %r5, 1
        bdnz    .Lindex
        li      %r27, 0
.Lchosen:
        lbz     %r0, 0(%r27)
        stb     %r0, 0(%r29)
        mr      %r3, %r27
        bl      preloadState
        lwz     %r12, 4(%r27)
        cmplwi  %r12, 0
        beq     1f
        mr      %r3, %r27
        mtctr   %r12
        bctrl
1:      lbz     %r3, 12(%r27)
        bl      gm_FindGameSceneHandler
        mr      %r26, %r3
        bl      gm_801A4BD4
        addi    %r25, %r27, 12
        mr      %r3, %r25
        bl      gm_801A4B88
        lwz     %r12, 8(%r26)
        cmplwi  %r12, 0
        beq     2f
        lwz     %r3, 16(%r27)
        mtctr   %r12
        bctrl
2:      lwz     %r3, 4(%r26)
        mr      %r4, %r25
        bl      gm_801A4D34
        lis     %r30, RESET_HI
        addi    %r30, %r30, RESET_REQUEST
        lwz     %r0, 0(%r30)
        cmpwi   %r0, 0
        bne     3f
        lwz     %r12, 12(%r26)
        cmplwi  %r12, 0
        beq     3f
        lwz     %r3, 20(%r27)
        mtctr   %r12
        bctrl
3:      lwz     %r0, 0(%r30)
        cmpwi   %r0, 0
        bne     .Lafter_choice
        lwz     %r12, 8(%r27)
        cmplwi  %r12, 0
        beq     4f
        mr      %r3, %r27
        mtctr   %r12
        bctrl
4:      lbz     %r0, 0(%r29)
        stb     %r0, 1(%r29)
        lbz     %r4, 2(%r29)
        cmplwi  %r4, 0
        beq     5f
        subi    %r0, %r4, 1
        stb     %r0, 0(%r29)
        li      %r0, 0
        stb     %r0, 2(%r29)
        b       .Lafter_choice
5:      lwz     %r5, 16(%r28)
        lbz     %r6, 0(%r29)
6:      lbz     %r0, 0(%r5)
        cmplwi  %r0, 255
        beq     7f
        cmplw   %r0, %r6
        bgt     8f
        addi    %r5, %r5, 24
        b       6b
7:      lwz     %r5, 16(%r28)
        lbz     %r0, 0(%r5)
        cmplwi  %r0, 255
        bne     8f
        li      %r0, 0
8:      stb     %r0, 0(%r29)
.Lafter_choice:
        bl      lb_8001CDB4
        li      %r3, 11
        bl      lbCardNew_CompleteAllTasks
        bl      lbMzmv_8001F800
        lwz     %r0, 0(%r30)
        cmpwi   %r0, 0
        beq     .Lrunner_done
        bl      lbAudioAx_80027DBC
        bl      TUL_PadReset
1:      bl      lbCardNew_CompleteNextTask
        cmpwi   %r3, 11
        beq     1b
        bl      DVDCheckDisk
        cmpwi   %r3, 0
        bne     2f
        li      %r3, 1
        li      %r4, 0
        li      %r5, 0
        bl      OSResetSystem
2:      bl      lbMzmv_8001F800
3:      li      %r3, 1
        bl      TUL_DevComIsBusy
        cmpwi   %r3, 0
        bne     3b
        bl      gmMainLib_8015FBA4
        bl      gm_GetAllGameModes
        mr      %r3, %r31
        li      %r4, 20
        bl      memzero
        bl      gm_801A3EF4
        li      %r0, 1
        lis     %r3, RESET_HI
        stw     %r0, RESET_DONE(%r3)
        li      %r3, 40
        bl      gm_ChangeGameModeAfterCurrentScene
        li      %r3, 0
        bl      TUL_VISetBlack
.Lrunner_done:
        lmw     %r25, 28(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

        .org    0x801A43A0 - 0x801A3F48
# r31 = the mode's entry, r30 = a mode id, r29 = state_machine; the six
# state bytes are copied as a word and a halfword.
runGameMode:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r29, 36(%r1)
        clrlwi  %r30, %r3, 24
        lis     %r29, SM_HI
        addi    %r29, %r29, SM
        bl      gm_GetAllGameModes
1:      lbz     %r0, 1(%r3)
        cmplwi  %r0, 45
        beq     2f
        cmplw   %r0, %r30
        beq     3f
        addi    %r3, %r3, 20
        b       1b
2:      li      %r3, 0
3:      mr      %r31, %r3
        li      %r0, 0
        stb     %r0, 12(%r29)
        stb     %r0, 3(%r29)
        stb     %r0, 4(%r29)
        stb     %r0, 5(%r29)
        lbz     %r3, 0(%r31)
        bl      lbDvd_80018F58
        lwz     %r12, 4(%r31)
        cmplwi  %r12, 0
        beq     .Lmode_test
        mtctr   %r12
        bctrl
        b       .Lmode_test
.Lmode_scene:
        lwz     %r12, 16(%r29)
        cmplwi  %r12, 0
        beq     .Lmode_own
        mtctr   %r12
        bctrl
        clrlwi  %r30, %r3, 24
        cmplwi  %r30, 45
        beq     .Lmode_own
        lwz     %r0, 0(%r29)
        lhz     %r4, 4(%r29)
        stw     %r0, 6(%r29)
        sth     %r4, 10(%r29)
        li      %r0, 0
        stb     %r0, 12(%r29)
        stb     %r0, 3(%r29)
        stb     %r0, 4(%r29)
        stb     %r0, 5(%r29)
        bl      gm_GetAllGameModes
1:      lbz     %r0, 1(%r3)
        cmplwi  %r0, 45
        beq     2f
        cmplw   %r0, %r30
        beq     3f
        addi    %r3, %r3, 20
        b       1b
2:      li      %r3, 0
3:      bl      gm_801A4014
        lis     %r3, RESET_HI
        lwz     %r0, RESET_REQUEST(%r3)
        cmpwi   %r0, 0
        bne     .Lmode_test
        lwz     %r0, 6(%r29)
        lhz     %r4, 10(%r29)
        stw     %r0, 0(%r29)
        sth     %r4, 4(%r29)
        b       .Lmode_test
.Lmode_own:
        mr      %r3, %r31
        bl      gm_801A4014
.Lmode_test:
        lbz     %r0, 12(%r29)
        cmplwi  %r0, 0
        beq     .Lmode_scene
        lis     %r3, RESET_HI
        lwz     %r0, RESET_REQUEST(%r3)
        cmpwi   %r0, 0
        bne     4f
        lwz     %r12, 8(%r31)
        cmplwi  %r12, 0
        beq     4f
        mtctr   %r12
        bctrl
4:      lbz     %r3, 1(%r29)
        lmw     %r29, 36(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
        .org    0x801A43A0 + 368 - 0x801A3F48
