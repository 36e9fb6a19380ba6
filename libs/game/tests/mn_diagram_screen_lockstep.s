# The records grid's redraw and screen build, at their guest addresses,
# written from their steps: the redraw keeps its arguments in r28..r31 saved
# in fixed slots, the build in r25..r31 saved by a store-multiple; both test
# the mode byte of the record as the steps read it.
        .globl  mnDiagram_RefreshGrid
        .globl  mnDiagram_CreateScreen
        .text
        .set    BASE, 0x80241730
        .include "sub24d_guest.inc"

        .set    MENU_STATE, 0x804A04F0
        .set    SCREEN_MODEL, 0x804A0824
        .set    CURSOR_MODEL, 0x804A0814
        .set    INTRO_ANIM, 0x803EE768
        .set    PASS_WORD, 0x804D783C

        # byte 13 of the process record in r3 takes the scheduler's pass bits
        .macro  stamp_pass
        lis     %r4, PASS_WORD@ha
        lwz     %r0, PASS_WORD@l(%r4)
        lbz     %r4, 13(%r3)
        rlwinm  %r0, %r0, 4, 26, 27
        rlwinm  %r4, %r4, 0, 28, 25
        or      %r0, %r4, %r0
        stb     %r0, 13(%r3)
        .endm

start:
mnDiagram_RefreshGrid:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        stw     %r28, 24(%r1)
        mr      %r28, %r3
        mr      %r29, %r4
        mr      %r30, %r5
        lwz     %r31, 0x2C(%r3)
        bl      mnDiagram_ClearGrid
        lbz     %r0, 0x44(%r31)
        mr      %r3, %r28
        mr      %r4, %r29
        mr      %r5, %r30
        li      %r6, 1
        cmplwi  %r0, 1
        beq     1f
        li      %r6, 0
1:      bl      mnDiagram_DrawGridValues
        lbz     %r0, 0x44(%r31)
        mr      %r3, %r28
        mr      %r4, %r29
        mr      %r5, %r30
        cmplwi  %r0, 0
        bne     2f
        bl      mnDiagram_DrawFighterHeaders
        b       3f
2:      bl      mnDiagram_DrawNameHeaders
3:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        lwz     %r28, 24(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        pad_to  0x80243434
mnDiagram_CreateScreen:
        enter   72
        stmw    %r25, 44(%r1)
        clrlwi  %r31, %r3, 24
        li      %r3, 6
        li      %r4, 7
        li      %r5, 128
        bl      GObj_Create
        mr      %r30, %r3
        stw     %r3, -19088(%r13)
        lis     %r3, SCREEN_MODEL@ha
        lwz     %r3, SCREEN_MODEL@l(%r3)
        bl      TUL_JObjLoadJoint
        mr      %r29, %r3
        lbz     %r4, -15959(%r13)
        mr      %r3, %r30
        mr      %r5, %r29
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r30
        lis     %r4, TUL_GObj_JObjCallback@ha
        addi    %r4, %r4, TUL_GObj_JObjCallback@l
        li      %r5, 6
        li      %r6, 128
        bl      GObj_SetupGXLink
        lis     %r28, SCREEN_MODEL@ha
        addi    %r28, %r28, SCREEN_MODEL@l
        mr      %r3, %r29
        lwz     %r4, 4(%r28)
        lwz     %r5, 8(%r28)
        lwz     %r6, 12(%r28)
        bl      TUL_JObjAddAnimAll
        mr      %r3, %r29
        lfs     %f1, -14940(%r2)
        bl      TUL_JObjReqAnimAll
        li      %r3, 80
        bl      TUL_MemAlloc
        mr.     %r28, %r3
        bne     1f
        lis     %r3, 0x803EE798@ha
        addi    %r3, %r3, 0x803EE798@l
        crclr   6
        bl      OSReport
        lis     %r3, 0x803EE7B0@ha
        addi    %r3, %r3, 0x803EE7B0@l
        li      %r4, 2318
        lis     %r5, 0x803EE7BC@ha
        addi    %r5, %r5, 0x803EE7BC@l
        bl      __assert
1:      lis     %r27, MENU_STATE@ha
        addi    %r27, %r27, MENU_STATE@l
        lbz     %r0, 0(%r27)
        stb     %r0, 0(%r28)
        lhz     %r0, 2(%r27)
        sth     %r0, 2(%r28)
        stb     %r31, 4(%r28)
        lhz     %r0, 0x3C(%r28)
        clrlwi  %r0, %r0, 24
        sth     %r0, 0x3C(%r28)
        lhz     %r0, 0x3C(%r28)
        rlwinm  %r0, %r0, 0, 16, 23
        sth     %r0, 0x3C(%r28)
        lhz     %r0, 0x3E(%r28)
        clrlwi  %r0, %r0, 24
        sth     %r0, 0x3E(%r28)
        lhz     %r0, 0x3E(%r28)
        rlwinm  %r0, %r0, 0, 16, 23
        sth     %r0, 0x3E(%r28)
        li      %r0, 0
        stw     %r0, 0x40(%r28)
        stw     %r0, 0x4C(%r28)
        stw     %r0, 0x48(%r28)
        bl      GetNameCount
        cmpwi   %r3, 0
        beq     2f
        bl      gmMainLib_GetGameRules
        lbz     %r0, 13(%r3)
        stb     %r0, 0x44(%r28)
        b       3f
2:      bl      gmMainLib_GetGameRules
        li      %r0, 0
        stb     %r0, 13(%r3)
        bl      gmMainLib_GetGameRules
        lbz     %r0, 13(%r3)
        stb     %r0, 0x44(%r28)
3:      mr      %r3, %r30
        li      %r4, 0
        lis     %r5, TUL_Free@ha
        addi    %r5, %r5, TUL_Free@l
        mr      %r6, %r28
        bl      GObj_InitUserData
        li      %r27, 0
        addi    %r26, %r28, 8
4:      mr      %r3, %r29
        mr      %r4, %r26
        mr      %r5, %r27
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        addi    %r27, %r27, 1
        addi    %r26, %r26, 4
        cmpwi   %r27, 13
        blt     4b
        mr      %r3, %r30
        lis     %r4, mnDiagram_OnFrame@ha
        addi    %r4, %r4, mnDiagram_OnFrame@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        stamp_pass
        cmplwi  %r31, 0
        bne     9f
        lwz     %r3, 0x0C(%r28)
        lis     %r4, INTRO_ANIM@ha
        lfs     %f1, (INTRO_ANIM + 4)@l(%r4)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, 0x0C(%r28)
        bl      TUL_JObjAnimAll
        li      %r3, 6
        li      %r4, 7
        li      %r5, 128
        bl      GObj_Create
        mr      %r27, %r3
        lis     %r3, CURSOR_MODEL@ha
        lwz     %r3, CURSOR_MODEL@l(%r3)
        bl      TUL_JObjLoadJoint
        mr      %r5, %r3
        lbz     %r4, -15959(%r13)
        mr      %r3, %r27
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r27
        lis     %r4, TUL_GObj_JObjCallback@ha
        addi    %r4, %r4, TUL_GObj_JObjCallback@l
        li      %r5, 4
        li      %r6, 128
        bl      GObj_SetupGXLink
        mr      %r3, %r27
        lis     %r4, mnDiagram_CursorProc@ha
        addi    %r4, %r4, mnDiagram_CursorProc@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        stamp_pass
        lwz     %r28, 0x2C(%r30)
        lbz     %r0, 0x44(%r28)
        cmplwi  %r0, 0
        beq     5f
        bl      GetNameCount
        b       6f
5:      bl      mnDiagram_CountUnlockedFighters
6:      mr      %r27, %r3
        cmpwi   %r27, 7
        ble     7f
        lwz     %r3, 0x1C(%r28)
        li      %r4, 16
        bl      TUL_JObjClearFlagsAll
        lwz     %r3, 0x20(%r28)
        li      %r4, 16
        bl      TUL_JObjClearFlagsAll
        b       8f
7:      lwz     %r3, 0x1C(%r28)
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
        lwz     %r3, 0x20(%r28)
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
8:      cmpwi   %r27, 10
        ble     10f
        lwz     %r3, 0x18(%r28)
        li      %r4, 16
        bl      TUL_JObjClearFlagsAll
        lwz     %r3, 0x14(%r28)
        li      %r4, 16
        bl      TUL_JObjClearFlagsAll
        b       11f
10:     lwz     %r3, 0x18(%r28)
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
        lwz     %r3, 0x14(%r28)
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
11:     lbz     %r0, 0x44(%r28)
        cmplwi  %r0, 0
        beq     12f
        lhz     %r26, 0x3E(%r28)
        b       13f
12:     lhz     %r26, 0x3C(%r28)
13:     mr      %r3, %r30
        bl      mnDiagram_ClearGrid
        clrlwi  %r25, %r26, 24
        srwi    %r26, %r26, 8
        lbz     %r0, 0x44(%r28)
        mr      %r3, %r30
        mr      %r4, %r25
        mr      %r5, %r26
        li      %r6, 1
        cmplwi  %r0, 1
        beq     14f
        li      %r6, 0
14:     bl      mnDiagram_DrawGridValues
        lbz     %r0, 0x44(%r28)
        mr      %r3, %r30
        mr      %r4, %r25
        mr      %r5, %r26
        cmplwi  %r0, 0
        beq     15f
        bl      mnDiagram_DrawNameHeaders
        b       9f
15:     bl      mnDiagram_DrawFighterHeaders
9:      lmw     %r25, 44(%r1)
        lwz     %r0, 76(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr
