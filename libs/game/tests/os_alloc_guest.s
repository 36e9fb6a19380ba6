# The heap functions as guest code at their guest addresses (linked at
# DLInsert, 0x80343E44), for running the ports against the interpreter. The
# globals are read through r13 as the guest does: HeapArray at r13 - 0x4340,
# NumHeaps - 0x433C, ArenaStart - 0x4338, ArenaEnd - 0x4334.
#
# OSReport (0x803456A8) is a stand-in that leaves its format address, its
# line, CR bit 6 and a call count at 0x80480F00, 0x80480F04, 0x80480F08 and
# 0x80480F0C, so that a report shows in guest memory.

        # A section of its own, so that a disc image can place it at its address
        # beside a program's code.
        .section .heap_code, "ax"
        .globl  DLInsert, OSAllocFromHeap, OSFreeToHeap, OSCheckHeap, OSReport

# r3 = list head, r4 = cell; r3 = the new head. Address-ordered, merging
# with the next and then the previous cell.
DLInsert:
        mr      %r5, %r3                # next
        li      %r6, 0                  # prev
        b       .Lwalk
.Lstep:
        mr      %r6, %r5
        lwz     %r5, 4(%r5)
.Lwalk:
        cmplwi  %r5, 0
        beq     .Lplace
        cmplw   %r5, %r4
        blt     .Lstep
.Lplace:
        stw     %r5, 4(%r4)
        stw     %r6, 0(%r4)
        cmplwi  %r5, 0
        beq     .Lbackward
        stw     %r4, 0(%r5)
        lwz     %r7, 8(%r4)
        add     %r8, %r4, %r7
        cmplw   %r8, %r5
        bne     .Lbackward
        lwz     %r9, 8(%r5)
        add     %r7, %r7, %r9
        stw     %r7, 8(%r4)
        lwz     %r5, 4(%r5)
        stw     %r5, 4(%r4)
        cmplwi  %r5, 0
        beq     .Lbackward
        stw     %r4, 0(%r5)
.Lbackward:
        cmplwi  %r6, 0
        beq     .Lnew_head
        stw     %r4, 4(%r6)
        lwz     %r7, 8(%r6)
        add     %r8, %r6, %r7
        cmplw   %r8, %r4
        bnelr
        lwz     %r9, 8(%r4)
        add     %r7, %r7, %r9
        stw     %r7, 8(%r6)
        stw     %r5, 4(%r6)
        cmplwi  %r5, 0
        beqlr
        stw     %r6, 0(%r5)
        blr
.Lnew_head:
        mr      %r3, %r4
        blr

        .org    0x80343EF0 - 0x80343E44
# r3 = heap, r4 = size; r3 = the memory after the cell's header, or 0.
OSAllocFromHeap:
        lwz     %r5, -0x4340(%r13)
        mulli   %r3, %r3, 12
        addi    %r4, %r4, 63
        add     %r5, %r5, %r3           # descriptor
        rlwinm  %r4, %r4, 0, 0, 26      # need
        lwz     %r6, 4(%r5)
        b       .Lfit
.Lnext_fit:
        lwz     %r6, 4(%r6)
.Lfit:
        cmplwi  %r6, 0
        beq     .Lnone
        lwz     %r7, 8(%r6)
        cmpw    %r4, %r7
        bgt     .Lnext_fit
        subf    %r8, %r4, %r7           # leftover
        lwz     %r9, 0(%r6)             # prev
        lwz     %r10, 4(%r6)            # next
        cmplwi  %r8, 64
        bge     .Lsplit
        cmplwi  %r10, 0
        beq     1f
        stw     %r9, 0(%r10)
1:      lwz     %r11, 4(%r5)
        cmplwi  %r9, 0
        beq     2f
        stw     %r10, 4(%r9)
        b       3f
2:      mr      %r11, %r10
3:      stw     %r11, 4(%r5)
        b       .Lpush
.Lsplit:
        stw     %r4, 8(%r6)
        add     %r11, %r6, %r4          # the remainder
        stw     %r8, 8(%r11)
        stw     %r9, 0(%r11)
        stw     %r10, 4(%r11)
        cmplwi  %r10, 0
        beq     4f
        stw     %r11, 0(%r10)
4:      cmplwi  %r9, 0
        beq     5f
        stw     %r11, 4(%r9)
        b       .Lpush
5:      stw     %r11, 4(%r5)
.Lpush:
        lwz     %r12, 8(%r5)
        li      %r0, 0
        stw     %r12, 4(%r6)
        stw     %r0, 0(%r6)
        cmplwi  %r12, 0
        beq     6f
        stw     %r6, 0(%r12)
6:      stw     %r6, 8(%r5)
        addi    %r3, %r6, 32
        blr
.Lnone:
        li      %r3, 0
        blr

        .org    0x80343FEC - 0x80343E44
# r3 = heap, r4 = memory from OSAllocFromHeap.
OSFreeToHeap:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lwz     %r5, -0x4340(%r13)
        mulli   %r3, %r3, 12
        addi    %r4, %r4, -32           # cell
        add     %r31, %r5, %r3          # descriptor
        lwz     %r6, 4(%r4)
        lwz     %r7, 0(%r4)
        cmplwi  %r6, 0
        beq     1f
        stw     %r7, 0(%r6)
1:      cmplwi  %r7, 0
        bne     2f
        mr      %r5, %r6
        b       3f
2:      stw     %r6, 4(%r7)
        lwz     %r5, 8(%r31)
3:      stw     %r5, 8(%r31)
        lwz     %r3, 4(%r31)
        nop
        nop
        nop
        .if     . - OSFreeToHeap != 0x60
        .error  "the call of DLInsert must return to 0x80344050"
        .endif
        bl      DLInsert
        stw     %r3, 4(%r31)
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

# OSSetCurrentHeap to OSDestroyHeap run as ports only: blr words in their
# place, so that a look for a prologue there ends as in their own leaf code.
        .org    0x80344068 - 0x80343E44
        .fill   (0x80344168 - 0x80344068) / 4, 4, 0x4E800020

        .org    0x80344168 - 0x80343E44
# r3 = heap; r3 = free bytes, or -1 after a report of the first failed test.
        .macro  failed line, format
.L\line:
        lis     %r3, \format@ha
        addi    %r3, %r3, \format@l
        li      %r4, \line
        crclr   6
        bl      OSReport
        b       .Lfailed
        .endm
OSCheckHeap:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r5, -0x4340(%r13)
        cmplwi  %r5, 0
        beq     .L893
        cmpwi   %r3, 0
        blt     .L894
        lwz     %r6, -0x433C(%r13)
        cmpw    %r3, %r6
        bge     .L894
        mulli   %r3, %r3, 12
        add     %r5, %r5, %r3           # descriptor
        lwz     %r6, 0(%r5)             # its size
        cmpwi   %r6, 0
        blt     .L897
        li      %r7, 0                  # total
        li      %r8, 0                  # free
        lwz     %r11, -0x4338(%r13)
        lwz     %r12, -0x4334(%r13)
        lwz     %r9, 8(%r5)
        cmplwi  %r9, 0
        beq     .Lallocated
        lwz     %r10, 0(%r9)
        cmplwi  %r10, 0
        bne     .L899
        b       .Lallocated
.Lallocated_cell:
        cmplw   %r11, %r9
        bgt     .L902
        cmplw   %r9, %r12
        bge     .L902
        rlwinm. %r0, %r9, 0, 27, 31
        bne     .L903
        lwz     %r10, 4(%r9)
        cmplwi  %r10, 0
        beq     1f
        lwz     %r0, 0(%r10)
        cmplw   %r0, %r9
        bne     .L904
1:      lwz     %r4, 8(%r9)             # size
        cmplwi  %r4, 64
        blt     .L905
        rlwinm. %r3, %r4, 0, 27, 31
        bne     .L906
        add     %r7, %r7, %r4
        cmpwi   %r7, 0
        ble     .L909
        cmpw    %r7, %r6
        bgt     .L909
        mr      %r9, %r10
.Lallocated:
        cmplwi  %r9, 0
        bne     .Lallocated_cell
        lwz     %r9, 4(%r5)
        cmplwi  %r9, 0
        beq     .Lfree
        lwz     %r10, 0(%r9)
        cmplwi  %r10, 0
        bne     .L917
        b       .Lfree
.Lfree_cell:
        cmplw   %r11, %r9
        bgt     .L920
        cmplw   %r9, %r12
        bge     .L920
        rlwinm. %r0, %r9, 0, 27, 31
        bne     .L921
        lwz     %r10, 4(%r9)
        cmplwi  %r10, 0
        beq     2f
        lwz     %r0, 0(%r10)
        cmplw   %r0, %r9
        bne     .L922
2:      lwz     %r4, 8(%r9)             # size
        cmplwi  %r4, 64
        blt     .L923
        rlwinm. %r3, %r4, 0, 27, 31
        bne     .L924
        cmplwi  %r10, 0
        beq     3f
        add     %r3, %r9, %r4
        cmplw   %r3, %r10
        bge     .L925
3:      add     %r7, %r7, %r4
        addi    %r3, %r4, -32
        add     %r8, %r8, %r3
        cmpwi   %r7, 0
        ble     .L929
        cmpw    %r7, %r6
        bgt     .L929
        mr      %r9, %r10
.Lfree:
        cmplwi  %r9, 0
        bne     .Lfree_cell
        cmpw    %r7, %r6
        bne     .L936
        mr      %r3, %r8
        b       .Lcheck_out
        failed  893, 0x804017D8
        failed  894, 0x804017FC
        failed  897, 0x80401834
        failed  899, 0x8040185C
        failed  902, 0x804018AC
        failed  903, 0x804018EC
        failed  904, 0x80401924
        failed  905, 0x80401970
        failed  906, 0x804019A4
        failed  909, 0x804019E4
        failed  917, 0x80401A20
        failed  920, 0x804018AC
        failed  921, 0x804018EC
        failed  922, 0x80401924
        failed  923, 0x80401970
        failed  924, 0x804019A4
        failed  925, 0x80401A68
        failed  929, 0x804019E4
        failed  936, 0x80401AC8
.Lfailed:
        li      %r3, -1
.Lcheck_out:
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x803444C8 - 0x80343E44
        .org    0x803456A8 - 0x80343E44
OSReport:
        lis     %r11, 0x8048
        stw     %r3, 0x0F00(%r11)
        stw     %r4, 0x0F04(%r11)
        mfcr    %r12
        rlwinm  %r12, %r12, 7, 31, 31
        stw     %r12, 0x0F08(%r11)
        lwz     %r12, 0x0F0C(%r11)
        addi    %r12, %r12, 1
        stw     %r12, 0x0F0C(%r11)
        blr
