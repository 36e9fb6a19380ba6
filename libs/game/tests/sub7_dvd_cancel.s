# The disc driver's cancellation, reset preparation and status queries:
# DVDCancelAsync and DVDCheckDisk with each call at the address before the
# return address their description gives ("at" fills with nops), and the
# straight ones. The small globals through r13 (0x804DB6A0).
        .set    executing, -17416
        .set    pause_flag, -17404
        .set    pausing_flag, -17400
        .set    fatal_error_flag, -17392
        .set    canceling, -17384
        .set    cancel_callback, -17380
        .set    resume_from_here, -17376
        .set    dvd_thread_queue, -17424

        .macro  at start, base, addr
        .ifgt   (. - \start) - (\addr - \base)
        .error  "code runs past \addr"
        .endif
        .rept   ((\addr - \base) - (. - \start)) / 4
        nop
        .endr
        .endm
        .macro  code reg, addr
        lis     \reg, (\addr)@ha
        addi    \reg, \reg, (\addr)@l
        .endm
        .macro  function name
        .section .text.\name, "ax"
        .globl  \name
\name:
        .endm

        function DVDGetDriveStatus
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        bl      OSDisableInterrupts
        mr      %r31, %r3
        lwz     %r0, fatal_error_flag(%r13)
        cmpwi   %r0, 0
        beq     1f
        li      %r30, -1
        b       9f
1:      lwz     %r0, pausing_flag(%r13)
        cmpwi   %r0, 0
        beq     2f
        li      %r30, 8
        b       9f
2:      li      %r30, 0
        lwz     %r3, executing(%r13)
        cmpwi   %r3, 0
        beq     9f
        code    %r4, 0x804A75E0
        cmplw   %r3, %r4
        beq     9f
        bl      OSDisableInterrupts
        lwz     %r4, executing(%r13)
        lwz     %r0, 12(%r4)
        cmpwi   %r0, 3
        li      %r30, 1
        beq     5f
        mr      %r30, %r0
5:      bl      OSRestoreInterrupts
9:      mr      %r3, %r31
        bl      OSRestoreInterrupts
        mr      %r3, %r30
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

# r29 the request, r30 the callback, r31 the interrupt level.
        function DVDCancelAsync
.LDVDCancelAsync:
        .set    base, 0x80339C08
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        mr      %r29, %r3
        mr      %r30, %r4
        bl      OSDisableInterrupts
        mr      %r31, %r3
        lwz     %r3, 12(%r29)
        addi    %r0, %r3, 1
        cmplwi  %r0, 12
        bgt     50f
        lis     %r3, 0x8040
        addi    %r3, %r3, 0x0F2C
        slwi    %r0, %r0, 2
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        bctr
# Nothing left to cancel.
        at      .LDVDCancelAsync, base, 0x80339C58
        cmpwi   %r30, 0
        beq     50f
        mtctr   %r30
        li      %r3, 0
        mr      %r4, %r29
        at      .LDVDCancelAsync, base, 0x80339C70
        bctrl
        b       50f
# Running.
        at      .LDVDCancelAsync, base, 0x80339C78
        lwz     %r0, canceling(%r13)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r31
        bl      OSRestoreInterrupts
        li      %r3, 0
        b       60f
1:      stw     %r30, cancel_callback(%r13)
        li      %r0, 1
        stw     %r0, canceling(%r13)
        lwz     %r0, 8(%r29)
        cmplwi  %r0, 4
        beq     2f
        cmplwi  %r0, 1
        bne     50f
2:      bl      DVDLowBreak
        b       50f
# Waiting in a queue.
        at      .LDVDCancelAsync, base, 0x80339CBC
        mr      %r3, %r29
        bl      __DVDDequeueWaitingQueue
        li      %r0, 10
        stw     %r0, 12(%r29)
        lwz     %r12, 40(%r29)
        cmpwi   %r12, 0
        beq     3f
        mtctr   %r12
        mr      %r4, %r29
        li      %r3, -3
        bctrl
3:      cmpwi   %r30, 0
        beq     50f
        mtctr   %r30
        li      %r3, 0
        mr      %r4, %r29
        at      .LDVDCancelAsync, base, 0x80339D00
        bctrl
        b       50f
# The cover closed again.
        at      .LDVDCancelAsync, base, 0x80339D08
        lwz     %r0, 8(%r29)
        cmplwi  %r0, 4
        beq     4f
        cmplwi  %r0, 5
        beq     4f
        cmplwi  %r0, 13
        beq     4f
        cmplwi  %r0, 15
        bne     5f
4:      cmpwi   %r30, 0
        beq     50f
        mtctr   %r30
        li      %r3, 0
        mr      %r4, %r29
        at      .LDVDCancelAsync, base, 0x80339D50
        bctrl
        b       50f
        at      .LDVDCancelAsync, base, 0x80339D58
5:      lwz     %r0, canceling(%r13)
        cmpwi   %r0, 0
        beq     6f
        mr      %r3, %r31
        bl      OSRestoreInterrupts
        li      %r3, 0
        b       60f
6:      stw     %r30, cancel_callback(%r13)
        li      %r0, 1
        stw     %r0, canceling(%r13)
        b       50f
# Waiting for the cover.
        at      .LDVDCancelAsync, base, 0x80339D84
        bl      DVDLowClearCallback
        code    %r4, 0x80338CC8
        cmplw   %r3, %r4
        beq     7f
        mr      %r3, %r31
        bl      OSRestoreInterrupts
        li      %r3, 0
        b       60f
7:      lwz     %r0, 12(%r29)
        cmpwi   %r0, 4
        li      %r3, 3
        beq     8f
        cmpwi   %r0, 5
        li      %r3, 4
        beq     8f
        cmpwi   %r0, 6
        li      %r3, 1
        beq     8f
        cmpwi   %r0, 11
        li      %r3, 2
        beq     8f
        cmpwi   %r0, 7
        li      %r3, 7
        bne     9f
8:      stw     %r3, resume_from_here(%r13)
9:      li      %r0, 10
        stw     %r0, 12(%r29)
        lwz     %r12, 40(%r29)
        cmpwi   %r12, 0
        beq     10f
        mtctr   %r12
        mr      %r4, %r29
        li      %r3, -3
        at      .LDVDCancelAsync, base, 0x80339E2C
        bctrl
10:     cmpwi   %r30, 0
        beq     11f
        mtctr   %r30
        li      %r3, 0
        mr      %r4, %r29
        at      .LDVDCancelAsync, base, 0x80339E48
        bctrl
11:     bl      stateReady
50:     mr      %r3, %r31
        bl      OSRestoreInterrupts
        li      %r3, 1
60:     lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

# r31 the request, r30 the interrupt level.
        function DVDCancel
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        code    %r4, 0x80339F24
        bl      DVDCancelAsync
        cmpwi   %r3, 0
        bne     1f
        li      %r3, -1
        b       9f
1:      bl      OSDisableInterrupts
        mr      %r30, %r3
2:      lwz     %r0, 12(%r31)
        cmpwi   %r0, -1
        beq     8f
        cmpwi   %r0, 0
        beq     8f
        cmpwi   %r0, 10
        beq     8f
        cmpwi   %r0, 3
        bne     3f
        lwz     %r0, 8(%r31)
        cmplwi  %r0, 15
        bgt     3f
        li      %r3, 1
        slw     %r3, %r3, %r0
        andi.   %r3, %r3, 0xA030
        bne     8f
3:      addi    %r3, %r13, dvd_thread_queue
        bl      OSSleepThread
        b       2b
8:      mr      %r3, %r30
        bl      OSRestoreInterrupts
        li      %r3, 0
9:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        function cbForCancelSync
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        addi    %r3, %r13, dvd_thread_queue
        bl      OSWakeupThread
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# r31 the result; the interrupt level stays in r3 until the restore.
        function DVDCheckDisk
.LDVDCheckDisk:
        .set    base, 0x80339F50
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        stw     %r31, 12(%r1)
        bl      OSDisableInterrupts
        lwz     %r0, fatal_error_flag(%r13)
        cmpwi   %r0, 0
        beq     1f
        li      %r6, -1
        b       3f
1:      lwz     %r0, pausing_flag(%r13)
        cmpwi   %r0, 0
        beq     2f
        li      %r6, 8
        b       3f
2:      lwz     %r4, executing(%r13)
        li      %r0, 0
        cmpwi   %r4, 0
        beq     3f
        code    %r5, 0x804A75E0
        cmplw   %r4, %r5
        beq     3f
        lwz     %r6, 12(%r4)
3:      addi    %r0, %r6, 1
        cmplwi  %r0, 12
        bgt     20f
        lis     %r4, 0x8040
        addi    %r4, %r4, 0x0F60
        slwi    %r0, %r0, 2
        lwzx    %r0, %r4, %r0
        mtctr   %r0
        bctr
        at      .LDVDCheckDisk, base, 0x80339FE0
        li      %r31, 1
        b       20f
        at      .LDVDCheckDisk, base, 0x80339FE8
        li      %r31, 0
        b       20f
        at      .LDVDCheckDisk, base, 0x80339FF0
        lis     %r4, 0xCC00
        lwz     %r0, 0x6004(%r4)
        andi.   %r4, %r0, 4
        bne     10f
        andi.   %r4, %r0, 1
        bne     10f
        b       11f
        at      .LDVDCheckDisk, base, 0x8033A00C
10:     li      %r31, 0
        b       20f
        at      .LDVDCheckDisk, base, 0x8033A014
11:     li      %r31, 1
        at      .LDVDCheckDisk, base, 0x8033A018
20:     bl      OSRestoreInterrupts
        mr      %r3, %r31
        lwz     %r0, 20(%r1)
        lwz     %r31, 12(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr

# r31 the callback, r30 the level, r29 the second level, r28 the fourth.
        function __DVDPrepareResetAsync
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stmw    %r28, 16(%r1)
        mr      %r31, %r3
        bl      OSDisableInterrupts
        mr      %r30, %r3
        bl      __DVDClearWaitingQueue
        lwz     %r0, canceling(%r13)
        cmpwi   %r0, 0
        beq     1f
        stw     %r31, cancel_callback(%r13)
        b       90f
1:      lwz     %r3, executing(%r13)
        cmpwi   %r3, 0
        beq     2f
        li      %r0, 0
        stw     %r0, 40(%r3)
2:      bl      OSDisableInterrupts
        mr      %r29, %r3
        bl      OSDisableInterrupts
        li      %r0, 1
        stw     %r0, pause_flag(%r13)
        lwz     %r0, executing(%r13)
        cmpwi   %r0, 0
        bne     3f
        li      %r0, 1
        stw     %r0, pausing_flag(%r13)
3:      bl      OSRestoreInterrupts
4:      bl      __DVDPopWaitingQueue
        cmpwi   %r3, 0
        beq     5f
        li      %r4, 0
        bl      DVDCancelAsync
        b       4b
5:      lwz     %r3, executing(%r13)
        cmpwi   %r3, 0
        beq     6f
        mr      %r4, %r31
        bl      DVDCancelAsync
        b       7f
6:      cmpwi   %r31, 0
        beq     7f
        mtctr   %r31
        li      %r3, 0
        li      %r4, 0
        bctrl
7:      bl      OSDisableInterrupts
        mr      %r28, %r3
        li      %r0, 0
        stw     %r0, pause_flag(%r13)
        lwz     %r0, pausing_flag(%r13)
        cmpwi   %r0, 0
        beq     8f
        li      %r0, 0
        stw     %r0, pausing_flag(%r13)
        bl      stateReady
8:      mr      %r3, %r28
        bl      OSRestoreInterrupts
        mr      %r3, %r29
        bl      OSRestoreInterrupts
90:     mr      %r3, %r30
        bl      OSRestoreInterrupts
        lwz     %r0, 36(%r1)
        lmw     %r28, 16(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
