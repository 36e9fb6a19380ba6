# The quarnth stage's swinging part step at its guest address, written from
# its steps: the state change and its entry actions, the damage decay, the
# sway physics with its limits and rest, the two joints' x translation, the
# trigger and the displayed frame, and the waiting states. Callees are host
# stand-ins; the plain constants lie at 0x80700000.
        .text
        .set    C, 0x80700000
        .set    ZERO, 0          # 0.0 (single)
        .set    ONE, 4           # 1.0 (single)
        .set    THIRTY, 8        # 30.0 (single)
        .set    THIRTY_D, 16     # 30.0 (double)
        .set    CVT, 24          # 2^52 + 2^31 (double)

        .macro  consts
        lis     %r12, C@ha
        addi    %r12, %r12, C@l
        .endm
        .macro  params
        lwz     %r27, -0x4D10(%r13)
        .endm
        # joint at \off of the record: x translation = base + offset
        .macro  place off
        lwz     %r26, \off(%r31)
        cmplwi  %r26, 0
        bne     1f
        addi    %r3, %r13, -0x7070
        li      %r4, 932
        addi    %r5, %r13, -0x7068
        bl      __assert
1:      lfs     %f1, 4(%r31)
        lfs     %f2, 8(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x38(%r26)
        cmplwi  %r26, 0
        beq     2f
        lwz     %r0, 0x14(%r26)
        andis.  %r3, %r0, 0x0200
        bne     2f
        andis.  %r3, %r0, 0x0080
        bne     3f
        andi.   %r3, %r0, 0x40
        bne     2f
3:      mr      %r3, %r26
        bl      TUL_JObjSetMtxDirtySub
2:      consts
        .endm

        .globl  grQuarnth_801DA528
grQuarnth_801DA528:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r26, 32(%r1)
        mr      %r30, %r3
        mr      %r31, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        consts
        lbz     %r0, 0(%r31)
        lbz     %r3, 1(%r31)
        cmplw   %r0, %r3
        beq     20f
        stb     %r3, 0(%r31)
        cmplwi  %r3, 0
        beq     10f
        cmplwi  %r3, 1
        beq     11f
        cmplwi  %r3, 2
        beq     12f
        cmplwi  %r3, 3
        beq     13f
        b       20f
10:     mr      %r3, %r30
        lha     %r4, 32(%r31)
        li      %r5, 1
        mr      %r6, %r29
        lfs     %f1, ZERO(%r12)
        lfs     %f2, ONE(%r12)
        bl      grAnime_801C7FF8
        lwz     %r3, 28(%r31)
        bl      grMaterial_801C8E08
        consts
        li      %r0, 0
        sth     %r0, 2(%r31)
        lfs     %f0, ZERO(%r12)
        stfs    %f0, 8(%r31)
        stfs    %f0, 12(%r31)
        b       20f
11:     mr      %r3, %r30
        lha     %r4, 32(%r31)
        li      %r5, 1
        bl      grAnime_801C78FC
        lwz     %r3, 28(%r31)
        bl      grMaterial_801C8E28
        b       20f
12:     bl      TUL_Randf
        params
        lfs     %f2, 0x50(%r27)
        lfs     %f3, 0x54(%r27)
        fsubs   %f3, %f3, %f2
        fmadds  %f1, %f3, %f1, %f2
        fctiwz  %f0, %f1
        stfd    %f0, 16(%r1)
        lwz     %r0, 20(%r1)
        sth     %r0, 2(%r31)
        b       20f
13:     mr      %r3, %r30
        lha     %r4, 32(%r31)
        li      %r5, 1
        mr      %r6, %r28
        lfs     %f1, ZERO(%r12)
        lfs     %f2, ONE(%r12)
        bl      grAnime_801C7FF8
        mr      %r3, %r30
        lha     %r4, 32(%r31)
        li      %r5, 1
        bl      grAnime_801C78FC
        consts
        lfs     %f0, ZERO(%r12)
        stfs    %f0, 16(%r31)
20:     consts
        lbz     %r0, 0(%r31)
        cmplwi  %r0, 0
        beq     30f
        cmplwi  %r0, 1
        beq     40f
        cmplwi  %r0, 2
        beq     50f
        cmplwi  %r0, 3
        beq     60f
        b       90f
        # swaying
30:     params
        lha     %r3, 2(%r31)
        addi    %r0, %r3, 1
        sth     %r0, 2(%r31)
        xoris   %r0, %r3, 0x8000
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f1, 16(%r1)
        lfd     %f2, CVT(%r12)
        fsub    %f1, %f1, %f2
        lfs     %f2, 0x48(%r27)
        fcmpo   %cr0, %f1, %f2
        ble     31f
        li      %r0, 0
        sth     %r0, 2(%r31)
        lfs     %f1, 16(%r31)
        lfs     %f2, ONE(%r12)
        fsubs   %f1, %f1, %f2
        stfs    %f1, 16(%r31)
        lfs     %f1, 16(%r31)
        lfs     %f2, ZERO(%r12)
        fcmpo   %cr0, %f1, %f2
        bge     31f
        stfs    %f2, 16(%r31)
31:     lfs     %f1, 8(%r31)
        lfs     %f2, 0x44(%r27)
        fcmpo   %cr0, %f1, %f2
        ble     32f
        lfs     %f1, 12(%r31)
        lfs     %f2, 0x38(%r27)
        fsubs   %f1, %f1, %f2
        stfs    %f1, 12(%r31)
        b       33f
32:     fneg    %f2, %f2
        fcmpo   %cr0, %f1, %f2
        bge     33f
        lfs     %f1, 12(%r31)
        lfs     %f2, 0x38(%r27)
        fadds   %f1, %f1, %f2
        stfs    %f1, 12(%r31)
33:     lfs     %f1, ONE(%r12)
        lfs     %f2, 0x3C(%r27)
        fsubs   %f2, %f1, %f2
        lfs     %f1, 12(%r31)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 12(%r31)
        .irp    fld, 12, 8
        .if     \fld == 12
        lfs     %f2, 0x34(%r27)
        .else
        lfs     %f1, 8(%r31)
        lfs     %f2, 12(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 8(%r31)
        lfs     %f2, 0x30(%r27)
        .endif
        lfs     %f1, \fld(%r31)
        fcmpo   %cr0, %f1, %f2
        ble     4f
        stfs    %f2, \fld(%r31)
        b       5f
4:      fneg    %f3, %f2
        fcmpo   %cr0, %f1, %f3
        bge     5f
        stfs    %f3, \fld(%r31)
5:
        .endr
        lfs     %f1, 8(%r31)
        fabs    %f1, %f1
        lfs     %f2, 0x44(%r27)
        fcmpo   %cr0, %f1, %f2
        bge     34f
        lfs     %f1, 12(%r31)
        fabs    %f1, %f1
        lfs     %f2, 0x40(%r27)
        fcmpo   %cr0, %f1, %f2
        bge     34f
        lfs     %f0, ZERO(%r12)
        stfs    %f0, 8(%r31)
        stfs    %f0, 12(%r31)
34:     place   20
        place   24
        params
        lfs     %f1, 16(%r31)
        lfs     %f2, 0x4C(%r27)
        fcmpo   %cr0, %f1, %f2
        ble     35f
        li      %r0, 1
        stb     %r0, 1(%r31)
        lis     %r3, 400006@ha
        addi    %r3, %r3, 400006@l
        bl      Ground_801C53EC
        li      %r3, 1
        li      %r4, 90
        bl      ftLib_StartRumbleAll
        consts
        lfs     %f1, THIRTY(%r12)
        b       36f
35:     fmuls   %f1, %f1, %f2
        lfd     %f2, THIRTY_D(%r12)
        fdiv    %f1, %f1, %f2
        frsp    %f1, %f1
36:     mr      %r3, %r30
        lha     %r4, 32(%r31)
        li      %r5, 1
        bl      grAnime_801C7B24
        b       90f
        # triggered
40:     mr      %r3, %r30
        lha     %r4, 32(%r31)
        li      %r5, 1
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        beq     90f
        li      %r0, 2
        stb     %r0, 1(%r31)
        b       90f
        # resting
50:     lha     %r3, 2(%r31)
        addi    %r3, %r3, -1
        sth     %r3, 2(%r31)
        lha     %r3, 2(%r31)
        cmpwi   %r3, 0
        bge     90f
        li      %r0, 3
        stb     %r0, 1(%r31)
        b       90f
        # recovering
60:     mr      %r3, %r30
        lha     %r4, 32(%r31)
        li      %r5, 1
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        beq     90f
        li      %r0, 0
        stb     %r0, 1(%r31)
90:     lbz     %r3, 0(%r31)
        lmw     %r26, 32(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr
