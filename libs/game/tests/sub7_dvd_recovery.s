# The disc driver's error recovery: the states and completion callbacks of
# the cover cycle, the identity checks, the FST reload and the endings, with
# the recurring sequences written out in each function, one call site per
# step. The small globals through r13 (0x804DB6A0); tmpBuffer 0x804A7560,
# DummyCommandBlock 0x804A75E0, alarm 0x804A7610.
        .set    executing, -17416
        .set    curr_id, -17412
        .set    boot_info, -17408
        .set    fatal_error_flag, -17392
        .set    curr_command, -17388
        .set    canceling, -17384
        .set    cancel_callback, -17380
        .set    resume_from_here, -17376
        .set    last_error, -17368
        .set    num_internal_retry, -17364
        .set    reset_required, -17360
        .set    last_state, -17348

        .macro  code reg, addr
        lis     \reg, (\addr)@ha
        addi    \reg, \reg, (\addr)@l
        .endm
        .macro  tmp_buffer reg
        lis     \reg, 0x804A
        addi    \reg, \reg, 0x7560
        .endm
# A frame of n bytes; from 16 bytes on r31 is saved at its top word.
        .macro  prologue n
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\n(%r1)
        .if     \n - 8
        stw     %r31, \n - 4(%r1)
        .endif
        .endm
        .macro  epilogue n
        lwz     %r0, \n + 4(%r1)
        .if     \n - 8
        lwz     %r31, \n - 4(%r1)
        .endif
        addi    %r1, %r1, \n
        mtlr    %r0
        blr
        .endm
        .macro  function name
        .section .text.\name, "ax"
        .globl  \name
\name:
        .endm
        .macro  timeout_ending
        lwz     %r4, executing(%r13)
        li      %r0, -1
        stw     %r0, 12(%r4)
        lis     %r3, 0x0123
        addi    %r3, %r3, 0x4568
        bl      __DVDStoreErrorCode
        bl      DVDReset
        li      %r3, 0
        bl      cbForStateError
        .endm
        .macro  drive_error_ending
        lwz     %r4, executing(%r13)
        li      %r0, -1
        stw     %r0, 12(%r4)
        lis     %r3, 0x0123
        addi    %r3, %r3, 0x4567
        bl      __DVDStoreErrorCode
        code    %r3, 0x80337FB8
        bl      DVDLowStopMotor
        .endm
# The fatal ending, f in r31.
        .macro  fatal_ending
        lwz     %r31, executing(%r13)
        li      %r0, 1
        stw     %r0, fatal_error_flag(%r13)
        lis     %r3, 0x804A
        addi    %r3, %r3, 0x75E0
        stw     %r3, executing(%r13)
        lwz     %r12, 40(%r31)
        cmpwi   %r12, 0
        beq     1f
        mtctr   %r12
        mr      %r4, %r31
        li      %r3, -1
        bctrl
1:      lwz     %r0, canceling(%r13)
        cmpwi   %r0, 0
        beq     2f
        li      %r0, 0
        stw     %r0, canceling(%r13)
        lwz     %r12, cancel_callback(%r13)
        cmpwi   %r12, 0
        beq     2f
        mtctr   %r12
        mr      %r4, %r31
        li      %r3, 0
        bctrl
2:      bl      stateReady
        .endm
# The cancel step with a resume value held in `value` (an immediate, or a
# register when `reg` is 1); f in `f`. Goes to `none` when nothing is
# canceled, to `done` after the cancel.
        .macro  cancel_step value, reg, f, none, done
        lwz     %r0, canceling(%r13)
        cmpwi   %r0, 0
        beq     \none
        lwz     \f, executing(%r13)
        .if     \reg
        stw     \value, resume_from_here(%r13)
        li      %r0, 0
        .elseif \value
        li      %r0, \value
        stw     %r0, resume_from_here(%r13)
        li      %r0, 0
        .else
        li      %r0, 0
        stw     %r0, resume_from_here(%r13)
        .endif
        stw     %r0, canceling(%r13)
        lis     %r3, 0x804A
        addi    %r3, %r3, 0x75E0
        stw     %r3, executing(%r13)
        li      %r0, 10
        stw     %r0, 12(\f)
        lwz     %r12, 40(\f)
        cmpwi   %r12, 0
        beq     1f
        mtctr   %r12
        mr      %r4, \f
        li      %r3, -3
        bctrl
1:      lwz     %r12, cancel_callback(%r13)
        cmpwi   %r12, 0
        beq     2f
        mtctr   %r12
        mr      %r4, \f
        li      %r3, 0
        bctrl
2:      bl      stateReady
        b       \done
        .endm
# r4 = (the FST length + 31) & ~31, r5 = its disc offset, from the boot
# block in tmpBuffer; r3 = the FST's address; then the read.
        .macro  read_fst
        code    %r3, 0x80337EE4
        stw     %r3, last_state(%r13)
        lwz     %r3, boot_info(%r13)
        lwz     %r3, 0x38(%r3)
        lis     %r5, 0x804A
        lwz     %r4, 0x7568(%r5)
        addi    %r4, %r4, 31
        rlwinm  %r4, %r4, 0, 0, 26
        lwz     %r5, 0x7564(%r5)
        code    %r6, 0x80337F38
        bl      DVDLowRead
        .endm

        function stateReadingFST
        prologue 8
        read_fst
        epilogue 8

        function cbForStateReadingFST
        prologue 8
        cmplwi  %r3, 16
        bne     1f
        lwz     %r4, executing(%r13)
        li      %r0, -1
        stw     %r0, 12(%r4)
        bl      stateTimeout
        b       9f
1:      andi.   %r0, %r3, 1
        beq     2f
        li      %r0, 0
        stw     %r0, num_internal_retry(%r13)
        lwz     %r4, executing(%r13)
        lis     %r5, 0x804A
        addi    %r5, %r5, 0x75E0
        stw     %r5, executing(%r13)
        li      %r3, 0
        stw     %r3, 12(%r4)
        lwz     %r12, 40(%r4)
        cmpwi   %r12, 0
        beq     3f
        mtctr   %r12
        bctrl
3:      bl      stateReady
        b       9f
2:      bl      stateGettingError
9:      epilogue 8

        function cbForStateError
        prologue 24
        cmplwi  %r3, 16
        bne     10f
        lwz     %r4, executing(%r13)
        li      %r0, -1
        stw     %r0, 12(%r4)
        bl      stateTimeout
        b       9f
10:     fatal_ending
9:      epilogue 24

        function stateTimeout
        prologue 16
        lis     %r3, 0x0123
        addi    %r3, %r3, 0x4568
        bl      __DVDStoreErrorCode
        bl      DVDReset
        fatal_ending
        epilogue 16

        function stateGettingError
        prologue 8
        code    %r3, 0x803381D8
        bl      DVDLowRequestError
        epilogue 8

        function CategorizeError
        lis     %r4, 2
        addi    %r4, %r4, 0x0400
        cmplw   %r3, %r4
        bne     1f
        stw     %r4, last_error(%r13)
        li      %r3, 1
        blr
1:      clrlwi  %r5, %r3, 8
        li      %r3, 0
        lis     %r4, 2
        addi    %r4, %r4, 0x3A00
        cmplw   %r5, %r4
        beqlr
        lis     %r4, 0xB
        addi    %r4, %r4, 0x5A01
        cmplw   %r5, %r4
        beqlr
        lis     %r4, 6
        addi    %r4, %r4, 0x2800
        cmplw   %r5, %r4
        beqlr
        lwz     %r4, num_internal_retry(%r13)
        addi    %r4, %r4, 1
        stw     %r4, num_internal_retry(%r13)
        cmpwi   %r4, 2
        bne     2f
        lwz     %r0, last_error(%r13)
        stw     %r5, last_error(%r13)
        cmplw   %r5, %r0
        li      %r3, 1
        beqlr
        li      %r3, 2
        blr
2:      stw     %r5, last_error(%r13)
        lis     %r4, 3
        addi    %r4, %r4, 0x1100
        cmplw   %r5, %r4
        li      %r3, 2
        beqlr
        lwz     %r4, executing(%r13)
        lwz     %r0, 8(%r4)
        cmpwi   %r0, 5
        beqlr
        li      %r3, 3
        blr

# Block-dispatched: r29 the error word, r28 its status byte, r31 the
# category, r30 the request of a cancel, r4 the resume value.
        function cbForStateGettingError
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        stw     %r28, 16(%r1)
        cmplwi  %r3, 16
        bne     1f
        timeout_ending
        b       90f
1:      andi.   %r0, %r3, 2
        beq     2f
        drive_error_ending
        b       90f
2:      lis     %r4, 0xCC00
        lwz     %r29, 0x6020(%r4)
        rlwinm  %r28, %r29, 0, 0, 7
        mr      %r3, %r29
        bl      CategorizeError
        mr      %r31, %r3
        cmplwi  %r31, 1
        bne     3f
        lwz     %r4, executing(%r13)
        li      %r0, -1
        stw     %r0, 12(%r4)
        mr      %r3, %r29
        bl      __DVDStoreErrorCode
        code    %r3, 0x80337FB8
        bl      DVDLowStopMotor
        b       90f
3:      addi    %r0, %r31, -2
        cmplwi  %r0, 1
        li      %r4, 0
        ble     4f
        lis     %r0, 0x0100
        cmplw   %r28, %r0
        li      %r4, 4
        beq     4f
        lis     %r0, 0x0200
        cmplw   %r28, %r0
        li      %r4, 6
        beq     4f
        lis     %r0, 0x0300
        cmplw   %r28, %r0
        li      %r4, 3
        beq     4f
        li      %r4, 5
4:      cancel_step %r4, 1, %r30, 5f, 90f
5:      cmplwi  %r31, 2
        bne     6f
        mr      %r3, %r29
        bl      __DVDStoreErrorCode
        bl      stateGoToRetry
        b       90f
6:      cmplwi  %r31, 3
        bne     7f
        lwz     %r12, last_state(%r13)
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        lwz     %r3, executing(%r13)
        bctrl
        b       90f
7:      lis     %r0, 0x0100
        cmplw   %r28, %r0
        bne     71f
        lwz     %r3, executing(%r13)
        li      %r0, 5
        stw     %r0, 12(%r3)
        bl      stateMotorStopped
        b       90f
71:     lis     %r0, 0x0200
        cmplw   %r28, %r0
        bne     72f
        lwz     %r3, executing(%r13)
        li      %r0, 3
        stw     %r0, 12(%r3)
        bl      stateCoverClosed
        b       90f
72:     lis     %r0, 0x0300
        cmplw   %r28, %r0
        bne     73f
        lwz     %r3, executing(%r13)
        li      %r0, 4
        stw     %r0, 12(%r3)
        bl      stateMotorStopped
        b       90f
73:     drive_error_ending
90:     lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        lwz     %r28, 16(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        function cbForUnrecoveredError
        prologue 8
        cmplwi  %r3, 16
        bne     1f
        timeout_ending
        b       9f
1:      andi.   %r0, %r3, 1
        beq     2f
        bl      stateGoToRetry
        b       9f
2:      code    %r3, 0x803384D4
        bl      DVDLowRequestError
9:      epilogue 8

        function cbForUnrecoveredErrorRetry
        prologue 8
        cmplwi  %r3, 16
        bne     1f
        timeout_ending
        b       9f
1:      lwz     %r4, executing(%r13)
        li      %r0, -1
        stw     %r0, 12(%r4)
        andi.   %r0, %r3, 2
        beq     2f
        lis     %r3, 0x0123
        addi    %r3, %r3, 0x4567
        b       3f
2:      lis     %r3, 0xCC00
        lwz     %r3, 0x6020(%r3)
3:      bl      __DVDStoreErrorCode
        code    %r3, 0x80337FB8
        bl      DVDLowStopMotor
9:      epilogue 8

        function stateGoToRetry
        prologue 8
        code    %r3, 0x80338594
        bl      DVDLowStopMotor
        epilogue 8

        function cbForStateGoToRetry
        prologue 24
        cmplwi  %r3, 16
        bne     1f
        timeout_ending
        b       90f
1:      andi.   %r0, %r3, 2
        beq     2f
        drive_error_ending
        b       90f
2:      li      %r0, 0
        stw     %r0, num_internal_retry(%r13)
        lwz     %r0, curr_command(%r13)
        cmplwi  %r0, 4
        beq     3f
        cmplwi  %r0, 5
        beq     3f
        cmplwi  %r0, 13
        beq     3f
        cmplwi  %r0, 15
        bne     4f
3:      li      %r0, 1
        stw     %r0, reset_required(%r13)
4:      cancel_step 2, 0, %r31, 5f, 90f
5:      lwz     %r4, executing(%r13)
        li      %r0, 11
        stw     %r0, 12(%r4)
        bl      stateMotorStopped
90:     epilogue 24

# r31 tmpBuffer.
        function stateCheckID
        prologue 16
        tmp_buffer %r31
        lwz     %r0, curr_command(%r13)
        cmplwi  %r0, 3
        bne     3f
        lwz     %r4, executing(%r13)
        lwz     %r4, 36(%r4)
        mr      %r3, %r31
        li      %r5, 28
        bl      memcmp
        cmpwi   %r3, 0
        beq     2f
        code    %r3, 0x8033883C
        bl      DVDLowStopMotor
        b       9f
2:      lwz     %r3, curr_id(%r13)
        mr      %r4, %r31
        li      %r5, 32
        bl      memcpy
        lwz     %r4, executing(%r13)
        li      %r0, 1
        stw     %r0, 12(%r4)
        mr      %r3, %r31
        li      %r4, 32
        bl      DCInvalidateRange
        code    %r3, 0x80338804
        stw     %r3, last_state(%r13)
        lwz     %r3, executing(%r13)
        bl      stateCheckID2
        b       9f
3:      mr      %r3, %r31
        lwz     %r4, curr_id(%r13)
        li      %r5, 32
        bl      memcmp
        cmpwi   %r3, 0
        beq     4f
        code    %r3, 0x8033883C
        bl      DVDLowStopMotor
        b       9f
4:      code    %r3, 0x803387D0
        stw     %r3, last_state(%r13)
        lwz     %r3, executing(%r13)
        bl      stateCheckID3
9:      epilogue 16

        function stateCheckID3
        prologue 8
        lwz     %r3, curr_id(%r13)
        lbz     %r3, 8(%r3)
        li      %r4, 10
        code    %r5, 0x803389F4
        bl      DVDLowAudioBufferConfig
        epilogue 8

        function stateCheckID2
        prologue 8
        tmp_buffer %r3
        li      %r4, 32
        li      %r5, 0x420
        code    %r6, 0x80338950
        bl      DVDLowRead
        epilogue 8

        function cbForStateCheckID1
        prologue 24
        cmplwi  %r3, 16
        bne     1f
        timeout_ending
        b       90f
1:      andi.   %r0, %r3, 2
        beq     2f
        drive_error_ending
        b       90f
2:      li      %r0, 0
        stw     %r0, num_internal_retry(%r13)
        cancel_step 1, 0, %r31, 5f, 90f
5:      lwz     %r4, executing(%r13)
        li      %r0, 6
        stw     %r0, 12(%r4)
        bl      stateMotorStopped
90:     epilogue 24

        function cbForStateCheckID2
        prologue 8
        cmplwi  %r3, 16
        bne     1f
        timeout_ending
        b       9f
1:      andi.   %r0, %r3, 1
        beq     2f
        li      %r0, 0
        stw     %r0, num_internal_retry(%r13)
        read_fst
        b       9f
2:      code    %r3, 0x803381D8
        bl      DVDLowRequestError
9:      epilogue 8

        function cbForStateCheckID3
        prologue 24
        cmplwi  %r3, 16
        bne     1f
        timeout_ending
        b       90f
1:      andi.   %r0, %r3, 1
        beq     3f
        li      %r0, 0
        stw     %r0, num_internal_retry(%r13)
        cancel_step 0, 0, %r31, 5f, 90f
5:      lwz     %r3, executing(%r13)
        li      %r0, 1
        stw     %r0, 12(%r3)
        bl      stateBusy
        b       90f
3:      code    %r3, 0x803381D8
        bl      DVDLowRequestError
90:     epilogue 24

        function dvd_AlarmHandler
        prologue 8
        bl      DVDReset
        tmp_buffer %r3
        li      %r4, 32
        bl      DCInvalidateRange
        code    %r3, 0x80338C00
        stw     %r3, last_state(%r13)
        lwz     %r3, executing(%r13)
        bl      stateCoverClosed_CMD
        epilogue 8

        function stateCoverClosed
        prologue 16
        lwz     %r0, curr_command(%r13)
        cmplwi  %r0, 15
        bgt     2f
        li      %r3, 1
        slw     %r3, %r3, %r0
        andi.   %r3, %r3, 0xA030
        beq     2f
        bl      __DVDClearWaitingQueue
        lwz     %r31, executing(%r13)
        lis     %r3, 0x804A
        addi    %r3, %r3, 0x75E0
        stw     %r3, executing(%r13)
        lwz     %r12, 40(%r31)
        cmpwi   %r12, 0
        beq     1f
        mtctr   %r12
        mr      %r4, %r31
        li      %r3, -4
        bctrl
1:      bl      stateReady
        b       9f
2:      bl      DVDReset
        lis     %r3, 0x804A
        addi    %r3, %r3, 0x7610
        bl      OSCreateAlarm
        lis     %r6, 0x8000
        lwz     %r6, 0xF8(%r6)
        li      %r0, 4000
        divwu   %r6, %r6, %r0
        mulli   %r6, %r6, 1150
        lis     %r3, 0x804A
        addi    %r3, %r3, 0x7610
        li      %r5, 0
        code    %r7, 0x80338AF0
        bl      OSSetAlarm
9:      epilogue 16

        function stateCoverClosed_CMD
        prologue 8
        tmp_buffer %r3
        code    %r4, 0x80338C30
        bl      DVDLowReadDiskID
        epilogue 8

        function cbForStateCoverClosed
        prologue 8
        cmplwi  %r3, 16
        bne     1f
        timeout_ending
        b       9f
1:      andi.   %r0, %r3, 1
        beq     2f
        li      %r0, 0
        stw     %r0, num_internal_retry(%r13)
        bl      stateCheckID
        b       9f
2:      code    %r3, 0x803381D8
        bl      DVDLowRequestError
9:      epilogue 8

        function stateMotorStopped
        prologue 8
        code    %r3, 0x80338CC8
        bl      DVDLowWaitCoverClose
        epilogue 8

# Block-dispatched: r31 tmpBuffer from the prologue on.
        function cbForStateMotorStopped
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        tmp_buffer %r31
        lis     %r3, 0xCC00
        li      %r0, 0
        stw     %r0, 0x6004(%r3)
        lwz     %r3, executing(%r13)
        li      %r0, 3
        stw     %r0, 12(%r3)
        lwz     %r0, curr_command(%r13)
        cmpwi   %r0, 13
        beq     2f
        blt     1f
        cmpwi   %r0, 15
        beq     2f
        b       3f
1:      cmpwi   %r0, 5
        bgt     3f
        cmpwi   %r0, 4
        blt     3f
2:      bl      __DVDClearWaitingQueue
        lwz     %r4, executing(%r13)
        addi    %r0, %r31, 128
        stw     %r0, executing(%r13)
        lwz     %r12, 40(%r4)
        cmpwi   %r12, 0
        beq     21f
        mtctr   %r12
        li      %r3, -4
        bctrl
21:     bl      stateReady
        b       9f
3:      bl      DVDReset
        addi    %r3, %r31, 176
        bl      OSCreateAlarm
        lis     %r4, 0x8000
        lwz     %r0, 0xF8(%r4)
        srwi    %r0, %r0, 2
        lis     %r4, 0x1062
        addi    %r4, %r4, 0x4DD3
        mulhwu  %r0, %r4, %r0
        srwi    %r0, %r0, 6
        mulli   %r6, %r0, 1150
        li      %r5, 0
        addi    %r3, %r31, 176
        code    %r7, 0x80338AF0
        bl      OSSetAlarm
9:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
