# One records grid cell's digits, at its guest address, written from its
# steps: the three steps from the joints' translations (read in the record's
# order), the column and row as unsigned bytes converted through a stack
# doubleword, then per digit the joint, its animation, the fused step along
# X, both translations with the null checks and the dirty step, the child.
        .globl  mnDiagram_DrawCellValue
        .text
        .set    BASE, 0x80241E78
        .include "sub24d_guest.inc"

        .set    DIGIT_MODEL, 0x804A07F4
        .set    BIAS, -512
        .set    FOUR_TENTHS, -504

        # __assert (the unit's joint texts, \line) when \reg is 0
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

        # the dirty step of the joint in r23 after a transform store
        .macro  dirty
        lwz     %r0, 0x14(%r23)
        andis.  %r0, %r0, 0x0200
        bne     .Ld\@
        lwz     %r0, 0x14(%r23)
        andis.  %r0, %r0, 0x0080
        bne     .Lc\@
        lwz     %r0, 0x14(%r23)
        andi.   %r0, %r0, 0x40
        bne     .Ld\@
.Lc\@:  mr      %r3, %r23
        bl      TUL_JObjSetMtxDirtySub
.Ld\@:
        .endm

        # \f = the word in \r as an unsigned single
        .macro  unsigned_single f, r
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        stw     \r, 12(%r1)
        lfd     \f, 8(%r1)
        lfd     %f0, BIAS(%r2)
        fsubs   \f, \f, %f0
        .endm

start:
mnDiagram_DrawCellValue:
        enter   168
        stmw    %r23, 64(%r1)
        stfd    %f31, 160(%r1)
        stfd    %f30, 152(%r1)
        stfd    %f29, 144(%r1)
        stfd    %f28, 136(%r1)
        stfd    %f27, 128(%r1)
        stfd    %f26, 120(%r1)
        mr      %r31, %r3
        clrlwi  %r30, %r4, 24
        clrlwi  %r29, %r5, 24
        mr      %r28, %r6
        lwz     %r27, 0x2C(%r3)
        lwz     %r3, 0x34(%r27)
        joint_check %r3, 993
        lwz     %r3, 0x34(%r27)
        lfs     %f1, 0x38(%r3)
        lwz     %r3, 0x38(%r27)
        joint_check %r3, 993
        lwz     %r3, 0x38(%r27)
        lfs     %f0, 0x38(%r3)
        fsubs   %f31, %f0, %f1
        lwz     %r3, 0x24(%r27)
        joint_check %r3, 993
        lwz     %r3, 0x24(%r27)
        lfs     %f1, 0x38(%r3)
        lwz     %r3, 0x28(%r27)
        joint_check %r3, 993
        lwz     %r3, 0x28(%r27)
        lfs     %f0, 0x38(%r3)
        fsubs   %f30, %f0, %f1
        lwz     %r3, 0x2C(%r27)
        joint_check %r3, 1006
        lwz     %r3, 0x2C(%r27)
        lfs     %f1, 0x3C(%r3)
        lwz     %r3, 0x30(%r27)
        joint_check %r3, 1006
        lwz     %r3, 0x30(%r27)
        lfs     %f0, 0x3C(%r3)
        fsubs   %f29, %f0, %f1
        mr      %r3, %r28
        bl      mn_GetDigitCount
        mr      %r26, %r3
        unsigned_single %f1, %r30
        fmuls   %f28, %f30, %f1
        unsigned_single %f1, %r29
        fmuls   %f27, %f29, %f1
        lfs     %f0, FOUR_TENTHS(%r2)
        fsubs   %f26, %f27, %f0
        li      %r25, 0
1:      cmplw   %r25, %r26
        bge     9f
        mr      %r3, %r28
        mr      %r4, %r25
        bl      mn_GetDigitAt
        mr      %r24, %r3
        lis     %r3, DIGIT_MODEL@ha
        lwz     %r3, DIGIT_MODEL@l(%r3)
        bl      TUL_JObjLoadJoint
        mr      %r23, %r3
        lis     %r4, DIGIT_MODEL@ha
        addi    %r4, %r4, DIGIT_MODEL@l
        lwz     %r6, 12(%r4)
        lwz     %r5, 8(%r4)
        lwz     %r4, 4(%r4)
        mr      %r3, %r23
        bl      TUL_JObjAddAnimAll
        unsigned_single %f1, %r24
        mr      %r3, %r23
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r23
        bl      TUL_JObjAnimAll
        unsigned_single %f1, %r25
        fmadds  %f1, %f31, %f1, %f28
        cmplwi  %r30, 7
        blt     2f
        lfs     %f0, FOUR_TENTHS(%r2)
        fadds   %f1, %f0, %f1
2:      stfs    %f1, 16(%r1)
        joint_check %r23, 932
        lfs     %f1, 16(%r1)
        stfs    %f1, 0x38(%r23)
        dirty
        fmr     %f1, %f27
        cmplwi  %r29, 10
        blt     3f
        fmr     %f1, %f26
3:      stfs    %f1, 16(%r1)
        joint_check %r23, 947
        lfs     %f1, 16(%r1)
        stfs    %f1, 0x3C(%r23)
        dirty
        lwz     %r3, 0x34(%r27)
        mr      %r4, %r23
        bl      TUL_JObjAddChild
        addi    %r25, %r25, 1
        b       1b
9:      lfd     %f31, 160(%r1)
        lfd     %f30, 152(%r1)
        lfd     %f29, 144(%r1)
        lfd     %f28, 136(%r1)
        lfd     %f27, 128(%r1)
        lfd     %f26, 120(%r1)
        lmw     %r23, 64(%r1)
        leave   168
