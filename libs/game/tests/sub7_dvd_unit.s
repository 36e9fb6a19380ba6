# The guest code of the disc driver's unit vessark/dvd/dvd, written from its
# steps (its queuing functions are in
# sub7_dvd.c): the state machine and start-up, the error recovery, and the
# cancellation and status queries. Where the return address of a call is
# known, the call sits at the address before it ("at" fills with nops;
# a gap is never run); elsewhere each step has its own call site. The small
# globals through r13 (0x804DB6A0); tmpBuffer 0x804A7560,
# DummyCommandBlock 0x804A75E0, alarm 0x804A7610.
        .set    executing, -17416
        .set    curr_id, -17412
        .set    boot_info, -17408
        .set    pause_flag, -17404
        .set    pausing_flag, -17400
        .set    auto_finishing, -17396
        .set    fatal_error_flag, -17392
        .set    curr_command, -17388
        .set    canceling, -17384
        .set    cancel_callback, -17380
        .set    resume_from_here, -17376
        .set    cancel_last_error, -17372
        .set    last_error, -17368
        .set    num_internal_retry, -17364
        .set    reset_required, -17360
        .set    first_time_in_bootrom, -17356
        .set    dvd_initialized, -17352
        .set    last_state, -17348
        .set    dvd_thread_queue, -17424

        .macro  at start, base, addr
        .ifgt   (. - \start) - (\addr - \base)
        .error  "code runs past \addr"
        .endif
        .rept   ((\addr - \base) - (. - \start)) / 4
        nop
        .endr
        .endm
# A guest code address in a register.
        .macro  code reg, addr
        lis     \reg, (\addr)@ha
        addi    \reg, \reg, (\addr)@l
        .endm
# Reading the cover register and writing the value back.
        .macro  cover_back
        lis     %r4, 0xCC00
        lwz     %r0, 0x6004(%r4)
        stw     %r0, 0x6004(%r4)
        .endm

# ---- DVDInit: r31 the strings at 0x80400E80 --------------------------------
        .section .text.DVDInit, "ax"
        .globl  DVDInit
        .set    base, 0x80337DE8
DVDInit:
.LDVDInit:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        stw     %r31, 12(%r1)
        stw     %r30, 8(%r1)
        lwz     %r0, dvd_initialized(%r13)
        cmpwi   %r0, 0
        bne     9f
        lis     %r31, 0x8040
        addi    %r31, %r31, 0x0E80
        at .LDVDInit, base, 0x80337E10
        bl      OSInitAlarm
        li      %r0, 1
        stw     %r0, dvd_initialized(%r13)
        bl      __DVDFSInit
        bl      __DVDClearWaitingQueue
        bl      __DVDInitWA
        lis     %r0, 0x8000
        stw     %r0, boot_info(%r13)
        stw     %r0, curr_id(%r13)
        li      %r3, 21
        lis     %r4, 0x8033
        addi    %r4, %r4, 0x6B20
        at .LDVDInit, base, 0x80337E40
        bl      __OSSetInterruptHandler
        li      %r3, 0x400
        bl      __OSUnmaskInterrupts
        addi    %r3, %r13, dvd_thread_queue
        bl      OSInitThreadQueue
        lis     %r3, 0xCC00
        li      %r0, 0x2A
        stw     %r0, 0x6000(%r3)
        li      %r0, 0
        stw     %r0, 0x6004(%r3)
        lwz     %r3, boot_info(%r13)
        lwz     %r4, 0x20(%r3)
        addis   %r0, %r4, 0x1AE0
        cmplwi  %r0, 0x7C22
        bne     1f
        crclr   6
        addi    %r3, %r31, 0
        at .LDVDInit, base, 0x80337E88
        bl      OSReport
        addi    %r3, %r31, 0x18
        crclr   6
        bl      OSReport
        bl      __fstLoad
        b       9f
1:      crclr   6
        addis   %r0, %r4, -0x0D16
        cmpwi   %r0, -0x15A2
        bne     2f
        addi    %r3, %r31, 0x24
        at .LDVDInit, base, 0x80337EB4
        bl      OSReport
        b       9f
2:      li      %r0, 1
        stw     %r0, first_time_in_bootrom(%r13)
        addi    %r3, %r31, 0x40
        at .LDVDInit, base, 0x80337EC8
        bl      OSReport
9:      lwz     %r0, 20(%r1)
        lwz     %r31, 12(%r1)
        lwz     %r30, 8(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr

# ---- stateReady: r31 the unit's data at 0x804A7560 (DummyCommandBlock at
# +0x80, alarm at +0xB0) ------------------------------------------------------
        .section .text.stateReady, "ax"
        .globl  stateReady
        .set    base, 0x80338DAC
stateReady:
.LstateReady:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        stw     %r31, 12(%r1)
        lis     %r31, 0x804A
        addi    %r31, %r31, 0x7560
        bl      __DVDCheckWaitingQueue
        cmpwi   %r3, 0
        bne     1f
        li      %r0, 0
        stw     %r0, executing(%r13)
        b       90f
1:      lwz     %r0, pause_flag(%r13)
        cmpwi   %r0, 0
        beq     2f
        li      %r0, 1
        stw     %r0, pausing_flag(%r13)
        li      %r0, 0
        stw     %r0, executing(%r13)
        b       90f
2:      bl      __DVDPopWaitingQueue
        stw     %r3, executing(%r13)
        lwz     %r0, fatal_error_flag(%r13)
        cmpwi   %r0, 0
        beq     3f
        li      %r0, -1
        stw     %r0, 12(%r3)
        addi    %r0, %r31, 0x80
        stw     %r0, executing(%r13)
        lwz     %r12, 40(%r3)
        cmpwi   %r12, 0
        beq     21f
        mtctr   %r12
        mr      %r4, %r3
        li      %r3, -1
        at .LstateReady, base, 0x80338E3C
        bctrl
21:     bl      stateReady
        b       90f
3:      lwz     %r4, executing(%r13)
        lwz     %r0, 8(%r4)
        stw     %r0, curr_command(%r13)
        lwz     %r0, resume_from_here(%r13)
        cmpwi   %r0, 0
        beq     80f
        cmplwi  %r0, 7
        bgt     70f
        lis     %r3, 0x8040
        addi    %r3, %r3, 0x0ECC
        slwi    %r0, %r0, 2
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        bctr
        .macro  wait_cover state, addr
        at .LstateReady, base, \addr
        li      %r0, \state
        stw     %r0, 12(%r4)
        code    %r3, 0x80338CC8
        bl      DVDLowWaitCoverClose
        b       70f
        .endm
        wait_cover 6, 0x80338E84
        wait_cover 11, 0x80338E9C
        wait_cover 4, 0x80338EB4
        wait_cover 7, 0x80338ECC
        wait_cover 5, 0x80338EE4
        at .LstateReady, base, 0x80338EFC
        li      %r0, 3
        stw     %r0, 12(%r4)
        lwz     %r0, curr_command(%r13)
        cmplwi  %r0, 4
        beq     4f
        cmplwi  %r0, 5
        beq     4f
        cmplwi  %r0, 13
        beq     4f
        cmplwi  %r0, 15
        bne     5f
        at .LstateReady, base, 0x80338F34
4:        bl      __DVDClearWaitingQueue
        lwz     %r4, executing(%r13)
        addi    %r0, %r31, 0x80
        stw     %r0, executing(%r13)
        lwz     %r12, 40(%r4)
        cmpwi   %r12, 0
        beq     41f
        mtctr   %r12
        li      %r3, -4
        bctrl
41:     bl      stateReady
        b       70f
5:      bl      DVDReset
        addi    %r3, %r31, 0xB0
        bl      OSCreateAlarm
        lis     %r4, 0x8000
        lwz     %r0, 0xF8(%r4)
        lis     %r4, 0x1062
        srwi    %r0, %r0, 2
        addi    %r4, %r4, 0x4DD3
        mulhwu  %r0, %r4, %r0
        srwi    %r0, %r0, 6
        mulli   %r6, %r0, 1150
        li      %r5, 0
        addi    %r3, %r31, 0xB0
        code    %r7, 0x80338AF0
        at .LstateReady, base, 0x80338FA0
        bl      OSSetAlarm
        b       70f
        at .LstateReady, base, 0x80338FA8
        li      %r0, -1
        stw     %r0, 12(%r4)
        lwz     %r3, cancel_last_error(%r13)
        bl      __DVDStoreErrorCode
        code    %r3, 0x80337FB8
        bl      DVDLowStopMotor
        at .LstateReady, base, 0x80338FC4
70:        li      %r0, 0
        stw     %r0, resume_from_here(%r13)
        b       90f
80:     li      %r0, 1
        stw     %r0, 12(%r4)
        mr      %r3, %r4
        bl      stateBusy
        at .LstateReady, base, 0x80338FE0
90:        lwz     %r0, 20(%r1)
        lwz     %r31, 12(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr

# ---- stateBusy: r3 the request ---------------------------------------------
        .section .text.stateBusy, "ax"
        .globl  stateBusy
        .set    base, 0x80338FF4
        .set    cb_for_state_busy, 0x803392B4
stateBusy:
.LstateBusy:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        code    %r4, 0x80338FF4
        stw     %r4, last_state(%r13)
        lwz     %r0, 8(%r3)
        cmplwi  %r0, 15
        bgt     90f
        lis     %r4, 0x8040
        addi    %r4, %r4, 0x0EEC
        slwi    %r0, %r0, 2
        lwzx    %r0, %r4, %r0
        mtctr   %r0
        bctr
        at .LstateBusy, base, 0x80339034
        cover_back
        li      %r0, 32
        stw     %r0, 28(%r3)
        lwz     %r3, 24(%r3)
        code    %r4, cb_for_state_busy
        at .LstateBusy, base, 0x80339058
        bl      DVDLowReadDiskID
        b       90f
        at .LstateBusy, base, 0x80339060
        cover_back
        lwz     %r5, 20(%r3)
        lwz     %r6, 32(%r3)
        subf    %r5, %r6, %r5
        lis     %r0, 8
        cmplw   %r5, %r0
        ble     1f
        mr      %r5, %r0
1:      stw     %r5, 28(%r3)
        mr      %r4, %r5
        lwz     %r5, 16(%r3)
        lwz     %r0, 24(%r3)
        add     %r5, %r5, %r6
        add     %r3, %r0, %r6
        code    %r6, cb_for_state_busy
        at .LstateBusy, base, 0x803390B4
        bl      DVDLowRead
        b       90f
        at .LstateBusy, base, 0x803390BC
        cover_back
        lwz     %r3, 16(%r3)
        code    %r4, cb_for_state_busy
        at .LstateBusy, base, 0x803390D8
        bl      DVDLowSeek
        b       90f
        at .LstateBusy, base, 0x803390E0
        code    %r3, cb_for_state_busy
        bl      DVDLowStopMotor
        b       90f
        at .LstateBusy, base, 0x803390F0
        code    %r3, cb_for_state_busy
        bl      DVDLowStopMotor
        b       90f
        at .LstateBusy, base, 0x80339100
        cover_back
        lwz     %r0, auto_finishing(%r13)
        cmpwi   %r0, 0
        beq     2f
        lwz     %r4, executing(%r13)
        li      %r0, 0
        stw     %r0, 28(%r4)
        li      %r3, 0
        code    %r4, cb_for_state_busy
        at .LstateBusy, base, 0x80339134
        bl      DVDLowRequestAudioStatus
        b       90f
2:      lwz     %r4, executing(%r13)
        li      %r0, 1
        stw     %r0, 28(%r4)
        lwz     %r4, 20(%r3)
        lwz     %r5, 16(%r3)
        li      %r3, 0
        code    %r6, cb_for_state_busy
        bl      DVDLowAudioStream
        b       90f
        at .LstateBusy, base, 0x80339164
        cover_back
        lis     %r3, 1
        li      %r4, 0
        li      %r5, 0
        code    %r6, cb_for_state_busy
        at .LstateBusy, base, 0x80339188
        bl      DVDLowAudioStream
        b       90f
        at .LstateBusy, base, 0x80339190
        cover_back
        li      %r0, 1
        stw     %r0, auto_finishing(%r13)
        li      %r3, 0
        li      %r4, 0
        li      %r5, 0
        code    %r6, cb_for_state_busy
        at .LstateBusy, base, 0x803391BC
        bl      DVDLowAudioStream
        b       90f
        .macro  audio_status high, addr
        at .LstateBusy, base, \addr
        cover_back
        lis     %r3, \high
        code    %r4, cb_for_state_busy
        at .LstateBusy, base, \addr + 0x1C
        bl      DVDLowRequestAudioStatus
        b       90f
        .endm
        audio_status 0, 0x803391C4
        audio_status 1, 0x803391E8
        audio_status 2, 0x8033920C
        audio_status 3, 0x80339230
        at .LstateBusy, base, 0x80339254
        cover_back
        lwz     %r4, 20(%r3)
        lwz     %r3, 16(%r3)
        code    %r5, cb_for_state_busy
        at .LstateBusy, base, 0x80339274
        bl      DVDLowAudioBufferConfig
        b       90f
        at .LstateBusy, base, 0x8033927C
        cover_back
        li      %r0, 32
        stw     %r0, 28(%r3)
        lwz     %r3, 24(%r3)
        code    %r4, cb_for_state_busy
        at .LstateBusy, base, 0x803392A0
        bl      DVDLowInquiry
        at .LstateBusy, base, 0x803392A4
90:        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# ---- cbForStateBusy: r3 the interrupt kind, kept in r30 until a request is
# finished, then r30 the request; r31 DummyCommandBlock ------------------------
        .section .text.cbForStateBusy, "ax"
        .globl  cbForStateBusy
        .set    base, 0x803392B4
        .set    cb_for_state_error, 0x80337FB8
# Finishing: executing = DummyCommandBlock, then the request's state.
        .macro  finish state_reg
        lwz     %r30, executing(%r13)
        stw     %r31, executing(%r13)
        stw     \state_reg, 12(%r30)
        .endm
# The request's callback, when set, with r3 as loaded after the test.
        .macro  request_callback skip
        lwz     %r12, 40(%r30)
        cmpwi   %r12, 0
        beq     \skip
        mtctr   %r12
        mr      %r4, %r30
        .endm
        .macro  cancel_callback call_at
        lwz     %r12, cancel_callback(%r13)
        cmpwi   %r12, 0
        beq     1f
        mtctr   %r12
        mr      %r4, %r30
        li      %r3, 0
        at .LcbForStateBusy, base, \call_at
        bctrl
1:
        .endm
# finishIfCanceling(resume) when Canceling is set; `none` when it is not.
        .macro  finish_if_canceling resume, none, callback_at, cancel_at
        lwz     %r0, canceling(%r13)
        cmpwi   %r0, 0
        beq     \none
        lwz     %r30, executing(%r13)
        .if     \resume
        li      %r0, \resume
        stw     %r0, resume_from_here(%r13)
        li      %r0, 0
        .else
        li      %r0, 0
        stw     %r0, resume_from_here(%r13)
        .endif
        stw     %r0, canceling(%r13)
        stw     %r31, executing(%r13)
        li      %r0, 10
        stw     %r0, 12(%r30)
        request_callback 2f
        li      %r3, -3
        at .LcbForStateBusy, base, \callback_at
        bctrl
2:      cancel_callback \cancel_at
        bl      stateReady
        b       90f
        .endm
cbForStateBusy:
.LcbForStateBusy:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        lis     %r31, 0x804A
        addi    %r31, %r31, 0x75E0
        cmplwi  %r3, 16
        bne     1f
        lwz     %r4, executing(%r13)
        li      %r0, -1
        stw     %r0, 12(%r4)
        lis     %r3, 0x0123
        addi    %r3, %r3, 0x4568
        at .LcbForStateBusy, base, 0x803392EC
        bl      __DVDStoreErrorCode
        bl      DVDReset
        li      %r3, 0
        bl      cbForStateError
        b       90f
# The stop-motor commands.
        at .LcbForStateBusy, base, 0x80339300
1:        mr      %r30, %r3
        lwz     %r0, curr_command(%r13)
        cmplwi  %r0, 3
        beq     2f
        cmplwi  %r0, 15
        bne     10f
2:      andi.   %r0, %r30, 2
        beq     3f
        lwz     %r4, executing(%r13)
        li      %r0, -1
        stw     %r0, 12(%r4)
        lis     %r3, 0x0123
        addi    %r3, %r3, 0x4567
        at .LcbForStateBusy, base, 0x80339334
        bl      __DVDStoreErrorCode
        code    %r3, cb_for_state_error
        bl      DVDLowStopMotor
        b       90f
3:      li      %r0, 0
        stw     %r0, num_internal_retry(%r13)
        lwz     %r0, curr_command(%r13)
        cmplwi  %r0, 15
        bne     4f
        li      %r0, 1
        stw     %r0, reset_required(%r13)
4:      finish_if_canceling 7, 5f, 0x803393AC, 0x803393C8
        at .LcbForStateBusy, base, 0x803393E4
5:        lwz     %r4, executing(%r13)
        li      %r0, 7
        stw     %r0, 12(%r4)
        code    %r3, 0x80338CC8
        bl      DVDLowWaitCoverClose
        b       90f
# The bytes of a transfer command.
        at .LcbForStateBusy, base, 0x80339400
10:        lwz     %r0, curr_command(%r13)
        cmplwi  %r0, 1
        beq     11f
        cmplwi  %r0, 4
        beq     11f
        cmplwi  %r0, 5
        beq     11f
        cmplwi  %r0, 14
        bne     12f
11:     lis     %r4, 0xCC00
        lwz     %r0, 0x6018(%r4)
        lwz     %r4, executing(%r13)
        lwz     %r5, 28(%r4)
        subf    %r0, %r0, %r5
        lwz     %r5, 32(%r4)
        add     %r5, %r5, %r0
        stw     %r5, 32(%r4)
# Break.
12:     andi.   %r0, %r30, 8
        beq     20f
        li      %r0, 0
        stw     %r0, canceling(%r13)
        li      %r0, 10
        finish  %r0
        request_callback 13f
        li      %r3, -3
        at .LcbForStateBusy, base, 0x80339490
        bctrl
13:     cancel_callback 0x803394AC
        bl      stateReady
        b       90f
# Transfer complete.
        at .LcbForStateBusy, base, 0x803394B8
20:        andi.   %r0, %r30, 1
        beq     60f
        li      %r0, 0
        stw     %r0, num_internal_retry(%r13)
        finish_if_canceling 0, 21f, 0x80339508, 0x80339524
        at .LcbForStateBusy, base, 0x80339530
21:        lwz     %r0, curr_command(%r13)
        cmplwi  %r0, 1
        beq     22f
        cmplwi  %r0, 4
        beq     22f
        cmplwi  %r0, 5
        beq     22f
        cmplwi  %r0, 14
        bne     30f
22:     lwz     %r3, executing(%r13)
        lwz     %r4, 32(%r3)
        lwz     %r0, 20(%r3)
        cmplw   %r4, %r0
        beq     23f
        at .LcbForStateBusy, base, 0x8033957C
        bl      stateBusy
        b       90f
23:     li      %r0, 0
        finish  %r0
        request_callback 24f
        lwz     %r3, 32(%r30)
        at .LcbForStateBusy, base, 0x803395AC
        bctrl
24:     bl      stateReady
        b       90f
# The stream status commands, 9 to 12.
30:     cmplwi  %r0, 9
        blt     40f
        cmplwi  %r0, 12
        bgt     40f
        lis     %r4, 0xCC00
        lwz     %r3, 0x6020(%r4)
        cmplwi  %r0, 10
        beq     31f
        cmplwi  %r0, 11
        bne     32f
31:     slwi    %r3, %r3, 2
32:     li      %r0, 0
        finish  %r0
        request_callback 33f
        at .LcbForStateBusy, base, 0x80339640
        bctrl
33:     bl      stateReady
        b       90f
# The stream start, 6.
40:     cmplwi  %r0, 6
        bne     50f
        lwz     %r4, executing(%r13)
        lwz     %r0, 28(%r4)
        cmpwi   %r0, 0
        bne     43f
        lis     %r5, 0xCC00
        lwz     %r0, 0x6020(%r5)
        andi.   %r0, %r0, 1
        beq     42f
        li      %r0, 9
        finish  %r0
        request_callback 41f
        li      %r3, -2
        at .LcbForStateBusy, base, 0x803396A0
        bctrl
41:     bl      stateReady
        b       90f
42:     li      %r0, 0
        stw     %r0, auto_finishing(%r13)
        li      %r0, 1
        stw     %r0, 28(%r4)
        li      %r3, 0
        lwz     %r5, 16(%r4)
        lwz     %r4, 20(%r4)
        code    %r6, cb_for_state_busy
        at .LcbForStateBusy, base, 0x803396D4
        bl      DVDLowAudioStream
        b       90f
43:     li      %r3, 0
        finish  %r3
        request_callback 44f
        at .LcbForStateBusy, base, 0x80339700
        bctrl
44:     bl      stateReady
        b       90f
# Any other command.
50:     li      %r3, 0
        finish  %r3
        request_callback 51f
        at .LcbForStateBusy, base, 0x80339734
        bctrl
51:     bl      stateReady
        b       90f
# Error.
        at .LcbForStateBusy, base, 0x80339740
60:        lwz     %r0, curr_command(%r13)
        cmplwi  %r0, 14
        bne     61f
        lwz     %r4, executing(%r13)
        li      %r0, -1
        stw     %r0, 12(%r4)
        lis     %r3, 0x0123
        addi    %r3, %r3, 0x4567
        bl      __DVDStoreErrorCode
        code    %r3, cb_for_state_error
        bl      DVDLowStopMotor
        b       90f
61:     cmplwi  %r0, 1
        beq     62f
        cmplwi  %r0, 4
        beq     62f
        cmplwi  %r0, 5
        bne     70f
62:     lwz     %r4, executing(%r13)
        lwz     %r5, 32(%r4)
        lwz     %r0, 20(%r4)
        cmplw   %r5, %r0
        bne     70f
        finish_if_canceling 0, 63f, 0x803397F8, 0x80339814
        at .LcbForStateBusy, base, 0x80339820
63:        li      %r0, 0
        finish  %r0
        request_callback 64f
        lwz     %r3, 32(%r30)
        at .LcbForStateBusy, base, 0x80339858
        bctrl
64:     bl      stateReady
        b       90f
70:     code    %r3, 0x803381D8
        bl      DVDLowRequestError
        at .LcbForStateBusy, base, 0x80339870
90:        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

# ---- DVDReset ----------------------------------------------------------------
        .section .text.DVDReset, "ax"
        .globl  DVDReset
DVDReset:
.LDVDReset:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      DVDLowReset
        lis     %r3, 0xCC00
        li      %r0, 0x2A
        stw     %r0, 0x6000(%r3)
        lwz     %r0, 0x6004(%r3)
        stw     %r0, 0x6004(%r3)
        li      %r0, 0
        stw     %r0, reset_required(%r13)
        stw     %r0, resume_from_here(%r13)
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# ---- The error recovery ------------------------------------------------------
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

# ---- Cancellation, reset preparation and status --------------------------------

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
