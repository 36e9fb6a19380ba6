# The records grid's walk over the visible cells, at its guest address,
# written from its steps: the totals row's code first, then the inner rows
# with their cells and the totals column; counts, steppings and sums inline
# with one call site each; r15..r31 saved by a store-multiple.
        .globl  mnDiagram_DrawGridValues
        .text
        .set    BASE, 0x8024227C
        .include "sub24d_guest.inc"

        .set    FORDER, 0x804A0750
        .set    NORDER, 0x804A076C

        # r25 = the entry count of the mode in r28
        .macro  count
        cmplwi  %r28, 0
        bne     .Lcn\@
        li      %r25, 0
        li      %r20, 0
.Lcl\@: mr      %r3, %r20
        bl      mn_IsFighterUnlocked
        cmpwi   %r3, 0
        beq     .Lcs\@
        addi    %r25, %r25, 1
.Lcs\@: addi    %r20, %r20, 1
        cmpwi   %r20, 25
        blt     .Lcl\@
        b       .Lcd\@
.Lcn\@: bl      GetNameCount
        mr      %r25, %r3
.Lcd\@:
        .endm

        # r3 = the validity of entry \x in the mode
        .macro  valid x
        mr      %r3, \x
        cmplwi  %r28, 0
        bne     .Lvn\@
        bl      mn_IsFighterUnlocked
        b       .Lvd\@
.Lvn\@: bl      GetNameText
.Lvd\@:
        .endm

        # \out = the entry reached from position \start by \k valid entries
        # of the order at r16 with r17 positions (r17 is the sentinel too)
        .macro  step start, k, out
        cmpwi   \k, 0
        bne     .Ls1\@
        lbzx    \out, %r16, \start
        b       .Lsd\@
.Ls1\@: mr      %r18, \start
        li      %r19, 0
.Ls2\@: addi    %r18, %r18, 1
        cmplw   %r18, %r17
        blt     .Ls3\@
        mr      \out, %r17
        b       .Lsd\@
.Ls3\@: lbzx    %r20, %r16, %r18
        valid   %r20
        cmpwi   %r3, 0
        beq     .Ls2\@
        addi    %r19, %r19, 1
        cmplw   %r19, \k
        bne     .Ls2\@
        mr      \out, %r20
.Lsd\@:
        .endm

        # r3 = the record of entry \x in the mode
        .macro  record x
        mr      %r3, \x
        cmplwi  %r28, 0
        bne     .Lrn\@
        bl      GetPersistentFighterData
        b       .Lrd\@
.Lrn\@: bl      GetPersistentNameData
.Lrd\@:
        .endm

        # r24 capped at 999999
        .macro  cap
        lis     %r12, 999999@ha
        addi    %r12, %r12, 999999@l
        cmplw   %r24, %r12
        ble     .Lcp\@
        mr      %r24, %r12
.Lcp\@:
        .endm

start:
mnDiagram_DrawGridValues:
        enter   160
        stmw    %r15, 92(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        clrlwi  %r28, %r6, 24
        lis     %r16, FORDER@ha
        addi    %r16, %r16, FORDER@l
        li      %r17, 25
        cmplwi  %r28, 0
        beq     .Lorder
        lis     %r16, NORDER@ha
        addi    %r16, %r16, NORDER@l
        li      %r17, 120
.Lorder:
        li      %r27, 0
.Lrow:  cmplwi  %r27, 10
        bne     .Linner
        li      %r26, 0
.Ltrcol:
        count
        cmplw   %r26, %r25
        bge     .Ltrnext
        step    %r29, %r26, %r21
        li      %r24, 0
        li      %r23, 0
.Ltrsum:
        valid   %r23
        cmpwi   %r3, 0
        beq     .Ltrskip
        record  %r23
        slwi    %r0, %r21, 1
        lhzx    %r0, %r3, %r0
        add     %r24, %r24, %r0
.Ltrskip:
        addi    %r23, %r23, 1
        cmplw   %r23, %r17
        blt     .Ltrsum
        cmplwi  %r28, 0
        beq     .Ltrdraw
        cap
.Ltrdraw:
        mr      %r3, %r31
        mr      %r4, %r26
        li      %r5, 10
        mr      %r6, %r24
        bl      mnDiagram_DrawCellValue
.Ltrnext:
        addi    %r26, %r26, 1
        cmplwi  %r26, 7
        blt     .Ltrcol
        b       .Lrownext
.Linner:
        count
        cmplw   %r27, %r25
        bge     .Lrownext
        li      %r26, 0
.Lcol:  cmplwi  %r26, 7
        beq     .Ltcol
        count
        cmplw   %r26, %r25
        bge     .Lcolnext
        step    %r30, %r27, %r22
        step    %r29, %r26, %r21
        record  %r22
        slwi    %r0, %r21, 1
        lhzx    %r6, %r3, %r0
        mr      %r3, %r31
        mr      %r4, %r26
        mr      %r5, %r27
        bl      mnDiagram_DrawCellValue
        b       .Lcolnext
.Ltcol: step    %r30, %r27, %r22
        li      %r24, 0
        li      %r23, 0
.Ltcsum:
        valid   %r23
        cmpwi   %r3, 0
        beq     .Ltcskip
        record  %r22
        slwi    %r0, %r23, 1
        lhzx    %r0, %r3, %r0
        add     %r24, %r24, %r0
.Ltcskip:
        addi    %r23, %r23, 1
        cmplw   %r23, %r17
        blt     .Ltcsum
        cmplwi  %r28, 0
        bne     .Ltcdraw
        cap
.Ltcdraw:
        mr      %r3, %r31
        li      %r4, 7
        mr      %r5, %r27
        mr      %r6, %r24
        bl      mnDiagram_DrawCellValue
.Lcolnext:
        addi    %r26, %r26, 1
        cmplwi  %r26, 8
        blt     .Lcol
.Lrownext:
        addi    %r27, %r27, 1
        cmplwi  %r27, 11
        blt     .Lrow
        lmw     %r15, 92(%r1)
        leave   160
