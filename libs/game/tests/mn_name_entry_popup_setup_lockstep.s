# The glyph-variant pop-up's creation (r3 = record, r4 = cells, r5 = key) at
# its guest address: its object, model posed at the frame of half the cells,
# record, model joints, the model placed at the key's world point, then one
# cell per cell a column pitch right per column and a row pitch down the
# second row, each moved joint marked dirty by its flags; then its text.
# r31 = record, r30 = cells (low byte), r29 = key (low byte), r28 = GObj,
# r27 = root, r26 = pop-up record, r25 = i, r24 = cell or scratch,
# r23 = 0x43300000, r22 = the cells argument as passed, r21 = the key
# argument as passed; f31 = column pitch, f30 = row pitch.

        .set    R13, 0x804DB6A0
        .set    R2, 0x804DF9E0
        .set    POPUP_MODEL, 0x804A0710
        .set    CELL_MODEL, 0x804A0720
        .set    JOBJ_KIND, 0x804D7849
        .set    JOBJ_CALLBACK, 0x80391070
        .set    POPUP_PROC, 0x8023CFC8
        .set    POPUP_FREE, 0x8023D0F8
        .set    CONFIRM, 0x804A04F4
        .set    KEY_MAP, 0x803EDA7C
        .set    OFFSET, 0x803B8528
        .set    FILE, 0x804D4F84
        .set    EXPRESSION, 0x804D4F8C
        .set    VEC_EXPRESSION, 0x803B8530
        .set    BIAS, 0x804DBF58
        .set    TWO, 0x804DFF10
        .set    ONE, 0x804DFF14
        .set    ZERO, 0x804DFF18

        .macro  joint_assert reg, line
        cmplwi  \reg, 0
        bne     1f
        addi    %r3, %r13, FILE - R13
        li      %r4, \line
        addi    %r5, %r13, EXPRESSION - R13
        bl      __assert
1:
        .endm

        .macro  mark_dirty reg
        cmplwi  \reg, 0
        beq     1f
        lwz     %r0, 0x14(\reg)
        andis.  %r3, %r0, 0x0200
        bne     1f
        andis.  %r3, %r0, 0x0080
        bne     2f
        andi.   %r3, %r0, 0x40
        bne     1f
2:      mr      %r3, \reg
        bl      TUL_JObjSetMtxDirtySub
1:
        .endm

# f0 = (float) r0 through the frame's conversion slot.
        .macro  to_float
        xoris   %r0, %r0, 0x8000
        stw     %r0, 76(%r1)
        stw     %r23, 72(%r1)
        lfd     %f0, 72(%r1)
        lfd     %f2, BIAS - R2(%r2)
        fsubs   %f0, %f0, %f2
        .endm

        .text
        .globl  mnNameNew_GlyphVariantSetup
mnNameNew_GlyphVariantSetup:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -152(%r1)
        stfd    %f31, 144(%r1)
        stfd    %f30, 136(%r1)
        stmw    %r21, 92(%r1)
        mr      %r31, %r3
        mr      %r22, %r4
        clrlwi  %r30, %r4, 24
        mr      %r21, %r5
        clrlwi  %r29, %r5, 24
        lis     %r23, 0x4330
        li      %r3, 6
        li      %r4, 7
        li      %r5, 0x80
        bl      GObj_Create
        mr      %r28, %r3
        lis     %r3, POPUP_MODEL@ha
        lwz     %r3, POPUP_MODEL@l(%r3)
        bl      TUL_JObjLoadJoint
        mr      %r27, %r3
        mr      %r3, %r28
        lbz     %r4, JOBJ_KIND - R13(%r13)
        mr      %r5, %r27
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r28
        lis     %r4, JOBJ_CALLBACK@ha
        addi    %r4, %r4, JOBJ_CALLBACK@l
        li      %r5, 6
        li      %r6, 0x80
        bl      GObj_SetupGXLink
        mr      %r3, %r28
        lis     %r4, POPUP_PROC@ha
        addi    %r4, %r4, POPUP_PROC@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        lis     %r24, POPUP_MODEL@ha
        addi    %r24, %r24, POPUP_MODEL@l
        mr      %r3, %r27
        lwz     %r4, 4(%r24)
        lwz     %r5, 8(%r24)
        lwz     %r6, 12(%r24)
        bl      TUL_JObjAddAnimAll
        mr      %r0, %r30
        to_float
        lfs     %f2, TWO - R2(%r2)
        fdivs   %f1, %f0, %f2
        mr      %r3, %r27
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r27
        bl      TUL_JObjAnimAll
        li      %r3, 36
        bl      TUL_MemAlloc
        mr.     %r26, %r3
        bne     3f
        lis     %r3, 0x803EE35C@ha
        addi    %r3, %r3, 0x803EE35C@l
        crclr   6
        bl      OSReport
        lis     %r3, 0x803EE374@ha
        addi    %r3, %r3, 0x803EE374@l
        li      %r4, 1460
        lis     %r5, 0x803EE380@ha
        addi    %r5, %r5, 0x803EE380@l
        bl      __assert
3:      mr      %r3, %r28
        li      %r4, 0
        lis     %r5, POPUP_FREE@ha
        addi    %r5, %r5, POPUP_FREE@l
        mr      %r6, %r26
        bl      GObj_InitUserData
        lis     %r3, CONFIRM@ha
        lbz     %r0, CONFIRM@l(%r3)
        stb     %r0, 0(%r26)
        li      %r25, 0
4:      mr      %r3, %r27
        slwi    %r4, %r25, 2
        addi    %r4, %r4, 4
        add     %r4, %r26, %r4
        mr      %r5, %r25
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        addi    %r25, %r25, 1
        cmpwi   %r25, 7
        blt     4b
        lis     %r3, OFFSET@ha
        addi    %r3, %r3, OFFSET@l
        lwz     %r0, 0(%r3)
        stw     %r0, 44(%r1)
        lwz     %r0, 4(%r3)
        stw     %r0, 48(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, 52(%r1)
# The key's joint: a side key's by the key map, else child key of joints[16].
        subi    %r0, %r29, 50
        cmplwi  %r0, 7
        bgt     5f
        slwi    %r0, %r0, 1
        lis     %r3, KEY_MAP@ha
        addi    %r3, %r3, KEY_MAP@l
        lhzx    %r0, %r3, %r0
        slwi    %r0, %r0, 2
        add     %r3, %r31, %r0
        lwz     %r3, 4(%r3)
        b       8f
5:      lwz     %r3, 0x44(%r31)
        cmplwi  %r3, 0
        beq     8f
        lwz     %r3, 0x10(%r3)
        li      %r4, 0
6:      cmplwi  %r4, 50
        bge     8f
        cmplw   %r4, %r29
        beq     8f
        addi    %r4, %r4, 1
        cmplwi  %r3, 0
        beq     6b
        lwz     %r3, 8(%r3)
        b       6b
8:      addi    %r4, %r1, 44
        addi    %r5, %r1, 56
        bl      lb_8000B1CC
        cmplwi  %r27, 0
        bne     9f
        addi    %r3, %r13, FILE - R13
        li      %r4, 916
        addi    %r5, %r13, EXPRESSION - R13
        bl      __assert
9:      lwz     %r0, 56(%r1)
        stw     %r0, 0x38(%r27)
        lwz     %r0, 60(%r1)
        stw     %r0, 0x3C(%r27)
        lwz     %r0, 64(%r1)
        stw     %r0, 0x40(%r27)
        mark_dirty %r27
        lwz     %r24, 0x14(%r26)
        joint_assert %r24, 993
        lfs     %f31, 0x38(%r24)
        lwz     %r24, 0x18(%r26)
        joint_assert %r24, 993
        lfs     %f0, 0x38(%r24)
        fsubs   %f31, %f0, %f31
        lwz     %r24, 0x14(%r26)
        joint_assert %r24, 1006
        lfs     %f30, 0x3C(%r24)
        lwz     %r24, 0x1C(%r26)
        joint_assert %r24, 1006
        lfs     %f0, 0x3C(%r24)
        fsubs   %f30, %f0, %f30
        stw     %r30, 8(%r1)
        li      %r25, 0
        b       11f
10:     lis     %r3, CELL_MODEL@ha
        lwz     %r3, CELL_MODEL@l(%r3)
        bl      TUL_JObjLoadJoint
        mr      %r24, %r3
        lis     %r7, CELL_MODEL@ha
        addi    %r7, %r7, CELL_MODEL@l
        lwz     %r4, 4(%r7)
        lwz     %r5, 8(%r7)
        lwz     %r6, 12(%r7)
        bl      TUL_JObjAddAnimAll
        lbz     %r0, 0(%r26)
        cmplw   %r25, %r0
        bne     12f
        lfs     %f1, ONE - R2(%r2)
        b       13f
12:     lfs     %f1, ZERO - R2(%r2)
13:     mr      %r3, %r24
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r24
        bl      TUL_JObjAnimAll
        stw     %r24, 12(%r1)
        lwz     %r24, 12(%r1)
        srwi    %r0, %r25, 1
        to_float
        fmuls   %f0, %f31, %f0
        joint_assert %r24, 932
        stfs    %f0, 0x38(%r24)
        mark_dirty %r24
        clrlwi  %r0, %r25, 31
        to_float
        fmuls   %f0, %f30, %f0
        joint_assert %r24, 947
        stfs    %f0, 0x3C(%r24)
        mark_dirty %r24
        lwz     %r3, 0x14(%r26)
        mr      %r4, %r24
        bl      TUL_JObjAddChild
        addi    %r25, %r25, 1
11:     lwz     %r0, 8(%r1)
        cmpw    %r25, %r0
        blt     10b
        mr      %r3, %r26
        clrlwi  %r4, %r22, 16
        lbz     %r5, 0x50(%r31)
        mr      %r6, %r21
        bl      mnNameNew_8023D130
        mr      %r3, %r28
        lfd     %f31, 144(%r1)
        lfd     %f30, 136(%r1)
        lmw     %r21, 92(%r1)
        lwz     %r0, 156(%r1)
        addi    %r1, %r1, 152
        mtlr    %r0
        blr
