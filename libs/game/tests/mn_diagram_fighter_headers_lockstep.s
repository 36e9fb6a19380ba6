# The records grid's fighter headers, at their guest address, written from
# their steps: for each visible column and row the unlocked count, the step
# through the display order into its frame word, an icon from the face model
# (its face joint fetched into a frame slot and animated to the fighter's
# frame), its place along the column or row step, and the child. The null
# checks of the joint accessors, which these cases never reach, are left out.
        .globl  mnDiagram_DrawFighterHeaders
        .text
        .set    BASE, 0x80242C0C
        .include "sub24d_guest.inc"

        .set    FORDER, 0x804A0750
        .set    FACE_MODEL, 0x804A0804
        .set    UBIAS, -512
        .set    ZERO, -480

        # r25 = the number of unlocked fighters
        .macro  count
        li      %r25, 0
        li      %r20, 0
.Lc\@:  mr      %r3, %r20
        bl      mn_IsFighterUnlocked
        cmpwi   %r3, 0
        beq     .Ln\@
        addi    %r25, %r25, 1
.Ln\@:  addi    %r20, %r20, 1
        cmpwi   %r20, 25
        blt     .Lc\@
        .endm

        # r25 = the fighter reached from position \start by r26 unlocked ones
        .macro  step start
        cmpwi   %r26, 0
        bne     .Ls1\@
        lbzx    %r25, %r21, \start
        b       .Lsd\@
.Ls1\@: mr      %r24, \start
        li      %r23, 0
.Ls2\@: addi    %r24, %r24, 1
        cmplwi  %r24, 25
        blt     .Ls3\@
        li      %r25, 25
        b       .Lsd\@
.Ls3\@: lbzx    %r22, %r21, %r24
        mr      %r3, %r22
        bl      mn_IsFighterUnlocked
        cmpwi   %r3, 0
        beq     .Ls2\@
        addi    %r23, %r23, 1
        cmplw   %r23, %r26
        bne     .Ls2\@
        mr      %r25, %r22
.Lsd\@:
        .endm

        # \f = the word in \r as a single
        .macro  unsigned_single f, r
        lis     %r0, 0x4330
        stw     %r0, 24(%r1)
        stw     \r, 28(%r1)
        lfd     \f, 24(%r1)
        lfd     %f0, UBIAS(%r2)
        fsubs   \f, \f, %f0
        .endm

        # r24 = a new icon at base frame 0 with its face fetched into \slot
        .macro  icon_root slot
        lis     %r3, FACE_MODEL@ha
        lwz     %r3, FACE_MODEL@l(%r3)
        bl      TUL_JObjLoadJoint
        mr      %r24, %r3
        lwz     %r6, 12(%r27)
        lwz     %r5, 8(%r27)
        lwz     %r4, 4(%r27)
        bl      TUL_JObjAddAnimAll
        mr      %r3, %r24
        lfs     %f1, ZERO(%r2)
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r24
        bl      TUL_JObjAnimAll
        mr      %r3, %r24
        addi    %r4, %r1, \slot
        li      %r5, 2
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        .endm

        # the face in \slot at the frame of the fighter in r25
        .macro  icon_face slot
        unsigned_single %f1, %r25
        lwz     %r3, \slot(%r1)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, \slot(%r1)
        bl      TUL_JObjAnimAll
        .endm

        # the dirty step of the joint in r24
        .macro  dirty
        lwz     %r0, 0x14(%r24)
        andis.  %r0, %r0, 0x0200
        bne     .Ld\@
        lwz     %r0, 0x14(%r24)
        andis.  %r0, %r0, 0x0080
        bne     .Lm\@
        lwz     %r0, 0x14(%r24)
        andi.   %r0, %r0, 0x40
        bne     .Ld\@
.Lm\@:  mr      %r3, %r24
        bl      TUL_JObjSetMtxDirtySub
.Ld\@:
        .endm

start:
mnDiagram_DrawFighterHeaders:
        enter   168
        stmw    %r20, 120(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        lwz     %r28, 0x2C(%r3)
        lis     %r21, FORDER@ha
        addi    %r21, %r21, FORDER@l
        lis     %r27, FACE_MODEL@ha
        addi    %r27, %r27, FACE_MODEL@l
        li      %r26, 0
1:      count
        cmplw   %r26, %r25
        bge     2f
        step    %r29
        stw     %r25, 12(%r1)
        clrlwi  %r25, %r25, 24
        icon_root 76
        icon_face 76
        lwz     %r3, 0x24(%r28)
        lfs     %f1, 0x38(%r3)
        lwz     %r3, 0x28(%r28)
        lfs     %f0, 0x38(%r3)
        fsubs   %f1, %f0, %f1
        unsigned_single %f2, %r26
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0x38(%r24)
        dirty
        lwz     %r3, 0x24(%r28)
        mr      %r4, %r24
        bl      TUL_JObjAddChild
2:      addi    %r26, %r26, 1
        cmplwi  %r26, 7
        blt     1b
        li      %r26, 0
3:      count
        cmplw   %r26, %r25
        bge     4f
        step    %r30
        stw     %r25, 8(%r1)
        icon_root 68
        lbz     %r25, 11(%r1)
        icon_face 68
        lwz     %r3, 0x2C(%r28)
        lfs     %f1, 0x3C(%r3)
        lwz     %r3, 0x30(%r28)
        lfs     %f0, 0x3C(%r3)
        fsubs   %f1, %f0, %f1
        unsigned_single %f2, %r26
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0x3C(%r24)
        dirty
        lwz     %r3, 0x2C(%r28)
        mr      %r4, %r24
        bl      TUL_JObjAddChild
4:      addi    %r26, %r26, 1
        cmplwi  %r26, 10
        blt     3b
        lmw     %r20, 120(%r1)
        leave   168
