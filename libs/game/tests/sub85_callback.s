# The completion callback of the save manager's card calls as guest code:
# its entry and dispatch through the table at 0x80430B40, every handler at
# its entry address, and the finish step. Handlers keep R in r26, the
# descriptor in r28 and active_requests in r31.
        .include "sub85_guest.inc"

# rd = word +n of the command at curr_head (r29 holds its place).
        .macro  CMDW rd, n
        lwz     %r\rd, O_COMMANDS+\n(%r29)
        .endm
# curr_result = reg, then the finish step.
        .macro  STORE reg
        stw     %r\reg, O_RESULT(%r31)
        b       finish
        .endm
        .macro  STORE_VALUE value
        li      %r0, \value
        STORE   0
        .endm
# A close result below 0 goes to curr_result and finishes.
        .macro  CHECK
        cmpwi   %r3, 0
        bge     .Lck\@
        STORE   3
.Lck\@:
        .endm
        .macro  CHECK_FINISH
        cmpwi   %r3, 0
        bge     finish
        STORE   3
        .endm
# reg = (H + 48) mod B.
        .macro  SKIP reg
        lwz     %r3, 36(%r28)
        addi    %r3, %r3, 48
        lwz     %r4, 8(%r28)
        divwu   %r5, %r3, %r4
        mullw   %r5, %r5, %r4
        subf    %r\reg, %r5, %r3
        .endm
# The block map entry of physical block `reg` becomes unusable.
        .macro  UNUSABLE reg
        slwi    %r4, %r\reg, 2
        add     %r4, %r4, %r28
        li      %r0, -32767
        stw     %r0, 368(%r4)
        li      %r0, 0
        stw     %r0, 624(%r4)
        .endm
# The banner's size by the format byte.
        .macro  BANNER reg
        lbz     %r0, 944(%r28)
        li      %r\reg, 0
        cmpwi   %r0, 2
        bne     .Lb1\@
        li      %r\reg, 6144
        b       .Lb2\@
.Lb1\@:
        cmpwi   %r0, 1
        bne     .Lb2\@
        li      %r\reg, 3584
.Lb2\@:
        .endm

        .section .text.tul_803A949C, "ax"
        .globl  tul_803A949C
tul_803A949C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stmw    %r26, 72(%r1)
        mr      %r26, %r4
        lis     %r3, 0x804D
        addi    %r31, %r3, 4408
        lwz     %r0, O_STATE(%r31)
        cmpwi   %r0, 1
        bne     return_step
        lwz     %r30, O_HEAD(%r31)
        mulli   %r29, %r30, 36
        add     %r29, %r29, %r31
        lwz     %r28, O_COMMANDS+4(%r29)
        lwz     %r0, O_COMMANDS(%r29)
        cmplwi  %r0, 16
        bgt     finish
        lis     %r3, DONE_TABLE@ha
        addi    %r3, %r3, DONE_TABLE@l
        slwi    %r0, %r0, 2
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        bctr

# Kind 2: read one physical block.
        BLR_TO  tul_803A949C, 0x803A9504 - 0x803A949C
        cmpwi   %r26, 0
        beq     .L2_read
        CLOSE   28, 27
        STORE   26
.L2_read:
        CMDW    30, 16
        cmpwi   %r30, 0
        bge     .L2_data
        CLOSE   28, 27
        cmpwi   %r3, 0
        bge     finish
        STORE   26
.L2_data:
        bne     .L2_later
        SKIP    26
        CMDW    3, 32
        cmpwi   %r3, 1
        bge     .L2_check0
        CLOSE   28, 26
        CHECK_FINISH
.L2_check0:
        lwz     %r3, 0(%r28)
        add     %r3, %r3, %r26
        lwz     %r4, 8(%r28)
        subf    %r4, %r26, %r4
        bl      TUL_Decrypt
        cmpwi   %r3, 0
        bge     .L2_copy0
        CLOSE   28, 26
        STORE_VALUE -261
.L2_copy0:
        CMDW    3, 24
        cmpwi   %r3, 0
        beq     .L2_close0
        lwz     %r4, 0(%r28)
        add     %r4, %r4, %r26
        addi    %r4, %r4, 32
        CMDW    5, 32
        bl      memcpy
.L2_close0:
        CLOSE   28, 26
        CHECK_FINISH
.L2_later:
        lwz     %r3, 0(%r28)
        lwz     %r4, 8(%r28)
        bl      TUL_Decrypt
        cmpwi   %r3, 0
        bge     .L2_copy
        CLOSE   28, 26
        STORE_VALUE -261
.L2_copy:
        CMDW    5, 32
        cmpwi   %r5, 1
        blt     .L2_close
        CMDW    3, 24
        cmpwi   %r3, 0
        beq     .L2_close
        lwz     %r4, 0(%r28)
        addi    %r4, %r4, 32
        bl      memcpy
.L2_close:
        CLOSE   28, 26
        CHECK_FINISH

# Kind 15: read the source block of a move.
        NOP_TO  tul_803A949C, 0x803A972C - 0x803A949C
        cmpwi   %r26, 0
        beq     .L15_read
        CLOSE   28, 27
        STORE   26
.L15_read:
        lwz     %r3, 0(%r28)
        lwz     %r4, 8(%r28)
        bl      TUL_Decrypt
        cmpwi   %r3, 0
        bge     .L15_close
        CLOSE   28, 26
        STORE_VALUE -261
.L15_close:
        CLOSE   28, 26
        CHECK_FINISH

# Kind 5: read a block and compare it.
        NOP_TO  tul_803A949C, 0x803A97CC - 0x803A949C
        cmpwi   %r26, 0
        beq     .L5_read
        CLOSE   28, 27
        STORE   26
.L5_read:
        CMDW    3, 16
        cmpwi   %r3, 0
        beq     .L5_first
        lwz     %r3, 0(%r28)
        lwz     %r4, 8(%r28)
        bl      TUL_Decrypt
        cmpwi   %r3, 0
        bge     .L5_good
        CLOSE   28, 26
        STORE_VALUE 2
.L5_good:
        CLOSE   28, 26
        CHECK
        lwz     %r27, 0(%r28)
        b       .L5_compare
.L5_first:
        CMDW    3, 32
        cmpwi   %r3, 1
        bge     .L5_decrypt0
        CLOSE   28, 26
        CHECK_FINISH
.L5_decrypt0:
        SKIP    27
        lwz     %r3, 0(%r28)
        add     %r3, %r3, %r27
        lwz     %r4, 8(%r28)
        subf    %r4, %r27, %r4
        bl      TUL_Decrypt
        cmpwi   %r3, 0
        bge     .L5_good0
        CLOSE   28, 26
        STORE_VALUE 2
.L5_good0:
        CLOSE   28, 26
        CHECK
        lwz     %r3, 0(%r28)
        add     %r27, %r3, %r27
.L5_compare:
        lbz     %r3, 16(%r27)
        lbz     %r4, 17(%r27)
        slwi    %r3, %r3, 8
        or      %r3, %r3, %r4
        CMDW    4, 16
        cmpw    %r3, %r4
        beq     .L5_gen
        STORE_VALUE 2
.L5_gen:
        lbz     %r3, 18(%r27)
        CMDW    4, 20
        cmpw    %r3, %r4
        beq     .L5_count
        STORE_VALUE 2
.L5_count:
        CMDW    5, 32
        cmpwi   %r5, 0
        ble     finish
        CMDW    3, 24
        addi    %r4, %r27, 32
        bl      memcmp
        cmpwi   %r3, 0
        beq     finish
        STORE_VALUE 2

# Kind 10: read a header block and compare it with the new images.
        NOP_TO  tul_803A949C, 0x803A9AA8 - 0x803A949C
        cmpwi   %r26, 0
        beq     .L10_read
        CLOSE   28, 27
        STORE   26
.L10_read:
        CLOSE   28, 26
        CHECK
        BANNER  27
        CMDW    26, 8
        slwi    %r30, %r26, 4
        add     %r30, %r30, %r28
        addi    %r30, %r30, 1072
        cmpwi   %r26, 0
        bne     .L10_later
        lwz     %r3, 0(%r28)
        addi    %r4, %r28, 880
        li      %r5, 64
        bl      memcmp
        cmpwi   %r3, 0
        bne     .L10_differs
        cmpwi   %r27, 0
        ble     .L10_icons0
        lwz     %r3, 0(%r28)
        addi    %r3, %r3, 64
        CMDW    4, 12
        mr      %r5, %r27
        bl      memcmp
        cmpwi   %r3, 0
        bne     .L10_differs
.L10_icons0:
        addi    %r26, %r27, 64
        lwz     %r5, 8(%r28)
        lwz     %r6, 36(%r28)
        cmplw   %r5, %r6
        bge     .L10_ends0
        lwz     %r3, 0(%r28)
        add     %r3, %r3, %r26
        CMDW    4, 16
        lwz     %r5, 8(%r28)
        subf    %r5, %r26, %r5
        bl      memcmp
        cmpwi   %r3, 0
        bne     .L10_differs
        lwz     %r3, 0(%r28)
        lwz     %r4, 8(%r28)
        mr      %r5, %r30
        bl      TUL_Checksum
        b       finish
.L10_ends0:
        lwz     %r3, 0(%r28)
        add     %r3, %r3, %r26
        CMDW    4, 16
        lwz     %r5, 36(%r28)
        subf    %r5, %r26, %r5
        bl      memcmp
        cmpwi   %r3, 0
        bne     .L10_differs
        lwz     %r3, 0(%r28)
        lwz     %r4, 36(%r28)
        mr      %r5, %r30
        bl      TUL_Checksum
        lwz     %r3, 0(%r28)
        lwz     %r0, 36(%r28)
        add     %r3, %r3, %r0
        addi    %r4, %r28, 1072
        li      %r5, 48
        bl      memcmp
        cmpwi   %r3, 0
        beq     finish
.L10_differs:
        STORE_VALUE 2
.L10_later:
        lwz     %r5, 8(%r28)
        mullw   %r6, %r5, %r26
        lwz     %r4, 36(%r28)
        subf    %r26, %r6, %r4
        subf    %r6, %r27, %r6
        addi    %r27, %r6, -64
        lwz     %r5, 8(%r28)
        cmplw   %r5, %r26
        bge     .L10_ends
        lwz     %r3, 0(%r28)
        CMDW    4, 16
        add     %r4, %r4, %r27
        lwz     %r5, 8(%r28)
        bl      memcmp
        cmpwi   %r3, 0
        bne     .L10_differs
        lwz     %r3, 0(%r28)
        lwz     %r4, 8(%r28)
        mr      %r5, %r30
        bl      TUL_Checksum
        b       finish
.L10_ends:
        lwz     %r3, 0(%r28)
        CMDW    4, 16
        add     %r4, %r4, %r27
        mr      %r5, %r26
        bl      memcmp
        cmpwi   %r3, 0
        bne     .L10_differs
        lwz     %r3, 0(%r28)
        mr      %r4, %r26
        mr      %r5, %r30
        bl      TUL_Checksum
        lwz     %r3, 0(%r28)
        add     %r3, %r3, %r26
        addi    %r4, %r28, 1072
        li      %r5, 48
        bl      memcmp
        cmpwi   %r3, 0
        beq     finish
        STORE_VALUE 2

# Kind 11: read a header block into the requester's buffers.
        NOP_TO  tul_803A949C, 0x803A9E54 - 0x803A949C
        cmpwi   %r26, 0
        beq     .L11_read
        CLOSE   28, 27
        STORE   26
.L11_read:
        CLOSE   28, 26
        CHECK
        BANNER  26
        CMDW    27, 8
        slwi    %r30, %r27, 4
        add     %r30, %r30, %r28
        addi    %r30, %r30, 1072
        cmpwi   %r27, 0
        bne     .L11_later
        CMDW    3, 12
        cmpwi   %r3, 0
        beq     .L11_banner
        lwz     %r4, 0(%r28)
        li      %r5, 64
        bl      memcpy
.L11_banner:
        cmpwi   %r26, 0
        ble     .L11_icons0
        CMDW    3, 16
        cmpwi   %r3, 0
        beq     .L11_icons0
        lwz     %r4, 0(%r28)
        addi    %r4, %r4, 64
        mr      %r5, %r26
        bl      memcpy
.L11_icons0:
        addi    %r27, %r26, 64
        lwz     %r5, 8(%r28)
        lwz     %r6, 36(%r28)
        cmplw   %r5, %r6
        bge     .L11_ends0
        CMDW    3, 20
        cmpwi   %r3, 0
        beq     .L11_sum0
        lwz     %r4, 0(%r28)
        add     %r4, %r4, %r27
        lwz     %r5, 8(%r28)
        subf    %r5, %r27, %r5
        bl      memcpy
.L11_sum0:
        lwz     %r3, 0(%r28)
        lwz     %r4, 8(%r28)
        mr      %r5, %r30
        bl      TUL_Checksum
        b       finish
.L11_ends0:
        CMDW    3, 20
        cmpwi   %r3, 0
        beq     .L11_last0
        lwz     %r4, 0(%r28)
        add     %r4, %r4, %r27
        lwz     %r5, 36(%r28)
        subf    %r5, %r27, %r5
        bl      memcpy
.L11_last0:
        lwz     %r3, 0(%r28)
        lwz     %r4, 36(%r28)
        mr      %r5, %r30
        bl      TUL_Checksum
        lwz     %r3, 0(%r28)
        lwz     %r0, 36(%r28)
        add     %r3, %r3, %r0
        addi    %r4, %r28, 1072
        li      %r5, 48
        bl      memcmp
        cmpwi   %r3, 0
        beq     finish
        STORE_VALUE -263
.L11_later:
        lwz     %r5, 8(%r28)
        mullw   %r6, %r5, %r27
        lwz     %r4, 36(%r28)
        subf    %r27, %r6, %r4
        subf    %r6, %r26, %r6
        addi    %r26, %r6, -64
        lwz     %r5, 8(%r28)
        cmplw   %r5, %r27
        bge     .L11_ends
        CMDW    3, 20
        cmpwi   %r3, 0
        beq     .L11_sum
        add     %r3, %r3, %r26
        lwz     %r4, 0(%r28)
        lwz     %r5, 8(%r28)
        bl      memcpy
.L11_sum:
        lwz     %r3, 0(%r28)
        lwz     %r4, 8(%r28)
        mr      %r5, %r30
        bl      TUL_Checksum
        b       finish
.L11_ends:
        CMDW    3, 20
        cmpwi   %r3, 0
        beq     .L11_last
        add     %r3, %r3, %r26
        lwz     %r4, 0(%r28)
        mr      %r5, %r27
        bl      memcpy
.L11_last:
        lwz     %r3, 0(%r28)
        mr      %r4, %r27
        mr      %r5, %r30
        bl      TUL_Checksum
        lwz     %r3, 0(%r28)
        add     %r3, %r3, %r27
        addi    %r4, %r28, 1072
        li      %r5, 48
        bl      memcmp
        cmpwi   %r3, 0
        beq     finish
        STORE_VALUE -263

# Kinds 1 and 16: a block written; two copies of one handler.
        .macro  WRITE_DONE
        cmpwi   %r26, 0
        beq     .Lwd_ok\@
        CMDW    27, 12
        slwi    %r4, %r27, 2
        add     %r4, %r4, %r28
        li      %r0, -32767
        stw     %r0, 368(%r4)
        CMDW    27, 12
        slwi    %r4, %r27, 2
        add     %r4, %r4, %r28
        li      %r0, 0
        stw     %r0, 624(%r4)
        CLOSE   28, 27
        STORE   26
.Lwd_ok\@:
        CMDW    27, 12
        CMDW    30, 16
        cmplwi  %r30, 0xFFFF
        bne     .Lwd_held\@
        UNUSABLE 27
        b       .Lwd_close\@
.Lwd_held\@:
        slwi    %r4, %r27, 2
        add     %r4, %r4, %r28
        stw     %r30, 368(%r4)
        CMDW    30, 20
        slwi    %r4, %r27, 2
        add     %r4, %r4, %r28
        stw     %r30, 624(%r4)
.Lwd_close\@:
        CLOSE   28, 26
        CHECK_FINISH
        .endm
        NOP_TO  tul_803A949C, 0x803AA20C - 0x803A949C
        WRITE_DONE
        NOP_TO  tul_803A949C, 0x803AA350 - 0x803A949C
        WRITE_DONE

# Kind 7: the file created.
        NOP_TO  tul_803A949C, 0x803AA494 - 0x803A949C
        cmpwi   %r26, 0
        beq     .L7_ok
        CLOSE   28, 27
        STORE   26
.L7_ok:
        lwz     %r0, 16(%r28)
        stw     %r0, 32(%r28)
        lwz     %r0, 32(%r28)
        cmpwi   %r0, 0
        bge     .L7_close
        stw     %r0, O_RESULT(%r31)
.L7_close:
        CLOSE   28, 26
        CHECK_FINISH

# Kind 8: the status written; no file is open.
        NOP_TO  tul_803A949C, 0x803AA524 - 0x803A949C
        cmpwi   %r26, 0
        beq     finish
        STORE   26

# Kind 9: a header block written.
        NOP_TO  tul_803A949C, 0x803AA534 - 0x803A949C
        cmpwi   %r26, 0
        beq     .L9_ok
        CLOSE   28, 27
        STORE   26
.L9_ok:
        CLOSE   28, 26
        CHECK_FINISH

# Kind 13: a block header read while a file is opened.
        NOP_TO  tul_803A949C, 0x803AA594 - 0x803A949C
        CMDW    30, 16
        CLOSE   28, 27
        cmpwi   %r26, 0
        beq     .L13_ok
        UNUSABLE 30
        b       finish
.L13_ok:
        cmpwi   %r30, 0
        bne     .L13_later
        SKIP    26
        lwz     %r3, 0(%r28)
        add     %r3, %r3, %r26
        lwz     %r4, 8(%r28)
        subf    %r4, %r26, %r4
        bl      TUL_Decrypt
        cmpwi   %r3, 0
        bge     .L13_good0
        UNUSABLE 30
        b       finish
.L13_good0:
        lwz     %r27, 0(%r28)
        add     %r27, %r27, %r26
        lbz     %r3, 16(%r27)
        lbz     %r4, 17(%r27)
        slwi    %r3, %r3, 8
        or      %r3, %r3, %r4
        stw     %r3, 368(%r28)
        lwz     %r0, 368(%r28)
        cmpwi   %r0, 0
        beq     .L13_keep0
        li      %r0, -32767
        stw     %r0, 368(%r28)
        li      %r0, 0
        stw     %r0, 624(%r28)
        b       finish
.L13_keep0:
        lbz     %r0, 18(%r27)
        stw     %r0, 624(%r28)
        mr      %r3, %r28
        addi    %r4, %r27, 19
        bl      tul_803AC558
        b       finish
.L13_later:
        lwz     %r3, 0(%r28)
        lwz     %r4, 8(%r28)
        bl      TUL_Decrypt
        cmpwi   %r3, 0
        bge     .L13_good
        UNUSABLE 30
        b       finish
.L13_good:
        lwz     %r27, 0(%r28)
        lbz     %r3, 16(%r27)
        lbz     %r4, 17(%r27)
        slwi    %r3, %r3, 8
        or      %r3, %r3, %r4
        slwi    %r26, %r30, 2
        add     %r26, %r26, %r28
        stw     %r3, 368(%r26)
        lwz     %r3, 368(%r26)
        lwz     %r0, 1120(%r28)
        cmpw    %r0, %r3
        bge     .L13_keep
        UNUSABLE 30
        b       finish
.L13_keep:
        lbz     %r0, 18(%r27)
        stw     %r0, 624(%r26)
        mr      %r3, %r28
        addi    %r4, %r27, 19
        bl      tul_803AC558

# The finish step: the command freed, the state 0, curr_head advanced.
        NOP_TO  tul_803A949C, 0x803AA748 - 0x803A949C
finish:
        lwz     %r3, O_HEAD(%r31)
        mulli   %r4, %r3, 36
        add     %r4, %r4, %r31
        li      %r0, 0
        stw     %r0, O_COMMANDS(%r4)
        stw     %r0, O_STATE(%r31)
        addi    %r3, %r3, 1
        srawi   %r4, %r3, 7
        addze   %r4, %r4
        slwi    %r4, %r4, 7
        subfc   %r0, %r4, %r3
        stw     %r0, O_HEAD(%r31)
return_step:
        lmw     %r26, 72(%r1)
        lwz     %r0, 100(%r1)
        mtlr    %r0
        addi    %r1, %r1, 96
        blr
        BLR_TO  tul_803A949C, 4852
