# The records grid's scroll-arrow update, exit process and frame process,
# written from their steps at their guest addresses; their callees are host
# stand-ins.
        .text
        .set    MENU, 0x804A04F0
        .set    SWITCHED, 0x804A0500
        .set    CURRENT_PROC, 0x804D7838
        .set    PROC_PHASE, 0x804D783C
        .set    FIGHTER_ORDER, 0x804A0750
        .set    NAME_ORDER, 0x804A076C
        .set    INTRO_ANIM, 0x803EE768
        .set    EXIT_ANIM, 0x803EE774
        .set    ARROW_ANIM, 0x803EE780
        .set    BASE, 0x802417D0

        # r3 = the entry `k` valid entries after position r28 of `order`
        # (`n` positions, validity by `test` of the entry), or `n`.
        .macro  step_walk order, n, test, k
        li      %r27, \k
        mr      %r29, %r28
1:      addi    %r29, %r29, 1
        cmpwi   %r29, \n
        bge     3f
        lis     %r26, \order@ha
        addi    %r26, %r26, \order@l
        lbzx    %r3, %r26, %r29
        bl      \test
        cmpwi   %r3, 0
        beq     1b
        addi    %r27, %r27, -1
        cmpwi   %r27, 0
        bne     1b
        lbzx    %r3, %r26, %r29
        b       4f
3:      li      %r3, \n
4:
        .endm

        # The forward arrow `slot` from the walk over k entries after the
        # view byte at `names_at` / `fighters_at`.
        .macro  forward slot, names_at, fighters_at, k, tag
        lbz     %r0, 0x44(%r31)
        cmpwi   %r0, 0
        beq     .Lfighters\tag
        lbz     %r28, \names_at(%r31)
        step_walk NAME_ORDER, 120, GetNameText, \k
        li      %r4, 120
        b       .Lwalked\tag
.Lfighters\tag:
        lbz     %r28, \fighters_at(%r31)
        step_walk FIGHTER_ORDER, 25, mn_IsFighterUnlocked, \k
        li      %r4, 25
.Lwalked\tag:
        cmpw    %r3, %r4
        lwz     %r3, \slot(%r31)
        li      %r4, 16
        bne     .Lshow\tag
        bl      TUL_JObjSetFlagsAll
        b       .Ldone\tag
.Lshow\tag:
        bl      TUL_JObjClearFlagsAll
.Ldone\tag:
        .endm

        # The back arrow `slot` from the view byte at `names_at` / `fighters_at`.
        .macro  back slot, names_at, fighters_at, tag
        lbz     %r0, 0x44(%r31)
        cmpwi   %r0, 0
        beq     .Lbf\tag
        lbz     %r0, \names_at(%r31)
        b       .Lbv\tag
.Lbf\tag:
        lbz     %r0, \fighters_at(%r31)
.Lbv\tag:
        cmpwi   %r0, 0
        lwz     %r3, \slot(%r31)
        li      %r4, 16
        beq     .Lbh\tag
        bl      TUL_JObjClearFlagsAll
        b       .Lbd\tag
.Lbh\tag:
        bl      TUL_JObjSetFlagsAll
.Lbd\tag:
        .endm

        .macro  step_arrow slot
        lwz     %r3, \slot(%r31)
        lis     %r4, ARROW_ANIM@ha
        addi    %r4, %r4, ARROW_ANIM@l
        bl      mn_8022ED6C
        .endm

        .globl  mnDiagram_UpdateScrollArrows
mnDiagram_UpdateScrollArrows:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r22, 24(%r1)
        lwz     %r31, 0x2C(%r3)
        step_arrow 0x14
        forward 0x14, 0x3F, 0x3D, 10, rows
        step_arrow 0x18
        back    0x18, 0x3F, 0x3D, rows
        step_arrow 0x1C
        back    0x1C, 0x3E, 0x3C, columns
        step_arrow 0x20
        forward 0x20, 0x3E, 0x3C, 7, columns
        lmw     %r22, 24(%r1)
        lwz     %r0, 68(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

        .org    0x80241AE8 - BASE
        .globl  mnDiagram_ExitAnimProc
mnDiagram_ExitAnimProc:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      mnDiagram_UpdateScrollArrows
        lwz     %r3, 0x0C(%r31)
        lis     %r4, EXIT_ANIM@ha
        addi    %r4, %r4, EXIT_ANIM@l
        bl      mn_8022ED6C
        lis     %r3, (EXIT_ANIM + 4)@ha
        lfs     %f0, (EXIT_ANIM + 4)@l(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     .Lexit_out
        mr      %r3, %r30
        bl      TUL_GObjFree
.Lexit_out:
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x80241BF8 - BASE
        .globl  mnDiagram_OnFrame
mnDiagram_OnFrame:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r27, 28(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lis     %r3, MENU@ha
        lbz     %r0, MENU@l(%r3)
        cmpwi   %r0, 30
        bne     .Lleft
        lis     %r3, SWITCHED@ha
        lbz     %r0, SWITCHED@l(%r3)
        cmpwi   %r0, 0
        beq     .Lshown
        mr      %r3, %r30
        bl      mnDiagram_ClearGrid
        mr      %r3, %r30
        bl      TUL_GObjFree
        b       .Lout
.Lleft:
        lis     %r3, CURRENT_PROC@ha
        lwz     %r3, CURRENT_PROC@l(%r3)
        bl      TUL_GObjProc_RemoveProc
        mr      %r3, %r30
        lis     %r4, mnDiagram_ExitAnimProc@ha
        addi    %r4, %r4, mnDiagram_ExitAnimProc@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        lis     %r4, PROC_PHASE@ha
        lwz     %r0, PROC_PHASE@l(%r4)
        lbz     %r5, 13(%r3)
        rlwimi  %r5, %r0, 4, 26, 27
        stb     %r5, 13(%r3)
        lwz     %r3, 0x10(%r31)
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
        mr      %r3, %r30
        bl      mnDiagram_ClearGrid
        b       .Lout
.Lshown:
        lbz     %r0, 4(%r31)
        cmpwi   %r0, 1
        bne     .Larrows
        lwz     %r3, 0x0C(%r31)
        lis     %r4, INTRO_ANIM@ha
        addi    %r4, %r4, INTRO_ANIM@l
        bl      mn_8022ED6C
        lis     %r3, (INTRO_ANIM + 4)@ha
        lfs     %f0, (INTRO_ANIM + 4)@l(%r3)
        lwz     %r3, 0x10(%r31)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        beq     .Lended
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
        b       .Larrows
.Lended:
        li      %r4, 16
        bl      TUL_JObjClearFlagsAll
        li      %r0, 0
        stb     %r0, 4(%r31)
        bl      mnDiagram_CreateCursor
        lbz     %r0, 0x44(%r31)
        cmpwi   %r0, 0
        beq     .Lfighter_view
        lhz     %r29, 0x3E(%r31)
        b       .Lview
.Lfighter_view:
        lhz     %r29, 0x3C(%r31)
.Lview:
        lwz     %r31, 0x2C(%r30)
        mr      %r3, %r30
        bl      mnDiagram_ClearGrid
        lbz     %r0, 0x44(%r31)
        li      %r6, 0
        cmpwi   %r0, 1
        bne     .Lflag
        li      %r6, 1
.Lflag:
        mr      %r3, %r30
        clrlwi  %r4, %r29, 24
        rlwinm  %r5, %r29, 24, 24, 31
        bl      mnDiagram_DrawGridValues
        lbz     %r0, 0x44(%r31)
        mr      %r3, %r30
        clrlwi  %r4, %r29, 24
        rlwinm  %r5, %r29, 24, 24, 31
        cmpwi   %r0, 0
        beq     .Lfighter_headers
        bl      mnDiagram_DrawNameHeaders
        b       .Lcount
.Lfighter_headers:
        bl      mnDiagram_DrawFighterHeaders
.Lcount:
        lbz     %r0, 0x44(%r31)
        cmpwi   %r0, 0
        beq     .Lfighter_count
        bl      GetNameCount
        b       .Lcounted
.Lfighter_count:
        bl      mnDiagram_CountUnlockedFighters
.Lcounted:
        mr      %r28, %r3
        lwz     %r31, 0x2C(%r30)
        cmpwi   %r28, 7
        ble     .Lno_columns
        lwz     %r3, 0x1C(%r31)
        li      %r4, 16
        bl      TUL_JObjClearFlagsAll
        lwz     %r3, 0x20(%r31)
        li      %r4, 16
        bl      TUL_JObjClearFlagsAll
        b       .Lrows
.Lno_columns:
        lwz     %r3, 0x1C(%r31)
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
        lwz     %r3, 0x20(%r31)
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
.Lrows:
        cmpwi   %r28, 10
        ble     .Lno_rows
        lwz     %r3, 0x18(%r31)
        li      %r4, 16
        bl      TUL_JObjClearFlagsAll
        lwz     %r3, 0x14(%r31)
        li      %r4, 16
        bl      TUL_JObjClearFlagsAll
        b       .Larrows
.Lno_rows:
        lwz     %r3, 0x18(%r31)
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
        lwz     %r3, 0x14(%r31)
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
.Larrows:
        mr      %r3, %r30
        bl      mnDiagram_UpdateScrollArrows
.Lout:
        lmw     %r27, 28(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
        .org    0x80241E78 - BASE
