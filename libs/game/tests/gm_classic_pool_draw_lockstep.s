# The classic pool draw at its guest address, written from its steps: the
# pool's length counted for every candidate and compared signed, the three
# opponent slots each tried against the battlefield, the unlock, the
# player's kind, the other stages' opponents and their battlefields, and the
# last battlefield clash kept as the fallback.
        .globl  gmClassic_801B2BA4
        .text
        .set    BASE, 0x801B2BA4
        .include "sub24d_guest.inc"

start:
gmClassic_801B2BA4:
        enter   64
        stmw    %r22, 0x18(%r1)
        mr      %r31, %r3               # pool
        mr      %r30, %r4               # order buffer
        mr      %r29, %r5               # stage table
        bl      gmMainLib_8015CDC8
        lbz     %r28, 0(%r3)            # the player's kind
        li      %r27, 0                 # fallback
        li      %r26, 0                 # c
candidate:
        li      %r4, 0
        mr      %r5, %r31
1:      lhz     %r0, 0(%r5)
        cmplwi  %r0, 0x148
        beq     2f
        addi    %r4, %r4, 1
        addi    %r5, %r5, 6
        b       1b
2:      cmpw    %r4, %r26
        ble     give_fallback
        lbzx    %r0, %r30, %r26
        mulli   %r0, %r0, 6
        add     %r25, %r31, %r0         # cand
        li      %r24, 0                 # j
slot:
        cmpwi   %r24, 3
        bge     give_candidate
        addi    %r3, %r25, 2
        lbzx    %r23, %r3, %r24         # ch
        cmplwi  %r23, 0x21
        beq     next_slot
        lhz     %r3, 0(%r25)
        bl      gm_80164430
        cmpwi   %r3, 0
        beq     next_candidate
        mr      %r3, %r23
        bl      gm_IsCKindUnlocked
        cmplw   %r23, %r28
        beq     next_candidate
        cmpwi   %r3, 0
        beq     next_candidate
        mr      %r22, %r29
3:      lbz     %r0, 0(%r22)
        cmplwi  %r0, 13
        beq     5f
        lwz     %r4, 12(%r22)
        cmplwi  %r4, 0
        beq     4f
        lbz     %r0, 2(%r4)
        cmplw   %r0, %r23
        beq     next_candidate
        lbz     %r0, 3(%r4)
        cmplw   %r0, %r23
        beq     next_candidate
        lbz     %r0, 4(%r4)
        cmplw   %r0, %r23
        beq     next_candidate
4:      addi    %r22, %r22, 16
        b       3b
5:      mr      %r22, %r29
6:      lbz     %r0, 0(%r22)
        cmplwi  %r0, 13
        beq     next_slot
        lwz     %r0, 12(%r22)
        cmplwi  %r0, 0
        beq     7f
        lhz     %r3, 0(%r25)
        bl      Stage_8022519C
        stw     %r3, 0x10(%r1)
        lwz     %r4, 12(%r22)
        lhz     %r3, 0(%r4)
        bl      Stage_8022519C
        lwz     %r0, 0x10(%r1)
        cmplw   %r0, %r3
        bne     7f
        mr      %r27, %r25
        b       next_candidate
7:      addi    %r22, %r22, 16
        b       6b
next_slot:
        addi    %r24, %r24, 1
        b       slot
next_candidate:
        addi    %r26, %r26, 1
        b       candidate
give_candidate:
        mr      %r3, %r25
        b       8f
give_fallback:
        mr      %r3, %r27
8:      lmw     %r22, 0x18(%r1)
        leave   64
        pad_to  0x801B2D54
