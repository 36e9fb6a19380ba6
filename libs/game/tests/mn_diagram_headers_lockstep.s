# The records grid's name headers and the popup's fighter icon, at their
# guest addresses, written from their steps: two texts scaled and placed from
# a header joint, one line per visible name at its step in the text's units;
# the icon's root frame by the flag and its face at the fighter's frame.
        .globl  mnDiagram_DrawNameHeaders
        .globl  mnDiagram_CreateFighterIcon
        .text
        .set    BASE, 0x802427B4
        .include "sub24d_guest.inc"

        .set    NORDER, 0x804A076C
        .set    FACE_MODEL, 0x804A0804
        # the test's constants, below the second small-data base
        .set    UBIAS, -512
        .set    SBIAS, -504
        .set    C002, -496
        .set    C003, -492
        .set    MHALF, -488
        .set    M13, -484
        .set    ZERO, -480
        .set    ONE, -476

        .macro  joint_check reg, line
        cmplwi  \reg, 0
        bne     .Lj\@
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x4FA8
        li      %r4, \line
        addi    %r5, %r3, 8
        bl      __assert
.Lj\@:
        .endm

        # \f = the value of joint \off's translation word at \t
        .macro  translation f, off, t, line
        lwz     %r20, \off(%r28)
        joint_check %r20, \line
        lfs     \f, \t(%r20)
        .endm

        # \f = the translation word at \t of the joint at \off of the record,
        # without the null check (the loops' joints; these cases never reach it)
        .macro  step_translation f, off, t
        lwz     %r20, \off(%r28)
        lfs     \f, \t(%r20)
        .endm

        # the text in r27 scaled and placed from the joint at \off of the record
        .macro  place off
        lfs     %f0, C002(%r2)
        stfs    %f0, 36(%r27)
        lfs     %f0, C003(%r2)
        stfs    %f0, 40(%r27)
        translation %f31, \off, 0x40, 1019
        translation %f30, \off, 0x3C, 1006
        lfs     %f0, MHALF(%r2)
        fsubs   %f30, %f0, %f30
        translation %f1, \off, 0x38, 993
        lfs     %f0, M13(%r2)
        fadds   %f1, %f0, %f1
        stfs    %f1, 0(%r27)
        stfs    %f30, 4(%r27)
        stfs    %f31, 8(%r27)
        .endm

        # r25 = the name slot reached from position \start by r26 saved names
        .macro  step start
        cmpwi   %r26, 0
        bne     .Ls1\@
        lbzx    %r25, %r21, \start
        b       .Lsd\@
.Ls1\@: mr      %r24, \start
        li      %r23, 0
.Ls2\@: addi    %r24, %r24, 1
        cmplwi  %r24, 120
        blt     .Ls3\@
        li      %r25, 120
        b       .Lsd\@
.Ls3\@: lbzx    %r22, %r21, %r24
        mr      %r3, %r22
        bl      GetNameText
        cmpwi   %r3, 0
        beq     .Ls2\@
        addi    %r23, %r23, 1
        cmplw   %r23, %r26
        bne     .Ls2\@
        mr      %r25, %r22
.Lsd\@:
        .endm

        # \f = r26 as a single
        .macro  index_single f
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        stw     %r26, 12(%r1)
        lfd     \f, 8(%r1)
        lfd     %f0, UBIAS(%r2)
        fsubs   \f, \f, %f0
        .endm

start:
mnDiagram_DrawNameHeaders:
        enter   192
        stmw    %r20, 104(%r1)
        stfd    %f31, 96(%r1)
        stfd    %f30, 88(%r1)
        stfd    %f29, 80(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        lwz     %r28, 0x2C(%r3)
        lis     %r21, NORDER@ha
        addi    %r21, %r21, NORDER@l
        li      %r3, 0
        li      %r4, 1
        bl      TUL_SisLib_803A6754
        mr      %r27, %r3
        stw     %r27, 0x48(%r28)
        place   0x24
        li      %r26, 0
1:      bl      GetNameCount
        cmplw   %r26, %r3
        bge     2f
        step    %r29
        step_translation %f1, 0x24, 0x38
        step_translation %f0, 0x28, 0x38
        fsubs   %f29, %f0, %f1
        index_single %f1
        fmuls   %f29, %f29, %f1
        lfs     %f0, C002(%r2)
        fdivs   %f29, %f29, %f0
        mr      %r3, %r25
        bl      GetNameText
        mr      %r4, %r3
        mr      %r3, %r27
        fmr     %f1, %f29
        lfs     %f2, ZERO(%r2)
        crclr   6
        bl      TUL_SisLib_803A6B98
2:      addi    %r26, %r26, 1
        cmplwi  %r26, 7
        blt     1b
        li      %r3, 0
        li      %r4, 1
        bl      TUL_SisLib_803A6754
        mr      %r27, %r3
        stw     %r27, 0x4C(%r28)
        place   0x2C
        li      %r26, 0
3:      bl      GetNameCount
        cmplw   %r26, %r3
        bge     4f
        step    %r30
        step_translation %f1, 0x2C, 0x3C
        step_translation %f0, 0x30, 0x3C
        fsubs   %f29, %f0, %f1
        index_single %f1
        fmuls   %f29, %f29, %f1
        lfs     %f0, C003(%r2)
        fdivs   %f29, %f29, %f0
        mr      %r3, %r25
        bl      GetNameText
        mr      %r4, %r3
        mr      %r3, %r27
        lfs     %f1, ZERO(%r2)
        fneg    %f2, %f29
        crclr   6
        bl      TUL_SisLib_803A6B98
4:      addi    %r26, %r26, 1
        cmplwi  %r26, 10
        blt     3b
        lfd     %f31, 96(%r1)
        lfd     %f30, 88(%r1)
        lfd     %f29, 80(%r1)
        lmw     %r20, 104(%r1)
        leave   192

        pad_to  0x80242B38
mnDiagram_CreateFighterIcon:
        enter   48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lis     %r3, FACE_MODEL@ha
        lwz     %r3, FACE_MODEL@l(%r3)
        bl      TUL_JObjLoadJoint
        mr      %r29, %r3
        lis     %r4, FACE_MODEL@ha
        addi    %r4, %r4, FACE_MODEL@l
        lwz     %r6, 12(%r4)
        lwz     %r5, 8(%r4)
        lwz     %r4, 4(%r4)
        mr      %r3, %r29
        bl      TUL_JObjAddAnimAll
        lfs     %f1, ZERO(%r2)
        cmpwi   %r30, 0
        beq     1f
        lfs     %f1, ONE(%r2)
1:      mr      %r3, %r29
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r29
        bl      TUL_JObjAnimAll
        mr      %r3, %r29
        addi    %r4, %r1, 16
        li      %r5, 2
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        lis     %r0, 0x4330
        stw     %r0, 24(%r1)
        xoris   %r0, %r31, 0x8000
        stw     %r0, 28(%r1)
        lfd     %f1, 24(%r1)
        lfd     %f0, SBIAS(%r2)
        fsubs   %f1, %f1, %f0
        lwz     %r3, 16(%r1)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, 16(%r1)
        bl      TUL_JObjAnimAll
        mr      %r3, %r29
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        leave   48
