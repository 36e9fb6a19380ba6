# The ARAM request queue's service of its low-priority queue and its DMA
# completion, with one call site per branch as the guest has them. The
# queue's globals through r13 (0x804D74C8 is r13 - 16856).
        .set    queue_hi, -16856
        .set    queue_lo, -16848
        .set    chunk, -16824
        .set    pending_hi, -16840
        .set    pending_lo, -16836
        .set    callback_hi, -16832
        .set    callback_lo, -16828
        .section .text.__ARQServiceQueueLo, "ax"
        .globl  __ARQServiceQueueLo
__ARQServiceQueueLo:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r0, pending_lo(%r13)
        cmpwi   %r0, 0
        bne     1f
        lwz     %r3, queue_lo(%r13)
        cmpwi   %r3, 0
        beq     1f
        stw     %r3, pending_lo(%r13)
        lwz     %r3, queue_lo(%r13)
        lwz     %r0, 0(%r3)
        stw     %r0, queue_lo(%r13)
1:      lwz     %r7, pending_lo(%r13)
        cmpwi   %r7, 0
        beq     9f
        lwz     %r3, 8(%r7)
        lwz     %r0, 24(%r7)
        lwz     %r6, chunk(%r13)
        cmplw   %r0, %r6
        ble     3f
        cmpwi   %r3, 0
        beq     2f
        lwz     %r4, 20(%r7)
        lwz     %r5, 16(%r7)
        bl      ARStartDMA
        b       6f
2:      lwz     %r4, 16(%r7)
        lwz     %r5, 20(%r7)
        bl      ARStartDMA
        b       6f
3:      mr      %r6, %r0
        cmpwi   %r3, 0
        beq     4f
        lwz     %r4, 20(%r7)
        lwz     %r5, 16(%r7)
        bl      ARStartDMA
        b       5f
4:      lwz     %r4, 16(%r7)
        lwz     %r5, 20(%r7)
        bl      ARStartDMA
5:      lwz     %r7, pending_lo(%r13)
        lwz     %r0, 28(%r7)
        stw     %r0, callback_lo(%r13)
6:      lwz     %r7, pending_lo(%r13)
        lwz     %r0, 24(%r7)
        lwz     %r6, chunk(%r13)
        subf    %r0, %r6, %r0
        stw     %r0, 24(%r7)
        lwz     %r0, 16(%r7)
        lwz     %r6, chunk(%r13)
        add     %r0, %r0, %r6
        stw     %r0, 16(%r7)
        lwz     %r0, 20(%r7)
        lwz     %r6, chunk(%r13)
        add     %r0, %r0, %r6
        stw     %r0, 20(%r7)
9:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .section .text.__ARQInterruptServiceRoutine, "ax"
        .globl  __ARQInterruptServiceRoutine
__ARQInterruptServiceRoutine:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        # the callback of the transfer that ended, hi before lo, each with
        # its own call (a callback word holds 0 or an address, at most its
        # low two bits set, so the cleared word answers the test); r9 then
        # the pending word cleared (its callback word 8 bytes on)
        lwz     %r12, callback_hi(%r13)
        clrrwi. %r12, %r12, 2
        beq     1f
        lwz     %r3, pending_hi(%r13)
        mtlr    %r12
        blrl
        addi    %r9, %r13, pending_hi
        b       7f
1:      lwz     %r12, callback_lo(%r13)
        clrrwi. %r12, %r12, 2
        beq     2f
        lwz     %r3, pending_lo(%r13)
        mtlr    %r12
        blrl
        addi    %r9, %r13, pending_lo
7:      li      %r0, 0
        stw     %r0, 0(%r9)
        stw     %r0, 8(%r9)
2:      lwz     %r7, queue_hi(%r13)
        cmpwi   %r7, 0
        beq     4f
        lwz     %r3, 8(%r7)
        cmpwi   %r3, 0
        beq     3f
        lwz     %r4, 20(%r7)
        lwz     %r5, 16(%r7)
        lwz     %r6, 24(%r7)
        bl      ARStartDMA
        b       5f
3:      lwz     %r4, 16(%r7)
        lwz     %r5, 20(%r7)
        lwz     %r6, 24(%r7)
        bl      ARStartDMA
5:      lwz     %r7, queue_hi(%r13)
        lwz     %r0, 28(%r7)
        stw     %r0, callback_hi(%r13)
        stw     %r7, pending_hi(%r13)
        lwz     %r0, 0(%r7)
        stw     %r0, queue_hi(%r13)
4:      lwz     %r0, pending_hi(%r13)
        cmpwi   %r0, 0
        bne     6f
        bl      __ARQServiceQueueLo
6:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
