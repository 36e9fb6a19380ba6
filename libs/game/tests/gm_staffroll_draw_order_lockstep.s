# The staff roll's two camera render callbacks and its entry proc, at their
# guest addresses, written from their steps: the scene camera draws every
# listed entry from the farthest with the viewing matrix saved and restored,
# leaving out those that face away; the overlay draws the panel and the
# result; the entry proc makes, frees and lists the entries' text lines and
# sorts them nearest first. The single constants of the text lines stand at
# 0x80A7F000 (0.0, -3.3, -7.8, 100.0, 0.209, 0.13679999, 0.1).
        .globl  fn_801AA854
        .globl  fn_801AAA28
        .globl  fn_801AAB74
        .text
        .set    BASE, 0x801AA854

        .macro  pad_to addr
        .if     (. - start) > (\addr - BASE)
        .error  "code runs past the next function"
        .endif
        .fill   ((\addr - BASE) - (. - start)) / 4, 4, 0x4E800020
        .endm

        .macro  enter size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        .endm

        .macro  leave size
        lwz     %r0, \size + 4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

        # __assert(0x803DD128, \line, \expr)
        .macro  unit_assert line, expr
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x803DD128 - 0x803E0000
        li      %r4, \line
        addi    %r5, %r3, \expr - 0x803DD128
        bl      __assert
        .endm

start:
fn_801AA854:
        enter   96
        stmw    %r24, 64(%r1)
        mr      %r31, %r3
        lwz     %r30, 40(%r3)
        mr      %r3, %r30
        bl      TUL_CObjSetCurrent
        cmpwi   %r3, 0
        beq     .Lsc_out
        lis     %r29, 0x804D
        lwz     %r6, 0x6838(%r29)
        lbz     %r3, 24(%r6)
        lwz     %r6, 0x6838(%r29)
        lbz     %r4, 25(%r6)
        lwz     %r6, 0x6838(%r29)
        lbz     %r5, 26(%r6)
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
        addi    %r3, %r30, 84
        addi    %r4, %r1, 16
        bl      PSMTXCopy
        lwz     %r3, 0x7824(%r29)
        lwz     %r27, 36(%r3)
        b       .Lsc_objects
.Lsc_object:
        lwz     %r3, 0x7824(%r29)
        lwz     %r0, 36(%r3)
        cmplw   %r0, %r27
        beq     1f
        unit_assert 359, 0x803DD138
1:
        lwz     %r26, 0x6800(%r29)
        subi    %r26, %r26, 1
        b       .Lsc_entries
.Lsc_entry:
        lwz     %r3, 0x67FC(%r29)
        mulli   %r0, %r26, 60
        add     %r25, %r3, %r0
        lwz     %r4, 0(%r25)
        mulli   %r4, %r4, 12
        lwz     %r3, 0x67F8(%r29)
        add     %r24, %r3, %r4
        lwz     %r0, 0(%r24)
        cmplwi  %r0, 0
        bne     2f
        unit_assert 361, 0x803DD170
2:
        lwz     %r0, 4(%r24)
        cmplwi  %r0, 0
        bne     3f
        unit_assert 362, 0x803DD19C
3:
        addi    %r3, %r30, 84
        lwz     %r4, 4(%r25)
        addi    %r4, %r4, 68
        addi    %r5, %r30, 84
        bl      PSMTXConcat
        lfs     %f1, 124(%r30)
        lis     %r3, 0x80A8
        lfs     %f0, -0x1000(%r3)
        fcmpu   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     4f
        lwz     %r3, 0(%r24)
        lwz     %r3, 84(%r3)
        li      %r4, 2
        bl      TUL_SisLib_803A84BC
        lwz     %r3, 4(%r24)
        lwz     %r3, 84(%r3)
        li      %r4, 2
        bl      TUL_SisLib_803A84BC
4:
        addi    %r3, %r1, 16
        addi    %r4, %r30, 84
        bl      PSMTXCopy
        subi    %r26, %r26, 1
.Lsc_entries:
        cmpwi   %r26, 0
        bge     .Lsc_entry
        lwz     %r27, 16(%r27)
.Lsc_objects:
        cmplwi  %r27, 0
        bne     .Lsc_object
        bl      TUL_CObjEndCurrent
.Lsc_out:
        lmw     %r24, 64(%r1)
        leave   96

        pad_to  0x801AAA28
fn_801AAA28:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        bl      TUL_GObj_803910D8
        lwz     %r3, 40(%r31)
        bl      TUL_CObjSetCurrent
        cmpwi   %r3, 0
        beq     3f
        li      %r30, 0
1:
        lis     %r3, 0x8048
        addi    %r3, %r3, 0x0D58
        lwzx    %r3, %r3, %r30
        cmplwi  %r3, 0
        beq     2f
        lwz     %r3, 84(%r3)
        li      %r4, 2
        bl      TUL_SisLib_803A84BC
2:
        addi    %r30, %r30, 4
        cmpwi   %r30, 24
        blt     1b
        lis     %r3, 0x804D
        lwz     %r3, 0x680C(%r3)
        cmplwi  %r3, 0
        beq     3f
        lwz     %r3, 84(%r3)
        li      %r4, 2
        bl      TUL_SisLib_803A84BC
3:
        bl      TUL_CObjEndCurrent
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        leave   24

        pad_to  0x801AAB74
        # C(i) of the entry at r24 (number r29) into r23: 1 holds, 0 fails.
        .macro  condition
        li      %r23, 1
        lbz     %r0, 16(%r24)
        cmplwi  %r0, 0
        beq     .Lc\@
        lwz     %r12, 4(%r24)
        lha     %r3, 8(%r24)
        clrrwi  %r12, %r12, 2
        mtlr    %r12
        blrl
        cmpwi   %r3, 0
        bne     .Lc\@
        li      %r23, 0
.Lc\@:
        .endm

        # S(i): on to \no when the entry is not shown.
        .macro  shown no
        condition
        cmpwi   %r23, 0
        bne     .Ls\@
        cmpwi   %r29, 197
        bne     \no
.Ls\@:
        cmpwi   %r29, 94
        bne     .Lt\@
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        beq     \no
.Lt\@:
        .endm

        # r4 = StaffInfoEntry[r29]
        .macro  info_entry
        lwz     %r4, 0x67F8(%r27)
        mulli   %r0, %r29, 12
        add     %r4, %r4, %r0
        .endm

fn_801AAB74:
        enter   168
        stmw    %r18, 112(%r1)
        lwz     %r31, 40(%r3)
        lis     %r27, 0x804D
        lis     %r21, 0x80A8
        addi    %r21, %r21, -0x1000
        lwz     %r0, 0x6818(%r27)
        cmpwi   %r0, 0
        bne     2f
        li      %r20, 0
        b       1f
3:
        mr      %r3, %r31
        bl      TUL_JObjAnimAll
        addi    %r20, %r20, 1
1:
        lwz     %r0, 0x681C(%r27)
        cmpw    %r20, %r0
        blt     3b
2:
        lwz     %r30, 16(%r31)
        li      %r0, 0
        stw     %r0, 0x6800(%r27)
        li      %r29, 0
        lis     %r24, 0x803E
        addi    %r24, %r24, 0x803DBFD8 - 0x803E0000
        b       .Le_test
.Le_body:
        lwz     %r3, 16(%r30)
        lwz     %r28, 16(%r3)
        # creation
        mr      %r3, %r28
        bl      TUL_JObjGetFlags
        andi.   %r0, %r3, 0x10
        bne     .Le_removal
        info_entry
        lwz     %r0, 0(%r4)
        cmplwi  %r0, 0
        bne     .Le_removal
        shown   .Le_removal
        li      %r3, 0
        li      %r4, 0
        lfs     %f1, 0(%r21)
        lfs     %f2, 4(%r21)
        lfs     %f3, 0(%r21)
        lfs     %f4, 0(%r21)
        lfs     %f5, 12(%r21)
        bl      TUL_SisLib_803A5ACC
        mr      %r26, %r3
        info_entry
        stw     %r3, 0(%r4)
        li      %r0, 1
        stb     %r0, 76(%r26)
        stb     %r0, 74(%r26)
        stb     %r0, 73(%r26)
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        beq     4f
        cmpwi   %r29, 182
        bgt     4f
        cmpwi   %r29, 176
        beq     4f
        lfs     %f0, 16(%r21)
        b       5f
4:
        lfs     %f0, 20(%r21)
5:
        stfs    %f0, 36(%r26)
        lfs     %f0, 16(%r21)
        stfs    %f0, 40(%r26)
        condition
        cmpwi   %r23, 0
        beq     8f
        cmpwi   %r29, 183
        beq     6f
        cmpwi   %r29, 193
        beq     6f
        cmpwi   %r29, 195
        beq     6f
        bl      lbLang_IsSavedLanguageJP
        b       7f
6:
        bl      lbLang_IsSettingJP
7:
        mulli   %r4, %r29, 15
        cmpwi   %r3, 0
        addi    %r4, %r4, 4
        beq     9f
        subi    %r4, %r4, 1
        b       9f
8:
        bl      lbLang_IsSavedLanguageJP
        lwz     %r4, 12(%r24)
        cmpwi   %r3, 0
        bne     9f
        addi    %r4, %r4, 1
9:
        mr      %r3, %r26
        bl      TUL_SisLib_803A6368
        li      %r3, 0
        li      %r4, 0
        lfs     %f1, 0(%r21)
        lfs     %f2, 8(%r21)
        lfs     %f3, 0(%r21)
        lfs     %f4, 0(%r21)
        lfs     %f5, 12(%r21)
        bl      TUL_SisLib_803A5ACC
        mr      %r25, %r3
        info_entry
        stw     %r3, 4(%r4)
        li      %r5, 1
        info_entry
        lwz     %r3, 4(%r4)
        stb     %r5, 76(%r3)
        info_entry
        lwz     %r3, 4(%r4)
        stb     %r5, 74(%r3)
        info_entry
        lwz     %r3, 4(%r4)
        stb     %r5, 73(%r3)
        lfs     %f0, 24(%r21)
        stfs    %f0, 36(%r3)
        stfs    %f0, 40(%r3)
        condition
        cmpwi   %r23, 0
        beq     10f
        mr      %r3, %r25
        mulli   %r4, %r29, 15
        addi    %r4, %r4, 2
        bl      TUL_SisLib_803A6368
10:
        info_entry
        lwz     %r0, 8(%r4)
        cmpwi   %r0, 0
        ble     .Le_listing
        lwz     %r0, 0x42C8(%r27)
        stw     %r0, 140(%r26)
        stw     %r0, 140(%r25)
        b       .Le_listing
.Le_removal:
        mr      %r3, %r28
        bl      TUL_JObjGetFlags
        andi.   %r0, %r3, 0x10
        beq     .Le_listing
        info_entry
        lwz     %r3, 0(%r4)
        cmplwi  %r3, 0
        beq     .Le_listing
        bl      TUL_SisLib_803A5CC4
        info_entry
        lwz     %r3, 4(%r4)
        bl      TUL_SisLib_803A5CC4
        info_entry
        li      %r0, 0
        stw     %r0, 0(%r4)
.Le_listing:
        mr      %r3, %r28
        bl      TUL_JObjGetFlags
        andi.   %r0, %r3, 0x10
        bne     .Le_next
        shown   .Le_next
        mr      %r3, %r28
        bl      TUL_JObjSetupMatrix
        lwz     %r4, 0x6800(%r27)
        lwz     %r3, 0x67FC(%r27)
        mulli   %r0, %r4, 60
        add     %r3, %r3, %r0
        stw     %r29, 0(%r3)
        stw     %r28, 4(%r3)
        addi    %r4, %r4, 1
        stw     %r4, 0x6800(%r27)
.Le_next:
        lwz     %r30, 8(%r30)
        addi    %r29, %r29, 1
        addi    %r24, %r24, 20
.Le_test:
        cmplwi  %r30, 0
        bne     .Le_body
        lwz     %r3, 0x6830(%r27)
        bl      TUL_CObjSetupViewingMtx
        li      %r20, 0
        b       12f
11:
        lwz     %r3, 0x67FC(%r27)
        mulli   %r0, %r20, 60
        add     %r22, %r3, %r0
        lwz     %r28, 4(%r22)
        cmplwi  %r28, 0
        bne     13f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x42D0
        li      %r4, 1144
        addi    %r5, %r3, 8
        bl      __assert
13:
        mr      %r3, %r28
        bl      TUL_JObjSetupMatrix
        lwz     %r3, 0x6830(%r27)
        addi    %r3, %r3, 84
        addi    %r4, %r28, 68
        addi    %r5, %r22, 8
        bl      PSMTXConcat
        addi    %r20, %r20, 1
12:
        lwz     %r0, 0x6800(%r27)
        cmpw    %r20, %r0
        blt     11b
        # depth sort, nearest first
        lwz     %r19, 0x6800(%r27)
        subi    %r20, %r19, 1
        b       15f
14:
        li      %r18, 0
        lwz     %r22, 0x67FC(%r27)
        b       17f
16:
        mulli   %r0, %r18, 60
        add     %r3, %r22, %r0
        lfs     %f0, 52(%r3)
        lfs     %f1, 112(%r3)
        fcmpu   %cr0, %f1, %f0
        ble     18f
        addi    %r4, %r1, 52
        mr      %r6, %r3
        li      %r5, 15
        mtctr   %r5
20:
        lwz     %r0, 0(%r6)
        stw     %r0, 0(%r4)
        addi    %r6, %r6, 4
        addi    %r4, %r4, 4
        bdnz    20b
        mr      %r4, %r3
        addi    %r6, %r3, 60
        li      %r5, 15
        mtctr   %r5
21:
        lwz     %r0, 0(%r6)
        stw     %r0, 0(%r4)
        addi    %r6, %r6, 4
        addi    %r4, %r4, 4
        bdnz    21b
        addi    %r4, %r3, 60
        addi    %r6, %r1, 52
        li      %r5, 15
        mtctr   %r5
22:
        lwz     %r0, 0(%r6)
        stw     %r0, 0(%r4)
        addi    %r6, %r6, 4
        addi    %r4, %r4, 4
        bdnz    22b
18:
        addi    %r18, %r18, 1
17:
        cmpw    %r18, %r20
        blt     16b
        subi    %r20, %r20, 1
15:
        cmpwi   %r20, 1
        bge     14b
        lmw     %r18, 112(%r1)
        leave   168
        pad_to  0x801AB200
