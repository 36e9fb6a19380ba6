# The match standings of the bonus decisions at their guest address, written
# from their steps: scores from the slots' knock-out counters, then the
# standings and the largest standing; callees are host stand-ins.
        .globl  fn_80171BA4
        .text
        .set    BASE, 0x80171BA4
        .include "sub24d_guest.inc"

        .set    STANDINGS, 0x804D65A8

        # r3, r4 = slot i (r30), slot j (r29); the count added to \reg
        .macro  kos_into reg, j
        mr      %r3, %r30
        mr      %r4, \j
        bl      Player_GetKOsByPlayerIndex
        add     \reg, \reg, %r3
        .endm

start:
# r3 = the MatchResultData
fn_80171BA4:
        enter   80
        stmw    %r23, 44(%r1)
        mr      %r31, %r3
        addi    %r3, %r1, 12
        li      %r4, 24
        bl      memzero
        lis     %r3, STANDINGS@ha
        addi    %r3, %r3, STANDINGS@l
        li      %r4, 6
        bl      memzero
        li      %r0, 0
        lis     %r9, STANDINGS@ha
        addi    %r9, %r9, STANDINGS@l
        stw     %r0, 8(%r9)
        li      %r30, 0
1:      mr      %r3, %r30
        bl      Player_GetPlayerSlotType
        cmpwi   %r3, 3
        beq     9f
        li      %r26, 0
        mr      %r3, %r30
        bl      Player_GetFalls
        mr      %r27, %r3
        mr      %r3, %r30
        bl      Player_GetSelfDestructs
        mr      %r28, %r3
        lbz     %r0, 6(%r31)
        cmpwi   %r0, 1
        bne     5f
        mr      %r3, %r30
        bl      Player_GetTeam
        mr      %r25, %r3
        li      %r29, 0
2:      mr      %r3, %r29
        bl      Player_GetPlayerSlotType
        cmpwi   %r3, 3
        beq     4f
        mr      %r3, %r29
        bl      Player_GetTeam
        cmpw    %r3, %r25
        bne     3f
        kos_into %r28, %r29
        kos_into %r27, %r29
        b       4f
3:      cmpw    %r29, %r30
        beq     4f
        kos_into %r26, %r29
4:      addi    %r29, %r29, 1
        cmpwi   %r29, 6
        blt     2b
        b       8f
5:      li      %r29, 0
6:      mr      %r3, %r29
        bl      Player_GetPlayerSlotType
        cmpwi   %r3, 3
        beq     7f
        cmpw    %r29, %r30
        bne     65f
        kos_into %r28, %r30
        kos_into %r27, %r30
        b       7f
65:     kos_into %r26, %r29
7:      addi    %r29, %r29, 1
        cmpwi   %r29, 6
        blt     6b
8:      subf    %r0, %r28, %r27
        subf    %r0, %r0, %r26
        lbz     %r9, 0x0C(%r31)
        extsb   %r9, %r9
        mullw   %r9, %r9, %r28
        add     %r0, %r0, %r9
        slwi    %r9, %r30, 2
        addi    %r9, %r9, 12
        stwx    %r0, %r1, %r9
9:      addi    %r30, %r30, 1
        cmpwi   %r30, 6
        blt     1b
        li      %r30, 0
10:     mr      %r3, %r30
        bl      Player_GetPlayerSlotType
        cmpwi   %r3, 3
        beq     14f
        li      %r29, 0
11:     mr      %r3, %r29
        bl      Player_GetPlayerSlotType
        cmpwi   %r3, 3
        beq     12f
        cmpw    %r29, %r30
        beq     12f
        slwi    %r9, %r30, 2
        addi    %r9, %r9, 12
        lwzx    %r10, %r1, %r9
        slwi    %r9, %r29, 2
        addi    %r9, %r9, 12
        lwzx    %r11, %r1, %r9
        cmpw    %r10, %r11
        bge     12f
        lis     %r9, STANDINGS@ha
        addi    %r9, %r9, STANDINGS@l
        lbzx    %r10, %r9, %r30
        addi    %r10, %r10, 1
        stbx    %r10, %r9, %r30
12:     addi    %r29, %r29, 1
        cmpwi   %r29, 6
        blt     11b
        lis     %r9, STANDINGS@ha
        addi    %r9, %r9, STANDINGS@l
        lbzx    %r3, %r9, %r30
        lwz     %r10, 8(%r9)
        cmpw    %r10, %r3
        bge     14f
        stw     %r3, 8(%r9)
14:     addi    %r30, %r30, 1
        cmpwi   %r30, 6
        blt     10b
        lmw     %r23, 44(%r1)
        leave   80
