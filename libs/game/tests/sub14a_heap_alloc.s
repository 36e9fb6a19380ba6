# Allocation from a game heap, written from its block steps at its guest
# address (linked at 0x80015BD0).

        .set    BASE, 0x80015BD0
        .text
start:
        .set    OSDisableInterrupts, start + (0x80347364 - BASE)
        .set    OSRestoreInterrupts, start + (0x8034738C - BASE)
        .set    TUL_GetHeap, start + (0x80375404 - BASE)
        .set    TUL_SetHeap, start + (0x8037540C - BASE)
        .set    TUL_MemAlloc, start + (0x8037F1E4 - BASE)
        .set    lbMemory_80014FC8, start + (0x80014FC8 - BASE)
        .globl  heap_alloc

        .org    0x80015BD0 - BASE
heap_alloc:
        mflr    0
        stw     0, 4(1)
        stwu    1, -32(1)
        stw     31, 28(1)
        stw     30, 24(1)
        stw     29, 20(1)
        stw     28, 16(1)
        mr      29, 3
        mr      28, 4
        bl      OSDisableInterrupts
        mulli   5, 29, 28
        lis     4, 0x8043
        ori     4, 4, 0x1FA0
        add     4, 4, 5
        lwz     0, 40(4)
        mr      30, 3
        addi    31, 4, 16
        cmpwi   0, 0
        beq     1f
        li      31, 0
        b       6f
1:      lwz     0, 16(31)
        cmpwi   0, 0
        bne     4f
        bl      TUL_GetHeap
        mr      29, 3
        lwz     3, 0(31)
        bl      TUL_SetHeap
        mr      3, 28
        bl      TUL_MemAlloc
        mr      31, 3
        mr      3, 29
        bl      TUL_SetHeap
        b       6f
4:      lwz     3, 4(31)
        mr      4, 28
        bl      lbMemory_80014FC8
        lwz     0, 16(31)
        mr      31, 3
        cmpwi   0, 3
        bne     6f
        lwz     31, 4(31)
6:      mr      3, 30
        bl      OSRestoreInterrupts
        mr      3, 31
        lwz     0, 36(1)
        lwz     31, 28(1)
        lwz     30, 24(1)
        lwz     29, 20(1)
        lwz     28, 16(1)
        addi    1, 1, 32
        mtlr    0
        blr
        blr
