# The staff roll's credit conditions, frame function, three animation procs
# and the overlay camera's render callback at their guest addresses, written
# from their steps; callees are host stand-ins.
        .globl  gm_801AA644, gm_801AA664, gm_801AA688, gm_801AA6D8, gm_801AA6FC, gm_801AA774
        .globl  gm_Scene_StaffRoll_OnFrame, fn_801AA7F8, fn_801AA854, fn_801AAA28, fn_801AAABC, fn_801AAB18
        .globl  fn_801AAB74
        .text
        .set    BASE, 0x801AA644
        .include "sub24d_guest.inc"

        .set    COUNTER, -20108         # gm_804D6814 from r13
        .set    PAUSED, -20104          # gm_804D6818
        .set    SPEED, -20100           # gm_804D681C
        .set    RESULT, -20116          # gm_804D680C
        .set    INFO, 0x804D67F8 - 0x804DB6A0
        .set    SORT, 0x804D67FC - 0x804DB6A0
        .set    COUNT, 0x804D6800 - 0x804DB6A0
        .set    CAMERA, 0x804D6830 - 0x804DB6A0
        .set    FOG, 0x804D6838 - 0x804DB6A0
        .set    HEADS, 0x804D7824 - 0x804DB6A0
        .set    HIT_COLOUR, 0x804D42C8 - 0x804DB6A0
        .set    JFILE, 0x804D42D0 - 0x804DB6A0
        .set    JEXPR, 0x804D42D8 - 0x804DB6A0
        .set    ZERO, 0x804DAAD0 - 0x804DF9E0
        # the entry lines' singles, placed by the test
        .set    LINES, 0x80A70000

        # __assert(the unit's file name, \line, 0x803D0000 + \expr)
        .macro  unit_assert line, expr
        lis     %r3, 0x803E
        addi    %r3, %r3, 0xD128 - 0x10000
        li      %r4, \line
        lis     %r5, 0x803E
        addi    %r5, %r5, \expr - 0x10000
        bl      __assert
        .endm

        # r3 = the address of StaffInfoEntry r28
        .macro  info_of
        lwz     %r3, INFO(%r13)
        mulli   %r0, %r28, 12
        add     %r3, %r3, %r0
        .endm

        # r3 = C(r28): 1 without a condition, else the condition's answer
        .macro  condition
        mulli   %r0, %r28, 20
        add     %r26, %r25, %r0
        lbz     %r0, 16(%r26)
        li      %r3, 1
        cmpwi   %r0, 0
        beq     .Lq\@
        lwz     %r12, 4(%r26)
        lha     %r3, 8(%r26)
        rlwinm  %r12, %r12, 0, 0, 29
        mtlr    %r12
        blrl
.Lq\@:
        .endm

        # r3 = S(r28)
        .macro  shown
        condition
        cmpwi   %r3, 0
        bne     .Ls1\@
        cmpwi   %r28, 197
        bne     .Ls0\@
.Ls1\@: cmpwi   %r28, 94
        bne     .Ls2\@
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        beq     .Ls0\@
.Ls2\@: li      %r3, 1
        b       .Ls3\@
.Ls0\@: li      %r3, 0
.Ls3\@:
        .endm

        # a text line at y = the single at LINES + \y
        .macro  new_line y
        li      %r3, 0
        li      %r4, 0
        lis     %r9, LINES@ha
        lfs     %f1, ZERO(%r2)
        lfs     %f2, \y(%r9)
        lfs     %f3, ZERO(%r2)
        lfs     %f4, ZERO(%r2)
        lfs     %f5, 8(%r9)
        bl      TUL_SisLib_803A5ACC
        .endm

        # 60 bytes from r5 to r4
        .macro  copy60
        li      %r0, 15
        mtctr   %r0
.Lw\@:  lwz     %r6, 0(%r5)
        stw     %r6, 0(%r4)
        addi    %r4, %r4, 4
        addi    %r5, %r5, 4
        bdnz    .Lw\@
        .endm

        # r3 = 1 when \callee(\a) or a later one answers nonzero, else 0
        .macro  first_of callee, a
        li      %r3, \a
        bl      \callee
        cmpwi   %r3, 0
        bne     90f
        .endm

        # advance the attached object by the speed unless paused
        .macro  stepper callee
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        lwz     %r31, 0x28(%r3)
        lwz     %r0, PAUSED(%r13)
        cmpwi   %r0, 0
        bne     2f
        li      %r30, 0
        b       1f
0:      mr      %r3, %r31
        bl      \callee
        addi    %r30, %r30, 1
1:      lwz     %r0, SPEED(%r13)
        cmpw    %r30, %r0
        blt     0b
2:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
        .endm

start:
gm_801AA644:
        enter   8
        bl      gmMainLib_8015EDD4
        leave   8

        pad_to  0x801AA664
gm_801AA664:
        clrlwi  %r3, %r3, 24
        enter   8
        bl      gm_IsCKindUnlocked
        leave   8

        pad_to  0x801AA688
gm_801AA688:
        enter   24
        first_of gm_IsCKindUnlocked, 9
        li      %r3, 23
        bl      gm_IsCKindUnlocked
        cmpwi   %r3, 0
        bne     90f
        li      %r3, 0
        b       91f
90:     li      %r3, 1
91:     leave   24

        pad_to  0x801AA6D8
gm_801AA6D8:
        extsh   %r3, %r3
        enter   8
        bl      Toy_803048C0
        leave   8

        pad_to  0x801AA6FC
gm_801AA6FC:
        enter   24
        first_of Toy_803048C0, 267
        first_of Toy_803048C0, 266
        li      %r3, 265
        bl      Toy_803048C0
        cmpwi   %r3, 0
        bne     90f
        li      %r3, 0
        b       91f
90:     li      %r3, 1
91:     leave   24

        pad_to  0x801AA774
gm_801AA774:
        enter   24
        first_of Toy_803048C0, 263
        li      %r3, 264
        bl      Toy_803048C0
        cmpwi   %r3, 0
        bne     90f
        li      %r3, 0
        b       91f
90:     li      %r3, 1
91:     leave   24

        pad_to  0x801AA7C4
gm_Scene_StaffRoll_OnFrame:
        enter   8
        lwz     %r0, COUNTER(%r13)
        cmpwi   %r0, 4940
        ble     1f
        bl      lbAudioAx_80028B90
        bl      lbAudioAx_800236DC
        bl      gm_801A4B60
1:      leave   8

        pad_to  0x801AA7F8
fn_801AA7F8:
        stepper TUL_CObjAnim

        pad_to  0x801AA854
fn_801AA854:
        enter   96
        stmw    %r26, 72(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x28(%r3)
        mr      %r3, %r30
        bl      TUL_CObjSetCurrent
        cmpwi   %r3, 0
        beq     9f
        lwz     %r4, FOG(%r13)
        lbz     %r3, 24(%r4)
        lwz     %r4, FOG(%r13)
        lbz     %r4, 25(%r4)
        lwz     %r5, FOG(%r13)
        lbz     %r5, 26(%r5)
        li      %r6, 255
        bl      TUL_SetEraseColor
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 0
        li      %r6, 0
        bl      TUL_CObjEraseScreen
        mr      %r3, %r31
        li      %r4, 7
        bl      TUL_GObj_80390ED0
        li      %r3, 0
        bl      TUL_FogSet
        addi    %r3, %r30, 0x54
        addi    %r4, %r1, 16
        bl      PSMTXCopy
        lwz     %r3, HEADS(%r13)
        lwz     %r29, 36(%r3)
        b       8f
1:      lwz     %r3, HEADS(%r13)
        lwz     %r0, 36(%r3)
        cmplw   %r0, %r29
        beq     2f
        unit_assert 359, 0xD138
2:      lwz     %r28, COUNT(%r13)
        addi    %r28, %r28, -1
        b       6f
3:      lwz     %r3, SORT(%r13)
        mulli   %r0, %r28, 60
        add     %r27, %r3, %r0
        lwz     %r26, 0(%r27)
        lwz     %r3, INFO(%r13)
        mulli   %r0, %r26, 12
        add     %r3, %r3, %r0
        lwz     %r0, 0(%r3)
        cmplwi  %r0, 0
        bne     4f
        unit_assert 361, 0xD170
4:      lwz     %r3, INFO(%r13)
        mulli   %r0, %r26, 12
        add     %r3, %r3, %r0
        lwz     %r0, 4(%r3)
        cmplwi  %r0, 0
        bne     5f
        unit_assert 362, 0xD19C
5:      addi    %r3, %r30, 0x54
        lwz     %r4, 4(%r27)
        addi    %r4, %r4, 0x44
        mr      %r5, %r3
        bl      PSMTXConcat
        lfs     %f0, 0x7C(%r30)
        lfs     %f1, ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     7f
        lwz     %r3, INFO(%r13)
        mulli   %r0, %r26, 12
        add     %r3, %r3, %r0
        lwz     %r3, 0(%r3)
        lwz     %r3, 0x54(%r3)
        li      %r4, 2
        bl      TUL_SisLib_803A84BC
        lwz     %r3, INFO(%r13)
        mulli   %r0, %r26, 12
        add     %r3, %r3, %r0
        lwz     %r3, 4(%r3)
        lwz     %r3, 0x54(%r3)
        li      %r4, 2
        bl      TUL_SisLib_803A84BC
7:      addi    %r3, %r1, 16
        addi    %r4, %r30, 0x54
        bl      PSMTXCopy
        addi    %r28, %r28, -1
6:      cmpwi   %r28, 0
        bge     3b
        lwz     %r29, 16(%r29)
8:      cmplwi  %r29, 0
        bne     1b
        bl      TUL_CObjEndCurrent
9:      lmw     %r26, 72(%r1)
        leave   96

        pad_to  0x801AAA28
fn_801AAA28:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        bl      TUL_GObj_803910D8
        lwz     %r3, 0x28(%r31)
        bl      TUL_CObjSetCurrent
        cmpwi   %r3, 0
        beq     3f
        lis     %r30, 0x8048
        addi    %r30, %r30, 0x0D58
        li      %r31, 0               # the GObj is not needed any more
1:      lwz     %r3, 0(%r30)
        cmpwi   %r3, 0
        beq     2f
        lwz     %r3, 0x54(%r3)
        li      %r4, 2
        bl      TUL_SisLib_803A84BC
2:      addi    %r31, %r31, 1
        addi    %r30, %r30, 4
        cmpwi   %r31, 6
        blt     1b
        lwz     %r3, RESULT(%r13)
        cmpwi   %r3, 0
        beq     3f
        lwz     %r3, 0x54(%r3)
        li      %r4, 2
        bl      TUL_SisLib_803A84BC
3:      bl      TUL_CObjEndCurrent
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        pad_to  0x801AAABC
fn_801AAABC:
        stepper TUL_LObjAnimAll

        pad_to  0x801AAB18
fn_801AAB18:
        stepper TUL_JObjAnimAll

        pad_to  0x801AAB74
fn_801AAB74:
        enter   168
        stmw    %r18, 112(%r1)
        lwz     %r31, 0x28(%r3)
        lis     %r25, 0x803E
        addi    %r25, %r25, 0xBFD8 - 0x10000
        lwz     %r0, PAUSED(%r13)
        cmpwi   %r0, 0
        bne     2f
        li      %r30, 0
        b       1f
0:      mr      %r3, %r31
        bl      TUL_JObjAnimAll
        addi    %r30, %r30, 1
1:      lwz     %r0, SPEED(%r13)
        cmpw    %r30, %r0
        blt     0b
2:      lwz     %r29, 0x10(%r31)
        li      %r0, 0
        stw     %r0, COUNT(%r13)
        li      %r28, 0
        b       entry_next
entry_loop:
        lwz     %r3, 0x10(%r29)
        lwz     %r27, 0x10(%r3)
        mr      %r3, %r27
        bl      TUL_JObjGetFlags
        andi.   %r0, %r3, 0x10
        bne     removal
        info_of
        lwz     %r0, 0(%r3)
        cmplwi  %r0, 0
        bne     removal
        shown
        cmpwi   %r3, 0
        beq     removal
        new_line 0
        mr      %r24, %r3
        info_of
        stw     %r24, 0(%r3)
        li      %r0, 1
        stb     %r0, 76(%r24)
        stb     %r0, 74(%r24)
        stb     %r0, 73(%r24)
        bl      lbLang_IsSavedLanguageJP
        lis     %r9, LINES@ha
        cmpwi   %r3, 0
        beq     3f
        cmpwi   %r28, 182
        bgt     3f
        cmpwi   %r28, 176
        beq     3f
        lfs     %f0, 12(%r9)
        b       4f
3:      lfs     %f0, 16(%r9)
4:      stfs    %f0, 36(%r24)
        lfs     %f0, 12(%r9)
        stfs    %f0, 40(%r24)
        condition
        cmpwi   %r3, 0
        beq     6f
        cmpwi   %r28, 183
        beq     5f
        cmpwi   %r28, 193
        beq     5f
        cmpwi   %r28, 195
        beq     5f
        bl      lbLang_IsSavedLanguageJP
        b       51f
5:      bl      lbLang_IsSettingJP
51:     mulli   %r4, %r28, 15
        cmpwi   %r3, 0
        beq     52f
        addi    %r4, %r4, 3
        b       7f
52:     addi    %r4, %r4, 4
        b       7f
6:      bl      lbLang_IsSavedLanguageJP
        mulli   %r0, %r28, 20
        add     %r5, %r25, %r0
        lwz     %r4, 12(%r5)
        cmpwi   %r3, 0
        bne     7f
        addi    %r4, %r4, 1
7:      mr      %r3, %r24
        bl      TUL_SisLib_803A6368
        new_line 4
        mr      %r23, %r3
        info_of
        stw     %r23, 4(%r3)
        li      %r7, 1
        info_of
        lwz     %r3, 4(%r3)
        stb     %r7, 76(%r3)
        info_of
        lwz     %r3, 4(%r3)
        stb     %r7, 74(%r3)
        info_of
        lwz     %r3, 4(%r3)
        stb     %r7, 73(%r3)
        lis     %r9, LINES@ha
        lfs     %f0, 20(%r9)
        stfs    %f0, 36(%r23)
        stfs    %f0, 40(%r23)
        condition
        cmpwi   %r3, 0
        beq     8f
        mr      %r3, %r23
        mulli   %r4, %r28, 15
        addi    %r4, %r4, 2
        bl      TUL_SisLib_803A6368
8:      info_of
        lwz     %r0, 8(%r3)
        cmpwi   %r0, 0
        ble     listing
        lwz     %r0, HIT_COLOUR(%r13)
        stw     %r0, 0x8C(%r24)
        lwz     %r0, HIT_COLOUR(%r13)
        stw     %r0, 0x8C(%r23)
        b       listing
removal:
        mr      %r3, %r27
        bl      TUL_JObjGetFlags
        andi.   %r0, %r3, 0x10
        beq     listing
        info_of
        lwz     %r0, 0(%r3)
        cmplwi  %r0, 0
        beq     listing
        lwz     %r3, 0(%r3)
        bl      TUL_SisLib_803A5CC4
        info_of
        lwz     %r3, 4(%r3)
        bl      TUL_SisLib_803A5CC4
        info_of
        li      %r0, 0
        stw     %r0, 0(%r3)
listing:
        mr      %r3, %r27
        bl      TUL_JObjGetFlags
        andi.   %r0, %r3, 0x10
        bne     9f
        shown
        cmpwi   %r3, 0
        beq     9f
        mr      %r3, %r27
        bl      TUL_JObjSetupMatrix
        lwz     %r4, COUNT(%r13)
        lwz     %r3, SORT(%r13)
        mulli   %r0, %r4, 60
        stwx    %r28, %r3, %r0
        add     %r3, %r3, %r0
        stw     %r27, 4(%r3)
        addi    %r4, %r4, 1
        stw     %r4, COUNT(%r13)
9:      lwz     %r29, 8(%r29)
        addi    %r28, %r28, 1
entry_next:
        cmplwi  %r29, 0
        bne     entry_loop
        lwz     %r3, CAMERA(%r13)
        bl      TUL_CObjSetupViewingMtx
        li      %r30, 0
        b       2f
1:      lwz     %r3, SORT(%r13)
        mulli   %r26, %r30, 60
        add     %r3, %r3, %r26
        lwz     %r27, 4(%r3)
        cmplwi  %r27, 0
        bne     3f
        addi    %r3, %r13, JFILE
        li      %r4, 1144
        addi    %r5, %r13, JEXPR
        bl      __assert
3:      mr      %r3, %r27
        bl      TUL_JObjSetupMatrix
        lwz     %r3, CAMERA(%r13)
        addi    %r3, %r3, 0x54
        addi    %r4, %r27, 0x44
        lwz     %r5, SORT(%r13)
        add     %r5, %r5, %r26
        addi    %r5, %r5, 8
        bl      PSMTXConcat
        addi    %r30, %r30, 1
2:      lwz     %r0, COUNT(%r13)
        cmpw    %r30, %r0
        blt     1b
        lwz     %r30, COUNT(%r13)
        addi    %r30, %r30, -1
        b       8f
5:      li      %r29, 0
        b       7f
6:      lwz     %r3, SORT(%r13)
        mulli   %r0, %r29, 60
        add     %r26, %r3, %r0
        lfs     %f0, 52(%r26)
        lfs     %f1, 112(%r26)
        fcmpo   %cr0, %f1, %f0
        ble     9f
        addi    %r4, %r1, 52
        mr      %r5, %r26
        copy60
        mr      %r4, %r26
        addi    %r5, %r26, 60
        copy60
        addi    %r4, %r26, 60
        addi    %r5, %r1, 52
        copy60
9:      addi    %r29, %r29, 1
7:      cmpw    %r29, %r30
        blt     6b
        addi    %r30, %r30, -1
8:      cmpwi   %r30, 1
        bge     5b
        lmw     %r18, 112(%r1)
        leave   168
