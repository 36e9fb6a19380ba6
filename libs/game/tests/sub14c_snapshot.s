# The snapshot listing task written from its steps at its real address, with
# the frame the guest opens (184 bytes, r18-r31 at +128, the status record at
# +12, the list head at +120), as the oracle of its lockstep test.

        .set    STATE, 0x80432A68

        .text
        .globl  taskListSnapshots
taskListSnapshots:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -184(%r1)
        stmw    %r18, 128(%r1)
        li      %r0, 0
        stw     %r0, 120(%r1)
        bl      DVDGetCurrentDiskID
        mr      %r31, %r3
        lis     %r30, STATE@ha
        addi    %r30, %r30, STATE@l
        li      %r0, 0
        stw     %r0, 0x8AC(%r30)
        lwz     %r3, 0x24(%r30)
        cmpwi   %r3, 0
        beq     1f
        lwz     %r4, 0x8C(%r30)
        srawi   %r4, %r4, 13
        addze   %r4, %r4
        stw     %r4, 0(%r3)
1:      lwz     %r3, 0x28(%r30)
        cmpwi   %r3, 0
        beq     2f
        lwz     %r4, 0x90(%r30)
        stw     %r4, 0(%r3)
2:      li      %r3, 1524
        bl      TUL_MemAlloc
        mr      %r29, %r3
        mr      %r28, %r3
        li      %r27, 0
        li      %r26, 0
        lis     %r25, __ctype_map@ha
        addi    %r25, %r25, __ctype_map@l
.Lscan:
        lwz     %r3, 8(%r30)
        mr      %r4, %r26
        addi    %r5, %r1, 12
        bl      CARDGetStatus
        cmpwi   %r3, 0
        bne     .Lnext
        addi    %r3, %r1, 56
        addi    %r4, %r31, 4
        li      %r5, 2
        bl      strncmp
        cmpwi   %r3, 0
        bne     .Lnext
        addi    %r3, %r1, 52
        mr      %r4, %r31
        li      %r5, 4
        bl      strncmp
        cmpwi   %r3, 0
        bne     .Lnext
        lbz     %r0, 12(%r1)
        lbzx    %r0, %r25, %r0
        andi.   %r0, %r0, 0x10
        beq     .Lnext
        addi    %r3, %r1, 12
        li      %r4, 0
        li      %r5, 10
        bl      strtoul
        stw     %r3, 4(%r28)
        sth     %r26, 8(%r28)
        lwz     %r0, 44(%r1)
        srwi    %r0, %r0, 13
        sth     %r0, 10(%r28)
        addi    %r4, %r1, 120
.Linsert:
        lwz     %r5, 0(%r4)
        cmpwi   %r5, 0
        beq     .Llink
        lwz     %r6, 4(%r5)
        lwz     %r7, 4(%r28)
        cmplw   %r6, %r7
        ble     .Llink
        mr      %r4, %r5
        b       .Linsert
.Llink:
        lwz     %r0, 0(%r4)
        stw     %r0, 0(%r28)
        stw     %r28, 0(%r4)
        addi    %r27, %r27, 1
        addi    %r28, %r28, 12
.Lnext:
        addi    %r26, %r26, 1
        cmpwi   %r26, 127
        blt     .Lscan
        addi    %r4, %r1, 120
        li      %r5, 0
.Lcopy:
        cmpw    %r5, %r27
        bge     .Lfill
        slwi    %r8, %r5, 3
        lwz     %r6, 0(%r4)
        lwz     %r0, 4(%r6)
        lwz     %r7, 0x20(%r30)
        stwx    %r0, %r7, %r8
        lwz     %r6, 0(%r4)
        lhz     %r0, 8(%r6)
        lwz     %r7, 0x20(%r30)
        add     %r9, %r7, %r8
        sth     %r0, 4(%r9)
        lwz     %r6, 0(%r4)
        lhz     %r0, 10(%r6)
        lwz     %r7, 0x20(%r30)
        add     %r9, %r7, %r8
        sth     %r0, 6(%r9)
        lwz     %r4, 0(%r4)
        addi    %r5, %r5, 1
        b       .Lcopy
.Lfill:
        cmpwi   %r5, 127
        bge     .Lexit
        lwz     %r7, 0x20(%r30)
        slwi    %r8, %r5, 3
        add     %r9, %r7, %r8
        li      %r0, -1
        sth     %r0, 4(%r9)
        addi    %r5, %r5, 1
        b       .Lfill
.Lexit:
        mr      %r3, %r29
        bl      TUL_Free
        li      %r0, 0
        stw     %r0, 0x34(%r30)
        lwz     %r3, 0x34(%r30)
        lmw     %r18, 128(%r1)
        lwz     %r0, 188(%r1)
        addi    %r1, %r1, 184
        mtlr    %r0
        blr
        .fill   (0x8001B614 - 0x8001B14C - (. - taskListSnapshots)) / 4, 4, 0x4E800020
