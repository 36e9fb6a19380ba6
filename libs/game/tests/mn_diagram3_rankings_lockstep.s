# Records screen 3's ranking display at its guest address, written from its
# steps; callees are host stand-ins.
        .globl  mnDiagram3_PopulateRankings
        .text
        .set    BASE, 0x80245BA4
        .include "sub24d_guest.inc"

        .set    NAME_OFFSET, 0x803EEC34
        .set    VALUE_OFFSET, 0x803EEC40
        .set    UNIT_IDS, 0x803EEC7C
        .set    COLOUR, 0x804D4B64
        .set    SIGNED_BIAS, 0x804DC000
        .set    SCALE, 0x804DC008
        .set    LINE_X, 0x804DC00C
        .set    UNIT_SHIFT, 0x804DC010
        .set    UNIT_BOX, 0x804DC014
        .set    JFILE, 0x804D4FD8
        .set    JEXPR, 0x804D4FE0
        .set    VEC, 8
        .set    ENTRY, 24
        .set    SLOT, 80
        .set    BUF, 88

        .macro  need reg, line
        cmplwi  \reg, 0
        bne     need\@
        lis     %r3, JFILE@ha
        addi    %r3, %r3, JFILE@l
        li      %r4, \line
        lis     %r5, JEXPR@ha
        addi    %r5, %r5, JEXPR@l
        bl      __assert
need\@:
        .endm

        # the icon in r25 at row y i x spacing, marked and hung below joints[6]
        .macro  hang_icon
        need    %r25, 947
        fmuls   %f0, %f30, %f31
        stfs    %f0, 0x3C(%r25)
        lwz     %r0, 0x14(%r25)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     add\@
        need    %r25, 564
        lwz     %r0, 0x14(%r25)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     mark\@
        rlwinm. %r3, %r0, 0, 25, 25
        bne     add\@
mark\@: mr      %r3, %r25
        bl      TUL_JObjSetMtxDirtySub
add\@:  lwz     %r3, 0x20(%r30)
        mr      %r4, %r25
        bl      TUL_JObjAddChild
        .endm

        # a text box at the world position of joints[6] with the offset \at
        .macro  text_box at
        lwz     %r3, 0x20(%r30)
        lis     %r4, \at@ha
        addi    %r4, %r4, \at@l
        addi    %r5, %r1, VEC
        bl      lb_8000B1CC
        li      %r3, 0
        li      %r4, 1
        bl      TUL_SisLib_803A6754
        lis     %r4, SCALE@ha
        lfs     %f0, SCALE@l(%r4)
        stfs    %f0, 36(%r3)
        stfs    %f0, 40(%r3)
        lfs     %f0, VEC(%r1)
        stfs    %f0, 0(%r3)
        lfs     %f0, VEC + 4(%r1)
        fneg    %f0, %f0
        stfs    %f0, 4(%r3)
        lfs     %f0, VEC + 8(%r1)
        stfs    %f0, 8(%r3)
        .endm

        # f1, f2 = the x and y of row i's lines
        .macro  line_at
        lis     %r5, LINE_X@ha
        lfs     %f1, LINE_X@l(%r5)
        fneg    %f0, %f31
        fmuls   %f0, %f30, %f0
        lis     %r5, SCALE@ha
        lfs     %f2, SCALE@l(%r5)
        fdivs   %f2, %f0, %f2
        creqv   6, 6, 6
        .endm

        # r24 = min(r24, \cap), unsigned
        .macro  cap value
        lis     %r0, \value@h
        ori     %r0, %r0, \value@l
        cmplw   %r24, %r0
        ble     cap\@
        mr      %r24, %r0
cap\@:
        .endm

start:
mnDiagram3_PopulateRankings:
        enter   240
        stmw    %r14, 128(%r1)
        stfd    %f27, 200(%r1)
        stfd    %f28, 208(%r1)
        stfd    %f29, 216(%r1)
        stfd    %f30, 224(%r1)
        stfd    %f31, 232(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lbz     %r0, 6(%r30)
        li      %r27, 21
        cmplwi  %r0, 0
        beq     1f
        li      %r27, 24
1:      lbz     %r29, 1(%r30)
        lbz     %r0, 4(%r30)
        add     %r29, %r29, %r0
        rlwinm  %r29, %r29, 0, 24, 31
        cmpw    %r29, %r27
        blt     2f
        subf    %r29, %r27, %r29
        rlwinm  %r29, %r29, 0, 24, 31
2:      lwz     %r26, 0x20(%r30)
        need    %r26, 1006
        lfs     %f29, 0x3C(%r26)
        lwz     %r26, 0x24(%r30)
        need    %r26, 1006
        lfs     %f0, 0x3C(%r26)
        fsubs   %f31, %f0, %f29
        li      %r28, 0

row:    xoris   %r0, %r28, 0x8000
        stw     %r0, SLOT + 4(%r1)
        lis     %r0, 0x4330
        stw     %r0, SLOT(%r1)
        lfd     %f0, SLOT(%r1)
        lis     %r3, SIGNED_BIAS@ha
        lfd     %f1, SIGNED_BIAS@l(%r3)
        fsubs   %f30, %f0, %f1
        lbz     %r0, 6(%r30)
        cmplwi  %r0, 0
        beq     fighters
        mr      %r3, %r29
        bl      mnDiagram2_IsIconOnlyStat
        cmplwi  %r3, 0
        bne     value_column
        cmplwi  %r28, 0
        bne     1f
        text_box NAME_OFFSET
        stw     %r3, 0x58(%r30)
1:      mr      %r3, %r29
        mr      %r4, %r28
        bl      mnDiagram2_GetRankedName
        mr      %r26, %r3
        cmplwi  %r3, 120
        beq     next_row
        bl      GetNameText
        mr      %r4, %r3
        line_at
        lwz     %r3, 0x58(%r30)
        bl      TUL_SisLib_803A6B98
        b       value_column

fighters:
        mr      %r3, %r29
        mr      %r4, %r28
        bl      mnDiagram2_GetRankedFighter
        mr      %r26, %r3
        li      %r4, 0
        bl      mnDiagram_CreateFighterIcon
        mr      %r25, %r3
        hang_icon

value_column:
        cmplwi  %r28, 0
        bne     1f
        text_box VALUE_OFFSET
        stw     %r3, 0x5C(%r30)
        li      %r0, 2
        stb     %r0, 74(%r3)
        lis     %r4, COLOUR@ha
        lwz     %r0, COLOUR@l(%r4)
        stw     %r0, 48(%r3)
1:      mr      %r3, %r29
        bl      mnDiagram2_IsIconOnlyStat
        cmplwi  %r3, 0
        beq     plain_value
        addi    %r3, %r1, ENTRY
        mr      %r4, %r29
        mr      %r5, %r28
        bl      mnDiagram2_GetAggregatedFighterRank
        lbz     %r0, ENTRY(%r1)
        cmplwi  %r0, 25
        beq     next_row
        addi    %r3, %r1, ENTRY
        mr      %r4, %r29
        mr      %r5, %r28
        bl      mnDiagram2_GetAggregatedFighterRank
        lbz     %r3, ENTRY(%r1)
        li      %r4, 0
        bl      mnDiagram_CreateFighterIcon
        mr      %r25, %r3
        hang_icon
        addi    %r3, %r1, ENTRY
        mr      %r4, %r29
        mr      %r5, %r28
        bl      mnDiagram2_GetAggregatedFighterRank
        addi    %r3, %r1, BUF
        lwz     %r4, ENTRY + 12(%r1)
        li      %r5, 0
        bl      mnDiagram_FormatDecimalNumber
        addi    %r4, %r1, BUF
        line_at
        lwz     %r3, 0x5C(%r30)
        bl      TUL_SisLib_803A6B98
        b       unit

plain_value:
        lbz     %r3, 6(%r30)
        mr      %r4, %r29
        mr      %r5, %r26
        bl      mnDiagram2_GetStatValue
        mr      %r24, %r3
        mr      %r3, %r29
        bl      mnDiagram2_IsTimeStat
        cmplwi  %r3, 0
        beq     1f
        cap     5999999
        addi    %r3, %r1, BUF
        mr      %r4, %r24
        bl      mnDiagram_FormatTime
        b       4f
1:      mr      %r3, %r29
        bl      mnDiagram2_IsDistanceStat
        cmplwi  %r3, 0
        beq     2f
        mr      %r3, %r24
        bl      mnDiagram_ConvertDistanceForDisplay
        mr      %r24, %r3
        cap     99999999
        addi    %r3, %r1, BUF
        mr      %r4, %r24
        bl      mnDiagram_IntToStr
        b       4f
2:      mr      %r3, %r29
        bl      mnDiagram2_IsPercentageStat
        cmplwi  %r3, 0
        beq     3f
        cap     9999999
        addi    %r3, %r1, BUF
        mr      %r4, %r24
        li      %r5, 2
        bl      mnDiagram_FormatDecimalNumber
        b       4f
3:      cap     99999999
        addi    %r3, %r1, BUF
        mr      %r4, %r24
        li      %r5, 0
        bl      mnDiagram_FormatDecimalNumber
4:      addi    %r4, %r1, BUF
        line_at
        lwz     %r3, 0x5C(%r30)
        bl      TUL_SisLib_803A6B98

unit:   lis     %r3, UNIT_IDS@ha
        addi    %r3, %r3, UNIT_IDS@l
        rlwinm  %r0, %r29, 1, 0, 30
        lhzx    %r23, %r3, %r0
        cmplwi  %r23, 0xFFFF
        beq     next_row
        lwz     %r3, 0x20(%r30)
        lis     %r4, VALUE_OFFSET@ha
        addi    %r4, %r4, VALUE_OFFSET@l
        addi    %r5, %r1, VEC
        bl      lb_8000B1CC
        lis     %r3, UNIT_SHIFT@ha
        lfs     %f0, UNIT_SHIFT@l(%r3)
        lfs     %f1, VEC(%r1)
        fadds   %f1, %f1, %f0
        fneg    %f0, %f31
        lfs     %f2, VEC + 4(%r1)
        fmsubs  %f2, %f0, %f30, %f2
        lfs     %f3, VEC + 8(%r1)
        lis     %r3, UNIT_BOX@ha
        lfs     %f4, UNIT_BOX@l(%r3)
        fmr     %f5, %f4
        li      %r3, 0
        li      %r4, 1
        bl      TUL_SisLib_803A5ACC
        rlwinm  %r4, %r28, 2, 0, 29
        addi    %r4, %r4, 0x60
        stwx    %r3, %r30, %r4
        mr      %r25, %r3
        li      %r0, 1
        stb     %r0, 74(%r3)
        lis     %r4, COLOUR@ha
        lwz     %r0, COLOUR@l(%r4)
        stw     %r0, 48(%r3)
        mr      %r3, %r29
        bl      mnDiagram2_IsDistanceStat
        cmplwi  %r3, 0
        beq     1f
        lbz     %r3, 6(%r30)
        mr      %r4, %r29
        mr      %r5, %r26
        bl      mnDiagram2_GetStatValue
        bl      mnDiagram_IsDistanceOverflow
        cmplwi  %r3, 0
        beq     1f
        mr      %r3, %r25
        li      %r4, 127
        bl      TUL_SisLib_803A6368
        b       next_row
1:      mr      %r3, %r25
        mr      %r4, %r23
        bl      TUL_SisLib_803A6368

next_row:
        addi    %r28, %r28, 1
        cmplwi  %r28, 5
        blt     row
        lfd     %f27, 200(%r1)
        lfd     %f28, 208(%r1)
        lfd     %f29, 216(%r1)
        lfd     %f30, 224(%r1)
        lfd     %f31, 232(%r1)
        lmw     %r14, 128(%r1)
        leave   240
        pad_to  0x802461BC
