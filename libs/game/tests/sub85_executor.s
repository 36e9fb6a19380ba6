# The save manager's command executor as guest code: its 600-byte frame, the
# loop over the command ring with the dispatch through the kind table at
# 0x80430B84, every body at its entry address, and the return path. r22 is
# active_requests, r31 the command at curr_head, r26 its descriptor.
        .include "sub85_guest.inc"

        .macro  SKIP_WHEN value
        lwz     %r0, O_RESULT(%r22)
        cmpwi   %r0, \value
        beq     retire
        .endm
# Opens the descriptor's file (r27 channel, r30 file number, r28 the file);
# a failure goes to curr_result and the loop top.
        .macro  OPEN
        lwz     %r27, 4(%r26)
        lwz     %r30, 32(%r26)
        addi    %r28, %r26, 12
        li      %r29, 0
.Lop\@:
        mr      %r3, %r27
        mr      %r4, %r30
        mr      %r5, %r28
        bl      CARDFastOpen
        cmpwi   %r3, -1
        bne     .Lox\@
        addi    %r29, %r29, 1
        cmpwi   %r29, 10
        blt     .Lop\@
.Lox\@:
        cmpwi   %r3, 0
        bge     .Lok\@
        stw     %r3, O_RESULT(%r22)
        b       top
.Lok\@:
        .endm
        .macro  BASELINE
        lwz     %r3, 4(%r26)
        bl      CARDGetXferredBytes
        stw     %r3, O_XFERRED(%r22)
        .endm
# Starts `fn`(file, buffer, B, r25, callback) with interrupts disabled; a
# started transfer returns, a refused one closes the file again.
        .macro  TRANSFER fn, slot, cbload
        bl      OSDisableInterrupts
        stw     %r3, \slot(%r1)
        li      %r29, 0
.Ltr\@:
        mr      %r3, %r28
        lwz     %r4, 0(%r26)
        lwz     %r5, 8(%r26)
        mr      %r6, %r25
        \cbload
        bl      \fn
        cmpwi   %r3, -1
        bne     .Ltx\@
        addi    %r29, %r29, 1
        cmpwi   %r29, 10
        blt     .Ltr\@
.Ltx\@:
        mr      %r30, %r3
        li      %r0, 1
        stw     %r0, O_STATE(%r22)
        lwz     %r3, \slot(%r1)
        bl      OSRestoreInterrupts
        cmpwi   %r30, 0
        bge     exit
        li      %r29, 0
        stw     %r30, O_RESULT(%r22)
        li      %r0, 0
        stw     %r0, O_STATE(%r22)
        CLOSE   26, 29
        b       top
        .endm
# A record read into the work buffer from the command's offset.
        .macro  RECORD_READ slot, cbload
        lwz     %r26, 4(%r31)
        OPEN
        BASELINE
        lwz     %r25, 28(%r31)
        TRANSFER CARDReadAsync, \slot, "\cbload"
        .endm
# A header block read: the checksum slots cleared before block 0.
        .macro  HEADER_READ slot
        lwz     %r26, 4(%r31)
        OPEN
        BASELINE
        lwz     %r0, 8(%r31)
        cmpwi   %r0, 0
        bne     .Lhr\@
        addi    %r3, %r26, 1072
        li      %r4, 0
        li      %r5, 48
        bl      memset
.Lhr\@:
        lwz     %r3, 8(%r26)
        lwz     %r4, 8(%r31)
        mullw   %r25, %r3, %r4
        TRANSFER CARDReadAsync, \slot, "mr %r7, %r23"
        .endm

        .section .text.tul_803AAA48, "ax"
        .globl  tul_803AAA48
tul_803AAA48:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -600(%r1)
        stmw    %r15, 532(%r1)
        lis     %r23, 0x803A949C@ha
        addi    %r23, %r23, 0x803A949C@l
        mr      %r15, %r23
        mr      %r16, %r23
        mr      %r17, %r23
        mr      %r18, %r23
        mr      %r19, %r23
        mr      %r20, %r23
        mr      %r21, %r23
        lis     %r22, ACTIVE@ha
        addi    %r22, %r22, ACTIVE@l
        addi    %r24, %r22, 4
        lis     %r3, KIND_TABLE@ha
        addi    %r3, %r3, KIND_TABLE@l
        stw     %r3, 520(%r1)
        stw     %r23, 524(%r1)
top:
        bl      OSDisableInterrupts
        lwz     %r0, O_STATE(%r22)
        li      %r30, 0
        cmpwi   %r0, 1
        bne     .Lnot_busy
        li      %r30, 1
.Lnot_busy:
        bl      OSRestoreInterrupts
        cmpwi   %r30, 0
        bne     exit
        lwz     %r0, O_RESULT(%r22)
        cmpwi   %r0, 0
        bge     .Ltake
.Labandon:
        lwz     %r3, O_HEAD(%r22)
        mulli   %r4, %r3, 36
        add     %r4, %r4, %r22
        lwz     %r0, O_COMMANDS(%r4)
        cmpwi   %r0, 0
        beq     .Ltake
        li      %r0, 0
        stw     %r0, O_COMMANDS(%r4)
        addi    %r3, %r3, 1
        srawi   %r0, %r3, 7
        addze   %r0, %r0
        slwi    %r0, %r0, 7
        subf    %r3, %r0, %r3
        stw     %r3, O_HEAD(%r22)
        b       .Labandon
.Ltake:
        lwz     %r3, O_HEAD(%r22)
        mulli   %r31, %r3, 36
        add     %r31, %r31, %r22
        addi    %r31, %r31, O_COMMANDS
        lwz     %r0, 0(%r31)
        cmplwi  %r0, 17
        bgt     exit
        lwz     %r3, 520(%r1)
        slwi    %r0, %r0, 2
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        bctr

# The turnover: the active request reported, the next one dispatched.
        NOP_TO  tul_803AAA48, 0x803AAB44 - 0x803AAA48
        lwz     %r0, 0(%r22)
        cmpwi   %r0, 0
        beq     .Ltv_idle
        cmpwi   %r0, 3
        bne     .Ltv_report
        lwz     %r26, 4(%r22)
        lwz     %r25, 12(%r22)
        mr      %r3, %r26
        mr      %r4, %r25
        bl      fn_803AC6B8
        mr      %r27, %r3
        mr      %r3, %r26
        mr      %r4, %r25
        bl      fn_803AC634
        mr      %r28, %r3
        mr      %r3, %r26
        bl      fn_803AC7DC
        mr      %r29, %r3
        cmpwi   %r28, 0
        ble     .Ltv_scan
        li      %r30, 0
        li      %r0, -1
.Ltv_clear:
        slwi    %r3, %r30, 2
        addi    %r4, %r1, 224
        stwx    %r0, %r4, %r3
        addi    %r30, %r30, 1
        cmpw    %r30, %r28
        blt     .Ltv_clear
.Ltv_scan:
        li      %r30, 1
.Ltv_next:
        cmpw    %r30, %r29
        bgt     .Ltv_report
        slwi    %r3, %r30, 2
        add     %r3, %r3, %r26
        lwz     %r4, 368(%r3)
        cmpwi   %r4, 0
        blt     .Ltv_skip
        subf    %r25, %r27, %r4
        cmpwi   %r25, 0
        blt     .Ltv_skip
        cmpw    %r25, %r28
        bge     .Ltv_skip
        slwi    %r6, %r25, 2
        addi    %r7, %r1, 224
        lwzx    %r31, %r7, %r6
        cmpwi   %r31, 0
        bge     .Ltv_twice
        stwx    %r30, %r7, %r6
        b       .Ltv_skip
.Ltv_twice:
        slwi    %r3, %r31, 2
        add     %r3, %r3, %r26
        lwz     %r3, 624(%r3)
        slwi    %r4, %r30, 2
        add     %r4, %r4, %r26
        lwz     %r4, 624(%r4)
        bl      fn_803ACB74
        cmpwi   %r3, 0
        bge     .Ltv_drop_i
        slwi    %r4, %r31, 2
        add     %r4, %r4, %r26
        lwz     %r0, 368(%r4)
        neg     %r0, %r0
        stw     %r0, 368(%r4)
        slwi    %r6, %r25, 2
        addi    %r7, %r1, 224
        stwx    %r30, %r7, %r6
        b       .Ltv_skip
.Ltv_drop_i:
        slwi    %r4, %r30, 2
        add     %r4, %r4, %r26
        lwz     %r0, 368(%r4)
        neg     %r0, %r0
        stw     %r0, 368(%r4)
.Ltv_skip:
        addi    %r30, %r30, 1
        b       .Ltv_next
.Ltv_report:
        lwz     %r0, 8(%r22)
        cmpwi   %r0, 0
        beq     .Ltv_done
        mtctr   %r0
        lwz     %r3, 12(%r22)
        lwz     %r4, O_RESULT(%r22)
        bctrl
.Ltv_done:
        li      %r0, 0
        stw     %r0, 0(%r22)
.Ltv_idle:
        li      %r0, 0
        stw     %r0, O_RESULT(%r22)
        li      %r0, 2
        stw     %r0, O_STATE(%r22)
        lwz     %r3, O_READ(%r22)
        lwz     %r4, O_WRITE(%r22)
        cmpw    %r3, %r4
        bne     .Ltv_dispatch
        mulli   %r3, %r3, 24
        add     %r3, %r3, %r22
        lwz     %r0, O_REQUESTS(%r3)
        cmpwi   %r0, 0
        beq     exit
.Ltv_dispatch:
        bl      fn_803AA790
        cmpwi   %r3, 0
        blt     exit
        li      %r0, 0
        stw     %r0, O_STATE(%r22)
        b       top
# Retire: the command freed and curr_head advanced.
retire:
        lwz     %r3, O_HEAD(%r22)
        mulli   %r4, %r3, 36
        add     %r4, %r4, %r22
        li      %r0, 0
        stw     %r0, O_COMMANDS(%r4)
        addi    %r3, %r3, 1
        srawi   %r0, %r3, 7
        addze   %r0, %r0
        slwi    %r0, %r0, 7
        subf    %r3, %r0, %r3
        stw     %r3, O_HEAD(%r22)
        b       top

# A record read, skipped while the comparison found a difference.
        NOP_TO  tul_803AAA48, 0x803AAD30 - 0x803AAA48
        SKIP_WHEN 2
        RECORD_READ 480, "mr %r7, %r23"
# Header-block reads.
        NOP_TO  tul_803AAA48, 0x803AAE5C - 0x803AAA48
        HEADER_READ 484
        NOP_TO  tul_803AAA48, 0x803AAF78 - 0x803AAA48
        SKIP_WHEN 2
        HEADER_READ 488
# The condition flip at the end of a comparison.
        NOP_TO  tul_803AAA48, 0x803AB0C8 - 0x803AAA48
        lwz     %r0, O_RESULT(%r22)
        li      %r3, 1
        cmpwi   %r0, 2
        bne     .Lflip
        li      %r3, 0
.Lflip:
        stw     %r3, O_RESULT(%r22)
        b       retire
# Record reads skipped when nothing is to be written.
        NOP_TO  tul_803AAA48, 0x803AB130 - 0x803AAA48
        SKIP_WHEN 1
        RECORD_READ 492, "mr %r7, %r21"
        NOP_TO  tul_803AAA48, 0x803AB25C - 0x803AAA48
        SKIP_WHEN 1
        RECORD_READ 496, "mr %r7, %r20"
# The destination clear.
        NOP_TO  tul_803AAA48, 0x803AB388 - 0x803AAA48
        SKIP_WHEN 1
        lwz     %r3, 24(%r31)
        li      %r4, 0
        lwz     %r5, 32(%r31)
        bl      memset
        b       retire
# A record write: payload, zero fill, block header, scrambled.
        NOP_TO  tul_803AAA48, 0x803AB3CC - 0x803AAA48
        SKIP_WHEN 1
        lwz     %r26, 4(%r31)
        OPEN
        li      %r30, 0
        lwz     %r0, 16(%r31)
        cmpwi   %r0, 0
        bgt     .Lrw_at
        lwz     %r3, 36(%r26)
        addi    %r3, %r3, 48
        lwz     %r4, 8(%r26)
        divwu   %r5, %r3, %r4
        mullw   %r5, %r5, %r4
        subf    %r30, %r5, %r3
.Lrw_at:
        lwz     %r0, 32(%r31)
        cmpwi   %r0, 1
        blt     .Lrw_fill
        lwz     %r4, 24(%r31)
        cmpwi   %r4, 0
        beq     .Lrw_fill
        lwz     %r3, 0(%r26)
        add     %r3, %r3, %r30
        addi    %r3, %r3, 32
        lwz     %r5, 32(%r31)
        bl      memcpy
.Lrw_fill:
        lwz     %r5, 8(%r26)
        subf    %r5, %r30, %r5
        lwz     %r6, 32(%r31)
        subf    %r5, %r6, %r5
        addi    %r5, %r5, -32
        cmpwi   %r5, 0
        beq     .Lrw_header
        lwz     %r3, 0(%r26)
        add     %r3, %r3, %r30
        addi    %r3, %r3, 32
        add     %r3, %r3, %r6
        li      %r4, 0
        bl      memset
.Lrw_header:
        lwz     %r3, 0(%r26)
        add     %r3, %r3, %r30
        li      %r4, 0
        li      %r5, 32
        bl      memset
        lwz     %r27, 0(%r26)
        add     %r27, %r27, %r30
        lwz     %r0, 16(%r31)
        srawi   %r4, %r0, 8
        stb     %r4, 16(%r27)
        stb     %r0, 17(%r27)
        lwz     %r0, 20(%r31)
        stb     %r0, 18(%r27)
        mr      %r3, %r26
        addi    %r4, %r27, 19
        lwz     %r5, 8(%r31)
        bl      fn_803AC3F8
        mr      %r3, %r27
        lwz     %r4, 8(%r26)
        subf    %r4, %r30, %r4
        bl      TUL_Encrypt
        BASELINE
        lwz     %r25, 28(%r31)
        TRANSFER CARDWriteAsync, 500, "mr %r7, %r19"
# A block write of the work buffer as it stands, scrambled.
        NOP_TO  tul_803AAA48, 0x803AB614 - 0x803AAA48
        SKIP_WHEN 1
        lwz     %r26, 4(%r31)
        OPEN
        lwz     %r3, 0(%r26)
        lwz     %r4, 8(%r26)
        bl      TUL_Encrypt
        BASELINE
        lwz     %r25, 28(%r31)
        TRANSFER CARDWriteAsync, 504, "mr %r7, %r18"
# The file created.
        NOP_TO  tul_803AAA48, 0x803AB750 - 0x803AAA48
        lwz     %r26, 4(%r31)
        bl      OSDisableInterrupts
        stw     %r3, 508(%r1)
        li      %r29, 0
.Lcr_try:
        lwz     %r3, 4(%r26)
        lwz     %r4, 8(%r31)
        lwz     %r5, 12(%r31)
        addi    %r6, %r26, 12
        mr      %r7, %r17
        bl      CARDCreateAsync
        cmpwi   %r3, -1
        bne     .Lcr_started
        addi    %r29, %r29, 1
        cmpwi   %r29, 10
        blt     .Lcr_try
.Lcr_started:
        mr      %r30, %r3
        li      %r0, 1
        stw     %r0, O_STATE(%r22)
        lwz     %r3, 508(%r1)
        bl      OSRestoreInterrupts
        cmpwi   %r30, 0
        bge     exit
        stw     %r30, O_RESULT(%r22)
        li      %r0, 0
        stw     %r0, O_STATE(%r22)
        b       top
# The status write.
        NOP_TO  tul_803AAA48, 0x803AB7CC - 0x803AAA48
        SKIP_WHEN 1
        lwz     %r26, 4(%r31)
        li      %r29, 0
.Lsw_get:
        lwz     %r3, 4(%r26)
        lwz     %r4, 32(%r26)
        addi    %r5, %r26, 964
        bl      CARDGetStatus
        cmpwi   %r3, -1
        bne     .Lsw_got
        addi    %r29, %r29, 1
        cmpwi   %r29, 10
        blt     .Lsw_get
.Lsw_got:
        cmpwi   %r3, 0
        bge     .Lsw_fields
        stw     %r3, O_RESULT(%r22)
        b       top
.Lsw_fields:
        li      %r0, 0
        stw     %r0, 1020(%r26)
        li      %r0, 64
        stw     %r0, 1012(%r26)
        lbz     %r0, 1010(%r26)
        rlwinm  %r0, %r0, 0, 24, 29
        lbz     %r3, 944(%r26)
        or      %r0, %r0, %r3
        stb     %r0, 1010(%r26)
        li      %r30, 0
.Lsw_icon:
        cmpwi   %r30, 8
        bge     .Lsw_rest
        addi    %r3, %r26, 954
        lbzx    %r3, %r3, %r30
        cmpwi   %r3, 0
        beq     .Lsw_rest
        slwi    %r4, %r30, 1
        li      %r5, 3
        slw     %r5, %r5, %r4
        lhz     %r6, 1016(%r26)
        andc    %r6, %r6, %r5
        addi    %r7, %r26, 946
        lbzx    %r7, %r7, %r30
        slw     %r7, %r7, %r4
        or      %r6, %r6, %r7
        sth     %r6, 1016(%r26)
        lhz     %r6, 1018(%r26)
        andc    %r6, %r6, %r5
        addi    %r7, %r26, 954
        lbzx    %r7, %r7, %r30
        slw     %r7, %r7, %r4
        or      %r6, %r6, %r7
        sth     %r6, 1018(%r26)
        addi    %r30, %r30, 1
        b       .Lsw_icon
.Lsw_rest:
        cmpwi   %r30, 8
        bge     .Lsw_send
        slwi    %r4, %r30, 1
        li      %r5, 3
        slw     %r5, %r5, %r4
        lhz     %r6, 1016(%r26)
        andc    %r6, %r6, %r5
        sth     %r6, 1016(%r26)
        lhz     %r6, 1018(%r26)
        andc    %r6, %r6, %r5
        sth     %r6, 1018(%r26)
        addi    %r30, %r30, 1
        b       .Lsw_rest
.Lsw_send:
        bl      OSDisableInterrupts
        mr      %r25, %r3
        li      %r29, 0
.Lsw_set:
        lwz     %r3, 4(%r26)
        lwz     %r4, 32(%r26)
        addi    %r5, %r26, 964
        mr      %r6, %r16
        bl      CARDSetStatusAsync
        cmpwi   %r3, -1
        bne     .Lsw_started
        addi    %r29, %r29, 1
        cmpwi   %r29, 10
        blt     .Lsw_set
.Lsw_started:
        mr      %r30, %r3
        li      %r0, 1
        stw     %r0, O_STATE(%r22)
        mr      %r3, %r25
        bl      OSRestoreInterrupts
        cmpwi   %r30, 0
        bge     exit
        stw     %r30, O_RESULT(%r22)
        li      %r0, 0
        stw     %r0, O_STATE(%r22)
        b       top
# A header block built from the comment, banner and icons, written plain.
        NOP_TO  tul_803AAA48, 0x803ABA74 - 0x803AAA48
        SKIP_WHEN 1
        lwz     %r26, 4(%r31)
        OPEN
        lbz     %r0, 944(%r26)
        li      %r27, 0
        cmpwi   %r0, 1
        bne     .Lhw_two
        li      %r27, 3584
        b       .Lhw_sized
.Lhw_two:
        cmpwi   %r0, 2
        bne     .Lhw_sized
        li      %r27, 6144
.Lhw_sized:
        lwz     %r30, 8(%r31)
        cmpwi   %r30, 0
        bne     .Lhw_later
        lwz     %r3, 0(%r26)
        addi    %r4, %r26, 880
        li      %r5, 64
        bl      memcpy
        cmpwi   %r27, 1
        blt     .Lhw_table
        lwz     %r3, 0(%r26)
        addi    %r3, %r3, 64
        lwz     %r4, 12(%r31)
        mr      %r5, %r27
        bl      memcpy
.Lhw_table:
        addi    %r25, %r27, 64
        addi    %r3, %r26, 1072
        li      %r4, 0
        li      %r5, 48
        bl      memset
        lwz     %r4, 36(%r26)
        lwz     %r5, 8(%r26)
        cmplw   %r4, %r5
        ble     .Lhw_ends0
        lwz     %r3, 0(%r26)
        add     %r3, %r3, %r25
        lwz     %r4, 16(%r31)
        lwz     %r5, 8(%r26)
        subf    %r5, %r25, %r5
        bl      memcpy
        lwz     %r3, 0(%r26)
        lwz     %r4, 8(%r26)
        addi    %r5, %r26, 1072
        bl      TUL_Checksum
        b       .Lhw_write
.Lhw_ends0:
        lwz     %r3, 0(%r26)
        add     %r3, %r3, %r25
        lwz     %r4, 16(%r31)
        lwz     %r5, 36(%r26)
        subf    %r5, %r25, %r5
        bl      memcpy
        lwz     %r3, 0(%r26)
        lwz     %r4, 36(%r26)
        addi    %r5, %r26, 1072
        bl      TUL_Checksum
        lwz     %r3, 0(%r26)
        lwz     %r0, 36(%r26)
        add     %r3, %r3, %r0
        addi    %r4, %r26, 1072
        li      %r5, 48
        bl      memcpy
        b       .Lhw_write
.Lhw_later:
        lwz     %r4, 36(%r26)
        lwz     %r5, 8(%r26)
        mullw   %r6, %r5, %r30
        subf    %r25, %r6, %r4
        lwz     %r7, 16(%r31)
        add     %r7, %r7, %r6
        subf    %r7, %r27, %r7
        addi    %r29, %r7, -64
        cmplw   %r25, %r5
        ble     .Lhw_ends
        lwz     %r3, 0(%r26)
        mr      %r4, %r29
        lwz     %r5, 8(%r26)
        bl      memcpy
        lwz     %r3, 0(%r26)
        lwz     %r4, 8(%r26)
        slwi    %r5, %r30, 4
        add     %r5, %r5, %r26
        addi    %r5, %r5, 1072
        bl      TUL_Checksum
        b       .Lhw_write
.Lhw_ends:
        lwz     %r3, 0(%r26)
        mr      %r4, %r29
        mr      %r5, %r25
        bl      memcpy
        lwz     %r3, 0(%r26)
        mr      %r4, %r25
        slwi    %r5, %r30, 4
        add     %r5, %r5, %r26
        addi    %r5, %r5, 1072
        bl      TUL_Checksum
        lwz     %r3, 0(%r26)
        add     %r3, %r3, %r25
        addi    %r4, %r26, 1072
        li      %r5, 48
        bl      memcpy
.Lhw_write:
        lwz     %r3, 8(%r26)
        lwz     %r4, 8(%r31)
        mullw   %r25, %r3, %r4
        bl      OSDisableInterrupts
        stw     %r3, 512(%r1)
        li      %r29, 0
.Lhw_try:
        mr      %r3, %r28
        lwz     %r4, 0(%r26)
        lwz     %r5, 8(%r26)
        mr      %r6, %r25
        mr      %r7, %r15
        bl      CARDWriteAsync
        cmpwi   %r3, -1
        bne     .Lhw_started
        addi    %r29, %r29, 1
        cmpwi   %r29, 10
        blt     .Lhw_try
.Lhw_started:
        mr      %r30, %r3
        li      %r0, 1
        stw     %r0, O_STATE(%r22)
        lwz     %r3, 512(%r1)
        bl      OSRestoreInterrupts
        cmpwi   %r30, 0
        bge     exit
        li      %r29, 0
        li      %r0, 0
        stw     %r0, O_STATE(%r22)
        CLOSE   26, 29
        stw     %r30, O_RESULT(%r22)
        b       top
# The status read of an opened file: icon information, sizes, the check.
        NOP_TO  tul_803AAA48, 0x803ABD64 - 0x803AAA48
        lwz     %r26, 4(%r31)
        lwz     %r0, 8(%r31)
        stw     %r0, 32(%r26)
        li      %r29, 0
.Lsr_get:
        lwz     %r3, 4(%r26)
        lwz     %r4, 32(%r26)
        addi    %r5, %r1, 112
        bl      CARDGetStatus
        cmpwi   %r3, -1
        bne     .Lsr_got
        addi    %r29, %r29, 1
        cmpwi   %r29, 10
        blt     .Lsr_get
.Lsr_got:
        cmpwi   %r3, 0
        bge     .Lsr_fields
        stw     %r3, O_RESULT(%r22)
        li      %r0, 0
        stw     %r0, O_STATE(%r22)
        b       top
.Lsr_fields:
        lbz     %r0, 158(%r1)
        andi.   %r0, %r0, 3
        stb     %r0, 944(%r26)
        li      %r30, 0
.Lsr_icon:
        slwi    %r4, %r30, 1
        lhz     %r3, 164(%r1)
        srw     %r3, %r3, %r4
        andi.   %r3, %r3, 3
        addi    %r5, %r26, 946
        stbx    %r3, %r5, %r30
        lhz     %r3, 166(%r1)
        srw     %r3, %r3, %r4
        andi.   %r3, %r3, 3
        addi    %r5, %r26, 954
        stbx    %r3, %r5, %r30
        addi    %r30, %r30, 1
        cmpwi   %r30, 8
        blt     .Lsr_icon
        addi    %r3, %r26, 944
        bl      tul_803AC340
        stw     %r3, 36(%r26)
        lwz     %r3, 144(%r1)
        lwz     %r4, 8(%r26)
        divwu   %r3, %r3, %r4
        lwz     %r5, 36(%r26)
        add     %r5, %r5, %r4
        addi    %r5, %r5, 47
        divwu   %r5, %r5, %r4
        subf    %r3, %r5, %r3
        stw     %r3, 1120(%r26)
        lwz     %r0, 160(%r1)
        cmpwi   %r0, 64
        beq     retire
        li      %r0, -262
        stw     %r0, O_RESULT(%r22)
        li      %r0, 0
        stw     %r0, O_STATE(%r22)
        b       top
# A record read while a file is opened: no baseline, the callback from the
# frame.
        NOP_TO  tul_803AAA48, 0x803ABF50 - 0x803AAA48
        lwz     %r26, 4(%r31)
        OPEN
        lwz     %r25, 28(%r31)
        TRANSFER CARDReadAsync, 516, "lwz %r7, 524(%r1)"
# The follow-up: the block map reconciled.
        NOP_TO  tul_803AAA48, 0x803AC038 - 0x803AAA48
        lwz     %r3, 4(%r31)
        bl      fn_803AD16C
        cmpwi   %r3, 0
        bge     retire
        stw     %r3, O_RESULT(%r22)
        li      %r0, 0
        stw     %r0, O_STATE(%r22)
        b       top
# The verify expansion: header reads, one read per block, the follow-up.
        NOP_TO  tul_803AAA48, 0x803AC080 - 0x803AAA48
        lwz     %r26, 4(%r31)
        bl      fn_803AC2D4
        mr      %r3, %r26
        li      %r4, 0
        li      %r5, 0
        li      %r6, 0
        bl      fn_803ACF30
        mr      %r25, %r3
        cmpwi   %r25, 0
        blt     .Lve_failed
        li      %r30, 0
.Lve_block:
        lwz     %r0, 1120(%r26)
        cmpw    %r30, %r0
        bgt     .Lve_end
        mr      %r3, %r26
        mr      %r4, %r30
        bl      fn_803AC258
        mr      %r29, %r3
        cmpwi   %r29, 0
        blt     .Lve_block_failed
        addi    %r30, %r30, 1
        b       .Lve_block
.Lve_end:
        mr      %r3, %r26
        bl      fn_803AC2A4
        mr      %r25, %r3
        cmpwi   %r25, 0
        blt     .Lve_failed
        bl      fn_803AC334
        b       retire
.Lve_block_failed:
        mr      %r25, %r29
.Lve_failed:
        bl      fn_803AC2E0
        stw     %r25, O_RESULT(%r22)
        li      %r0, 0
        stw     %r0, O_STATE(%r22)
        b       top
# The return path.
        NOP_TO  tul_803AAA48, 0x803AC154 - 0x803AAA48
exit:
        lmw     %r15, 532(%r1)
        lwz     %r0, 604(%r1)
        mtlr    %r0
        addi    %r1, %r1, 600
        blr
