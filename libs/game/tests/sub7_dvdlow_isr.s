# The disc interface's interrupt handler, with one call site per step as the
# steps give them, its 744-byte frame with the context record at r1 + 16
# and r28-r31 saved at r1 + 728. The small globals through r13
# (0x804DB6A0).
        .set    stop_at_next_int, -17520
        .set    callback, -17512
        .set    reset_cover_callback, -17508
        .set    last_reset_end, -17504
        .set    reset_occurred, -17496
        .set    waiting_cover_close, -17492
        .set    breaking, -17488
        .set    last_read_finished, -17472
        .set    last_command_was_read, -17456
        .set    next_command_number, -17452
        .set    first_read, -23328
        .section .text.__DVDInterruptHandler, "ax"
        .globl  __DVDInterruptHandler
__DVDInterruptHandler:
        stwu    %r1, -744(%r1)
        mflr    %r0
        stw     %r0, 748(%r1)
        stmw    %r28, 728(%r1)
        mr      %r28, %r4
        lis     %r3, dvdlow_alarm_for_timeout@ha
        addi    %r3, %r3, dvdlow_alarm_for_timeout@l
        bl      OSCancelAlarm
        li      %r31, 0
        lwz     %r0, last_command_was_read(%r13)
        cmpwi   %r0, 0
        beq     1f
        bl      __OSGetSystemTime
        stw     %r4, last_read_finished+4(%r13)
        stw     %r3, last_read_finished(%r13)
        li      %r0, 0
        stw     %r0, first_read(%r13)
        lis     %r3, dvdlow_curr@ha
        addi    %r3, %r3, dvdlow_curr@l
        lis     %r4, dvdlow_prev@ha
        addi    %r4, %r4, dvdlow_prev@l
        lwz     %r0, 0(%r3)
        stw     %r0, 0(%r4)
        lwz     %r0, 4(%r3)
        stw     %r0, 4(%r4)
        lwz     %r0, 8(%r3)
        stw     %r0, 8(%r4)
        lwz     %r0, stop_at_next_int(%r13)
        cmplwi  %r0, 1
        bne     1f
        ori     %r31, %r31, 8
1:      li      %r0, 0
        stw     %r0, last_command_was_read(%r13)
        stw     %r0, stop_at_next_int(%r13)
        lis     %r30, di_registers@ha
        addi    %r30, %r30, di_registers@l
        lwz     %r3, 0(%r30)
        andi.   %r4, %r3, 0x2A
        slwi    %r5, %r4, 1
        and     %r5, %r5, %r3
        andi.   %r0, %r5, 0x40
        beq     2f
        ori     %r31, %r31, 8
2:      andi.   %r0, %r5, 0x10
        beq     3f
        ori     %r31, %r31, 1
3:      andi.   %r0, %r5, 0x04
        beq     4f
        ori     %r31, %r31, 2
4:      cmpwi   %r31, 0
        beq     5f
        li      %r0, 0
        stw     %r0, reset_occurred(%r13)
5:      or      %r0, %r5, %r4
        stw     %r0, 0(%r30)
# The cover, in the reset window, while waiting for the cover, or neither.
        lwz     %r0, reset_occurred(%r13)
        cmpwi   %r0, 0
        beq     8f
        bl      __OSGetSystemTime
        lwz     %r5, last_reset_end+4(%r13)
        lwz     %r6, last_reset_end(%r13)
        subfc   %r4, %r5, %r4
        subfe   %r3, %r6, %r3
        lis     %r5, 0x8000
        lwz     %r5, 0xF8(%r5)
        srwi    %r5, %r5, 2
        lis     %r6, 0x1062
        addi    %r6, %r6, 0x4DD3
        mulhwu  %r5, %r6, %r5
        srwi    %r5, %r5, 6
        mulli   %r5, %r5, 200
        cmpwi   %r3, 0
        blt     6f
        bne     8f
        cmplw   %r4, %r5
        bge     8f
6:      lwz     %r3, 4(%r30)
        rlwinm  %r0, %r3, 0, 29, 30
        cmpwi   %r0, 6
        bne     7f
        lwz     %r12, reset_cover_callback(%r13)
        cmpwi   %r12, 0
        beq     61f
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        li      %r3, 4
        bctrl
61:     li      %r0, 0
        stw     %r0, reset_cover_callback(%r13)
7:      lwz     %r0, 4(%r30)
        stw     %r0, 4(%r30)
        b       9f
8:      lwz     %r0, waiting_cover_close(%r13)
        cmpwi   %r0, 0
        beq     81f
        lwz     %r3, 4(%r30)
        andi.   %r4, %r3, 2
        slwi    %r5, %r4, 1
        and.    %r5, %r5, %r3
        beq     82f
        ori     %r31, %r31, 4
82:     or      %r0, %r5, %r4
        stw     %r0, 4(%r30)
        li      %r0, 0
        stw     %r0, waiting_cover_close(%r13)
        b       9f
81:     li      %r0, 0
        stw     %r0, 4(%r30)
# A break shows only while one was asked for.
9:      andi.   %r0, %r31, 8
        beq     10f
        lwz     %r0, breaking(%r13)
        cmpwi   %r0, 0
        bne     10f
        rlwinm  %r31, %r31, 0, 29, 27
# The next command of the list, or its end.
10:     andi.   %r0, %r31, 1
        beq     12f
        lwz     %r3, next_command_number(%r13)
        mulli   %r3, %r3, 20
        lis     %r4, dvdlow_command_list@ha
        addi    %r4, %r4, dvdlow_command_list@l
        add     %r29, %r4, %r3
        lwz     %r0, 0(%r29)
        cmpwi   %r0, 1
        bne     11f
        lwz     %r3, next_command_number(%r13)
        addi    %r0, %r3, 1
        stw     %r0, next_command_number(%r13)
        lwz     %r3, 4(%r29)
        lwz     %r4, 8(%r29)
        lwz     %r5, 12(%r29)
        lwz     %r6, 16(%r29)
        bl      Read
        b       99f
11:     cmpwi   %r0, 2
        bne     13f
        lwz     %r3, next_command_number(%r13)
        addi    %r0, %r3, 1
        stw     %r0, next_command_number(%r13)
        lwz     %r3, 12(%r29)
        lwz     %r4, 16(%r29)
        bl      DVDLowSeek
        b       99f
12:     lis     %r4, dvdlow_command_list@ha
        li      %r0, -1
        stw     %r0, dvdlow_command_list@l(%r4)
        li      %r0, 0
        stw     %r0, next_command_number(%r13)
# The callback, with a context of the handler's own current.
13:     addi    %r3, %r1, 16
        bl      OSClearContext
        addi    %r3, %r1, 16
        bl      OSSetCurrentContext
        cmpwi   %r31, 0
        beq     14f
        lwz     %r12, callback(%r13)
        li      %r0, 0
        stw     %r0, callback(%r13)
        cmpwi   %r12, 0
        beq     131f
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r31
        bctrl
131:    li      %r0, 0
        stw     %r0, breaking(%r13)
14:     addi    %r3, %r1, 16
        bl      OSClearContext
        mr      %r3, %r28
        bl      OSSetCurrentContext
99:     lmw     %r28, 728(%r1)
        lwz     %r0, 748(%r1)
        mtlr    %r0
        addi    %r1, %r1, 744
        blr

# The seek twice of the workaround, in its frame of 8 bytes.
        .set    wa_seek_location, -17480
        .section .text.SeekTwiceBeforeRead, "ax"
        .globl  SeekTwiceBeforeRead
SeekTwiceBeforeRead:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        cmplwi  %r5, 0x8000
        li      %r7, 0
        blt     1f
        rlwinm  %r7, %r5, 0, 0, 16
        lwz     %r0, wa_seek_location(%r13)
        add     %r7, %r7, %r0
1:      lis     %r8, dvdlow_command_list@ha
        addi    %r8, %r8, dvdlow_command_list@l
        li      %r0, 2
        stw     %r0, 0(%r8)
        stw     %r7, 12(%r8)
        stw     %r6, 16(%r8)
        li      %r0, 1
        stw     %r0, 20(%r8)
        stw     %r3, 24(%r8)
        stw     %r4, 28(%r8)
        stw     %r5, 32(%r8)
        stw     %r6, 36(%r8)
        li      %r0, -1
        stw     %r0, 40(%r8)
        li      %r0, 0
        stw     %r0, next_command_number(%r13)
        mr      %r3, %r7
        mr      %r4, %r6
        bl      DVDLowSeek
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .section .text.DVDLowClearCallback, "ax"
        .globl  DVDLowClearCallback
DVDLowClearCallback:
        lis     %r4, 0xCC00
        li      %r0, 0
        stw     %r0, 0x6004(%r4)
        lwz     %r3, callback(%r13)
        stw     %r0, callback(%r13)
        blr

# The timeout, in its 736-byte frame with the context record at r1 + 16
# and the interrupted context kept at r1 + 728.
        .section .text.AlarmHandlerForTimeout, "ax"
        .globl  AlarmHandlerForTimeout
AlarmHandlerForTimeout:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -736(%r1)
        stw     %r4, 728(%r1)
        li      %r3, 0x400
        bl      __OSMaskInterrupts
        addi    %r3, %r1, 16
        bl      OSClearContext
        addi    %r3, %r1, 16
        bl      OSSetCurrentContext
        lwz     %r12, callback(%r13)
        li      %r0, 0
        stw     %r0, callback(%r13)
        cmpwi   %r12, 0
        beq     1f
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        li      %r3, 16
        bctrl
1:      addi    %r3, %r1, 16
        bl      OSClearContext
        lwz     %r3, 728(%r1)
        bl      OSSetCurrentContext
        lwz     %r0, 740(%r1)
        addi    %r1, %r1, 736
        mtlr    %r0
        blr

# The read with its workaround: one call site per step (three reads now, two
# seeks twice), r22-r31 saved at r1 + 24 of a 64-byte frame. r28-r31 hold
# the arguments, r27 Curr, r26 Prev, r24 prevEnd, r25 curStart, r22:r23 the
# time since the last read.
        .set    work_around_type, -17484
        .macro  read_now
        lis     %r3, dvdlow_command_list@ha
        li      %r0, -1
        stw     %r0, dvdlow_command_list@l(%r3)
        li      %r0, 0
        stw     %r0, next_command_number(%r13)
        mr      %r3, %r28
        mr      %r4, %r29
        mr      %r5, %r30
        mr      %r6, %r31
        bl      Read
        .endm
        .macro  bus_ticks_per_second reg
        lis     \reg, 0x8000
        lwz     \reg, 0xF8(\reg)
        srwi    \reg, \reg, 2
        .endm
        .macro  block_numbers
        lwz     %r3, 4(%r26)
        lwz     %r4, 8(%r26)
        add     %r3, %r4, %r3
        addi    %r3, %r3, -1
        srwi    %r24, %r3, 15
        lwz     %r25, 8(%r27)
        srwi    %r25, %r25, 15
        .endm
        .section .text.DVDLowRead, "ax"
        .globl  DVDLowRead
DVDLowRead:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r22, 24(%r1)
        mr      %r28, %r3
        mr      %r29, %r4
        mr      %r30, %r5
        mr      %r31, %r6
        lis     %r3, di_registers@ha
        addi    %r3, %r3, di_registers@l
        stw     %r29, 0x18(%r3)
        lis     %r27, dvdlow_curr@ha
        addi    %r27, %r27, dvdlow_curr@l
        stw     %r28, 0(%r27)
        stw     %r29, 4(%r27)
        stw     %r30, 8(%r27)
        lwz     %r0, work_around_type(%r13)
        cmpwi   %r0, 0
        bne     1f
        read_now
        b       9f
1:      cmplwi  %r0, 1
        bne     9f
        lwz     %r0, first_read(%r13)
        cmpwi   %r0, 0
        beq     2f
        mr      %r3, %r28
        mr      %r4, %r29
        mr      %r5, %r30
        mr      %r6, %r31
        bl      SeekTwiceBeforeRead
        b       9f
2:      lis     %r26, dvdlow_prev@ha
        addi    %r26, %r26, dvdlow_prev@l
        block_numbers
        bl      DVDGetCurrentDiskID
        lbz     %r0, 8(%r3)
        li      %r5, 15
        cmpwi   %r0, 0
        beq     21f
        li      %r5, 5
21:     addi    %r0, %r24, -2
        cmplw   %r25, %r0
        bgt     3f
        add     %r6, %r24, %r5
        addi    %r6, %r6, 3
        cmplw   %r25, %r6
        blt     3f
        read_now
        b       9f
3:      block_numbers
        cmplw   %r25, %r24
        beq     4f
        addi    %r0, %r24, 1
        cmplw   %r25, %r0
        beq     4f
        mr      %r3, %r28
        mr      %r4, %r29
        mr      %r5, %r30
        mr      %r6, %r31
        bl      SeekTwiceBeforeRead
        b       9f
4:      bl      __OSGetSystemTime
        lwz     %r5, last_read_finished+4(%r13)
        lwz     %r6, last_read_finished(%r13)
        subfc   %r23, %r5, %r4
        subfe   %r22, %r6, %r3
        bus_ticks_per_second %r5
        lis     %r6, 0x1062
        addi    %r6, %r6, 0x4DD3
        mulhwu  %r5, %r6, %r5
        srwi    %r5, %r5, 6
        mulli   %r24, %r5, 5
        cmpwi   %r22, 0
        bgt     5f
        blt     6f
        cmplw   %r23, %r24
        ble     6f
5:      read_now
        b       9f
6:      lis     %r3, dvdlow_command_list@ha
        addi    %r3, %r3, dvdlow_command_list@l
        li      %r0, 1
        stw     %r0, 0(%r3)
        stw     %r28, 4(%r3)
        stw     %r29, 8(%r3)
        stw     %r30, 12(%r3)
        stw     %r31, 16(%r3)
        li      %r0, -1
        stw     %r0, 20(%r3)
        li      %r0, 0
        stw     %r0, next_command_number(%r13)
        lis     %r3, dvdlow_alarm_for_wa@ha
        addi    %r3, %r3, dvdlow_alarm_for_wa@l
        bl      OSCreateAlarm
        subfc   %r4, %r23, %r24
        li      %r0, 0
        subfe   %r3, %r22, %r0
        bus_ticks_per_second %r5
        lis     %r6, 0x431C
        addi    %r6, %r6, -0x217D
        mulhwu  %r5, %r6, %r5
        srwi    %r5, %r5, 15
        mulli   %r5, %r5, 500
        srwi    %r5, %r5, 3
        addc    %r6, %r4, %r5
        addze   %r5, %r3
        lis     %r3, dvdlow_alarm_for_wa@ha
        addi    %r3, %r3, dvdlow_alarm_for_wa@l
        lis     %r7, dvdlow_AlarmHandler@ha
        addi    %r7, %r7, dvdlow_AlarmHandler@l
        bl      OSSetAlarm
9:      li      %r3, 1
        lmw     %r22, 24(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr
