# One step of the compaction walk and the movers' completion, written from
# its steps at its guest address (linked at 0x80015320). r31 holds the block,
# r30 the memory books, r29 the old address, r28 the length, r27 the
# interrupt state.

        .set    BASE, 0x80015320
        .text
start:
        .set    OSCreateAlarm, start + (0x8034376C - BASE)
        .set    OSSetAlarm, start + (0x803439C8 - BASE)
        .set    OSDisableInterrupts, start + (0x80347364 - BASE)
        .set    OSRestoreInterrupts, start + (0x8034738C - BASE)
        .set    assert, start + (0x80388220 - BASE)
        .set    TUL_DevComRequest, start + (0x8038F6D4 - BASE)
        .globl  compaction_step

compaction_step:
        mflr    0
        stw     0, 4(1)
        stwu    1, -56(1)
        stmw    27, 36(1)
        mr      31, 4
        lis     30, 0x8043
        ori     30, 30, 0x18B0
        cmpwi   6, 0
        beq     1f
        lis     3, 0x803B
        ori     3, 3, 0xA2C0
        li      4, 392
        addi    5, 3, 0xB4              # 0x803BA374
        bl      assert
1:      cmpwi   31, 0
        bne     3f
finish: lwz     12, 0x6E8(30)
        lwz     3, 0x6E0(30)
        mtctr   12
        bctrl
        b       out
3:      lwz     0, 4(31)
        lwz     4, 0x6E4(30)
        cmplw   0, 4
        bne     move
        lwz     5, 8(31)
        add     0, 0, 5
        stw     0, 0x6E4(30)
        lwz     31, 0(31)
        cmpwi   31, 0
        beq     finish
        lwz     4, 4(31)
        cmplw   4, 0
        bne     move
        lwz     5, 8(31)
        add     4, 4, 5
        stw     4, 0x6E4(30)
        li      3, 0
        lwz     4, 0(31)
        li      5, 0
        li      6, 0
        bl      compaction_step
        b       out
move:   lwz     29, 4(31)
        lwz     4, 0x6E4(30)
        stw     4, 4(31)
        lwz     5, 8(31)
        add     0, 4, 5
        stw     0, 0x6E4(30)
        addi    5, 5, 31
        rlwinm  28, 5, 0, 0, 26
        mr.     5, 4
        bge     aram
        bl      OSDisableInterrupts
        mr      27, 3
        lwz     0, 0x6D0(30)
        cmpwi   0, 0
        beq     2f
        lis     3, 0x803B
        ori     3, 3, 0xA2C0
        li      4, 335
        addi    5, 3, 0xA8              # 0x803BA368
        bl      assert
2:      stw     29, 0x6C8(30)
        lwz     0, 4(31)
        stw     0, 0x6CC(30)
        stw     28, 0x6D0(30)
        li      0, 0
        stw     0, 0x6D4(30)
        lwz     0, 0(31)
        stw     0, 0x6D8(30)
        lis     0, 0x8001
        ori     0, 0, 0x5320
        stw     0, 0x6DC(30)
        mr      3, 27
        bl      OSRestoreInterrupts
        addi    3, 30, 0x6A0
        bl      OSCreateAlarm
        lis     4, 0x8000
        lwz     0, 0xF8(4)
        li      4, 4000
        divwu   0, 0, 4
        mulli   6, 0, 3
        addi    3, 30, 0x6A0
        li      5, 0
        lis     7, 0x8001
        ori     7, 7, 0x5184
        bl      OSSetAlarm
        b       out
aram:   li      3, 0
        mr      4, 29
        mr      6, 28
        li      7, 0x1B
        li      8, 1
        lis     9, 0x8001
        ori     9, 9, 0x5320
        lwz     10, 0(31)
        bl      TUL_DevComRequest
out:    lwz     0, 60(1)
        lmw     27, 36(1)
        addi    1, 1, 56
        mtlr    0
        blr
