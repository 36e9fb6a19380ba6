# The target test's match exit at its guest address, written from its steps:
# the selection's bit by the guest's word shift (held in r24), the unsigned compares of the
# best time and count, the time read afresh at each use, the unlock checks and
# the flow after them.
        .globl  gm_801B65D4
        .text
        .set    BASE, 0x801B65D4
        .include "sub24d_guest.inc"

start:
gm_801B65D4:
        enter   64
        stmw    %r24, 32(%r1)
        lis     %r4, 0x804D
        lwz     %r31, 0x3EE0(%r4)
        bl      gm_GetGameModeStateExitData
        mr      %r30, %r3
        lwz     %r0, 20(%r30)
        li      %r3, 60
        divwu   %r3, %r0, %r3
        bl      gm_80162968
        lhz     %r3, 114(%r30)
        bl      gm_8016247C
        lbz     %r0, 16(%r30)
        cmplwi  %r0, 8
        bne     1f
        li      %r3, 1
        bl      gm_SetNextGameModeStateId
        b       99f
1:      lbz     %r3, 0x584(%r31)
        bl      gm_CKindToSelKind
        clrlwi  %r29, %r3, 24
        li      %r24, 1
        slw     %r24, %r24, %r29
        mr      %r3, %r29
        bl      gmMainLib_8015D438
        mr      %r28, %r3
        mr      %r3, %r29
        bl      gmMainLib_8015D450
        mr      %r27, %r3
        addi    %r3, %r1, 20
        addi    %r4, %r1, 16
        bl      Ground_801C1DE4
        lwz     %r26, 20(%r1)
        lwz     %r25, 16(%r1)
        cmpwi   %r26, 0
        bne     5f
        bl      gmMainLib_8015EDBC
        lwz     %r0, 8(%r3)
        and.    %r0, %r0, %r24
        beq     2f
        lwz     %r0, 20(%r30)
        lwz     %r3, 0(%r27)
        cmplw   %r0, %r3
        bge     3f
        stw     %r0, 0(%r27)
        b       3f
2:      lwz     %r0, 20(%r30)
        stw     %r0, 0(%r27)
        bl      gmMainLib_8015EDBC
        lwz     %r0, 8(%r3)
        or      %r0, %r0, %r24
        stw     %r0, 8(%r3)
3:      bl      gmMainLib_8015ED98
        lwz     %r0, 28(%r3)
        or      %r0, %r0, %r24
        stw     %r0, 28(%r3)
        bl      gmMainLib_8015EDB0
        lwz     %r0, 4(%r3)
        or      %r0, %r0, %r24
        stw     %r0, 4(%r3)
5:      mr      %r3, %r29
        bl      gmMainLib_8015D48C
        cmpwi   %r3, 0
        beq     7f
        cmpwi   %r26, 0
        bne     20f
        lwz     %r0, 20(%r30)
        lwz     %r3, 0(%r28)
        cmplw   %r0, %r3
        bge     10f
        stw     %r0, 0(%r28)
        b       10f
7:      cmpwi   %r26, 0
        bne     8f
        mr      %r3, %r29
        li      %r4, 1
        bl      gmMainLib_8015D4E8
        lwz     %r0, 20(%r30)
        stw     %r0, 0(%r28)
        b       10f
8:      subf    %r0, %r26, %r25
        lwz     %r3, 0(%r28)
        cmplw   %r3, %r0
        bge     20f
        stw     %r0, 0(%r28)
        b       20f
10:     bl      gm_801733D8
        clrlwi  %r26, %r3, 24
        bl      gm_8017341C
        clrlwi  %r3, %r3, 16
        cmplwi  %r3, 328
        beq     11f
        bl      gm_80164504
11:     bl      gm_80173AA4
        bl      gm_80173EEC
        li      %r3, 128
        bl      gm_80172898
        cmplwi  %r26, 33
        beq     20f
        lbz     %r3, 0x584(%r31)
        lbz     %r4, 0x585(%r31)
        lis     %r5, 0x804D
        lbz     %r5, 0x68E8(%r5)
        lbz     %r6, 0x586(%r31)
        mr      %r7, %r26
        li      %r8, 15
        bl      gm_InitChallengerData
        li      %r3, 20
        bl      gm_SetPendingGameMode
        bl      gm_SetNewGameModePending
        b       99f
20:     li      %r3, 15
        lis     %r4, 0x804D
        lbz     %r4, 0x68E8(%r4)
        bl      gm_80173754
        cmpwi   %r3, 0
        bne     99f
        li      %r3, 0
        bl      gm_SetNextGameModeStateId
99:     lmw     %r24, 32(%r1)
        leave   64
