# The save manager's small command builders as guest code, with their guest
# frames: each builds its command records at the places of its frame that
# the guest uses, so that the words it leaves alone travel into the ring.
        .include "sub85_guest.inc"

# fn_803AC258(desc, n): the kind-13 read of physical block n.
        .section .text.fn_803AC258, "ax"
        .globl  fn_803AC258
fn_803AC258:
        stwu    %r1, -56(%r1)
        mflr    %r0
        stw     %r0, 60(%r1)
        li      %r0, 13
        stw     %r0, 16(%r1)
        stw     %r3, 20(%r1)
        stw     %r4, 32(%r1)
        li      %r0, 0
        stw     %r0, 36(%r1)
        stw     %r0, 40(%r1)
        stw     %r0, 48(%r1)
        bl      fn_803ACBE8
        stw     %r3, 44(%r1)
        addi    %r3, %r1, 16
        bl      fn_803AC168
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

# The mark set to curr_tail, through r13 as the unit reaches its words.
        .macro  MARK_TAIL
        lwz     %r0, -15644(%r13)
        stw     %r0, -15624(%r13)
        .endm
# The ring rolled back to the mark (nothing with a negative mark; the
# indices are not negative, so modulo 128 is the low seven bits); r0, r3 to
# r5 change.
        .macro  ROLL_BACK
        lwz     %r3, -15624(%r13)
        cmpwi   %r3, 0
        blt     .Lrx\@
        lis     %r5, ACTIVE@ha
        addi    %r5, %r5, ACTIVE@l
        li      %r0, 0
.Lrn\@:
        lwz     %r4, -15644(%r13)
        cmpw    %r3, %r4
        beq     .Lrd\@
        mulli   %r4, %r3, 36
        add     %r4, %r4, %r5
        stw     %r0, O_COMMANDS(%r4)
        addi    %r3, %r3, 1
        clrlwi  %r3, %r3, 25
        b       .Lrn\@
.Lrd\@:
        lwz     %r3, -15624(%r13)
        stw     %r3, -15644(%r13)
.Lrx\@:
        .endm

# fn_803AC2D4(): the mark set.
        .section .text.fn_803AC2D4, "ax"
        .globl  fn_803AC2D4
fn_803AC2D4:
        MARK_TAIL
        blr

# fn_803AC334(): the mark cleared.
        .section .text.fn_803AC334, "ax"
        .globl  fn_803AC334
fn_803AC334:
        li      %r0, -1
        stw     %r0, -15624(%r13)
        blr

# fn_803AC2E0(): the ring rolled back to the mark.
        .section .text.fn_803AC2E0, "ax"
        .globl  fn_803AC2E0
fn_803AC2E0:
        ROLL_BACK
        blr

# tul_803AC3E0(desc, i, size, kind, buffer): segment i's three words.
        .section .text.tul_803AC3E0, "ax"
        .globl  tul_803AC3E0
tul_803AC3E0:
        slwi    %r4, %r4, 2
        add     %r3, %r3, %r4
        stw     %r6, 40(%r3)
        stw     %r5, 76(%r3)
        stw     %r7, 112(%r3)
        blr

# fn_803AC634(desc, i): the blocks of segment i.
        .section .text.fn_803AC634, "ax"
        .globl  fn_803AC634
fn_803AC634:
        slwi    %r0, %r4, 2
        add     %r5, %r3, %r0
        lwz     %r5, 76(%r5)
        cmpwi   %r5, 0
        ble     .Lsb_none
        lwz     %r6, 8(%r3)
        cmpwi   %r4, 0
        beq     .Lsb_first
        addic.  %r7, %r6, -32
        beq     .Lsb_none
        add     %r3, %r6, %r5
        addi    %r3, %r3, -33
        divwu   %r3, %r3, %r7
        blr
.Lsb_first:
        lwz     %r8, 36(%r3)
        addi    %r8, %r8, 48
        divwu   %r9, %r8, %r6
        mullw   %r9, %r9, %r6
        subf    %r8, %r9, %r8
        cmpwi   %r6, 32
        beq     .Lsb_one
        addi    %r7, %r6, -32
        add     %r9, %r5, %r8
        subf.   %r10, %r7, %r9
        ble     .Lsb_one
        addi    %r9, %r9, -1
        divwu   %r9, %r9, %r7
        addi    %r3, %r9, 1
        blr
.Lsb_one:
        li      %r3, 1
        blr
.Lsb_none:
        li      %r3, 0
        blr

# fn_803ACBE8(desc, n): the byte offset of physical block n.
        .section .text.fn_803ACBE8, "ax"
        .globl  fn_803ACBE8
fn_803ACBE8:
        lwz     %r5, 8(%r3)
        lwz     %r6, 36(%r3)
        add     %r6, %r6, %r5
        addi    %r6, %r6, 47
        divwu   %r6, %r6, %r5
        add     %r6, %r6, %r4
        addi    %r6, %r6, -1
        mullw   %r3, %r6, %r5
        blr

# fn_803AC2A4(desc): the kind-14 command that ends a file's block reads.
        .section .text.fn_803AC2A4, "ax"
        .globl  fn_803AC2A4
fn_803AC2A4:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        li      %r0, 14
        stw     %r0, 12(%r1)
        stw     %r3, 16(%r1)
        addi    %r3, %r1, 12
        bl      fn_803AC168
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

# fn_803ACF30(desc, a, b, c): one kind-11 command per header block.
        .section .text.fn_803ACF30, "ax"
        .globl  fn_803ACF30
fn_803ACF30:
        stwu    %r1, -88(%r1)
        mflr    %r0
        stw     %r0, 92(%r1)
        stmw    %r27, 68(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        li      %r27, 0
        HEADER_LOOP 28, .Lcf30_done, .Lcf30_done
.Lcf30_done:
        lmw     %r27, 68(%r1)
        lwz     %r0, 92(%r1)
        mtlr    %r0
        addi    %r1, %r1, 88
        blr

# The request operations set the mark and roll back in their own code.
# fn_803ADE4C(desc, file number, callback): open a file.
        .section .text.fn_803ADE4C, "ax"
        .globl  fn_803ADE4C
fn_803ADE4C:
        stwu    %r1, -128(%r1)
        mflr    %r0
        stw     %r0, 132(%r1)
        stmw    %r29, 116(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        MARK_TAIL
        li      %r0, 12
        stw     %r0, 72(%r1)
        stw     %r31, 76(%r1)
        stw     %r30, 80(%r1)
        addi    %r3, %r1, 72
        bl      fn_803AC168
        cmpwi   %r3, 0
        blt     .Lde4c_fail
        li      %r0, 17
        stw     %r0, 36(%r1)
        stw     %r31, 40(%r1)
        addi    %r3, %r1, 36
        bl      fn_803AC168
        cmpwi   %r3, 0
        blt     .Lde4c_fail
        ACTIVATE 5, 31, 29
        li      %r3, 0
        b       .Lde4c_out
.Lde4c_fail:
        mr      %r31, %r3
        ROLL_BACK
        mr      %r3, %r31
.Lde4c_out:
        lmw     %r29, 116(%r1)
        lwz     %r0, 132(%r1)
        mtlr    %r0
        addi    %r1, %r1, 128
        blr

# fn_803B1F78(desc, name, banner, icons, callback): create a file.
        .section .text.fn_803B1F78, "ax"
        .globl  fn_803B1F78
fn_803B1F78:
        stwu    %r1, -136(%r1)
        mflr    %r0
        stw     %r0, 140(%r1)
        stmw    %r27, 116(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        mr      %r27, %r7
        MARK_TAIL
        mr      %r3, %r31
        bl      tul_803B2674
        lwz     %r0, 8(%r31)
        mullw   %r0, %r3, %r0
        li      %r4, 7
        stw     %r4, 76(%r1)
        stw     %r31, 80(%r1)
        stw     %r30, 84(%r1)
        stw     %r0, 88(%r1)
        addi    %r3, %r1, 76
        bl      fn_803AC168
        cmpwi   %r3, 0
        blt     .Lb1f78_fail
        mr      %r3, %r31
        mr      %r4, %r29
        mr      %r5, %r28
        li      %r6, 1
        li      %r7, 1
        bl      fn_803B0E9C
        cmpwi   %r3, 0
        blt     .Lb1f78_fail
        mr      %r3, %r31
        li      %r4, 1
        bl      fn_803B1338
        cmpwi   %r3, 0
        blt     .Lb1f78_fail
        li      %r0, 8
        stw     %r0, 40(%r1)
        stw     %r31, 44(%r1)
        addi    %r3, %r1, 40
        bl      fn_803AC168
        cmpwi   %r3, 0
        blt     .Lb1f78_fail
        ACTIVATE 6, 31, 27
        li      %r3, 0
        b       .Lb1f78_out
.Lb1f78_fail:
        mr      %r31, %r3
        ROLL_BACK
        mr      %r3, %r31
.Lb1f78_out:
        lmw     %r27, 116(%r1)
        lwz     %r0, 140(%r1)
        mtlr    %r0
        addi    %r1, %r1, 136
        blr

# fn_803B21E8(desc, banner, icons, callback): rewrite a file's status.
        .section .text.fn_803B21E8, "ax"
        .globl  fn_803B21E8
fn_803B21E8:
        stwu    %r1, -88(%r1)
        mflr    %r0
        stw     %r0, 92(%r1)
        stmw    %r28, 72(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        MARK_TAIL
        mr      %r3, %r31
        mr      %r4, %r30
        mr      %r5, %r29
        li      %r6, 0
        li      %r7, 1
        bl      fn_803B0E9C
        cmpwi   %r3, 0
        blt     .Lb21e8_fail
        li      %r0, 8
        stw     %r0, 32(%r1)
        stw     %r31, 36(%r1)
        addi    %r3, %r1, 32
        bl      fn_803AC168
        cmpwi   %r3, 0
        blt     .Lb21e8_fail
        ACTIVATE 7, 31, 28
        li      %r3, 0
        b       .Lb21e8_out
.Lb21e8_fail:
        mr      %r31, %r3
        ROLL_BACK
        mr      %r3, %r31
.Lb21e8_out:
        lmw     %r28, 72(%r1)
        lwz     %r0, 92(%r1)
        mtlr    %r0
        addi    %r1, %r1, 88
        blr

# fn_803B26CC(desc, a, b, c, callback): read a file's header.
        .section .text.fn_803B26CC, "ax"
        .globl  fn_803B26CC
fn_803B26CC:
        stwu    %r1, -120(%r1)
        mflr    %r0
        stw     %r0, 124(%r1)
        stmw    %r26, 96(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        mr      %r26, %r7
        addi    %r3, %r31, 944
        bl      tul_803AC340
        stw     %r3, 36(%r31)
        MARK_TAIL
        li      %r27, 0
        HEADER_LOOP 40, .Lb26cc_fail, .Lb26cc_done
.Lb26cc_done:
        ACTIVATE 5, 31, 26
        li      %r3, 0
        b       .Lb26cc_out
.Lb26cc_fail:
        mr      %r31, %r3
        ROLL_BACK
        mr      %r3, %r31
.Lb26cc_out:
        lmw     %r26, 96(%r1)
        lwz     %r0, 124(%r1)
        mtlr    %r0
        addi    %r1, %r1, 120
        blr

# The request posts.
        .section .text.tul_803B27F4, "ax"
        .globl  tul_803B27F4
tul_803B27F4:
        POST_SLOT 6, .Lp6_out
        stw %r3, 4(%r12)
        stw %r4, 8(%r12)
        stw %r5, 12(%r12)
        stw %r6, 16(%r12)
        POST_DONE 7
.Lp6_out:
        blr

        .section .text.tul_803B29D8, "ax"
        .globl  tul_803B29D8
tul_803B29D8:
        POST_SLOT 1, .Lp1_out
        stw %r3, 4(%r12)
        stw %r4, 8(%r12)
        stw %r5, 12(%r12)
        POST_DONE 6
.Lp1_out:
        blr

        .section .text.tul_803B2A4C, "ax"
        .globl  tul_803B2A4C
tul_803B2A4C:
        slwi    %r0, %r4, 2
        add     %r9, %r3, %r0
        lwz     %r0, 76(%r9)
        cmpwi   %r0, 0
        bgt     .Lp2_sized
        li      %r3, -257
        blr
.Lp2_sized:
        POST_SLOT 2, .Lp2_out
        stw %r3, 4(%r12)
        stw %r4, 8(%r12)
        stw %r5, 12(%r12)
        POST_DONE 6
.Lp2_out:
        blr

# tul_803B286C(desc, name, comment, banner, icons, callback): the comment
# copied in, then a create request.
        .section .text.tul_803B286C, "ax"
        .globl  tul_803B286C
tul_803B286C:
        stwu    %r1, -56(%r1)
        mflr    %r0
        stw     %r0, 60(%r1)
        stmw    %r27, 36(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r6
        mr      %r28, %r7
        mr      %r27, %r8
        addi    %r3, %r31, 880
        mr      %r4, %r5
        li      %r5, 64
        bl      memcpy
        mr      %r3, %r31
        POST_SLOT 3, .Lp3_out
        stw %r31, 4(%r12)
        stw %r30, 8(%r12)
        stw %r29, 12(%r12)
        stw %r28, 16(%r12)
        POST_DONE 27
.Lp3_out:
        lmw     %r27, 36(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

# tul_803B2928(desc, comment, banner, icons, callback): the comment copied
# in, then a status request; word +8 of the slot is left alone. Its frame is
# tul_803B286C's 56 bytes.
        .section .text.tul_803B2928, "ax"
        .globl  tul_803B2928
tul_803B2928:
        stwu    %r1, -56(%r1)
        mflr    %r0
        stw     %r0, 60(%r1)
        stmw    %r28, 40(%r1)
        mr      %r31, %r3
        mr      %r30, %r5
        mr      %r29, %r6
        mr      %r28, %r7
        addi    %r3, %r31, 880
        li      %r5, 64
        bl      memcpy
        mr      %r3, %r31
        POST_SLOT 4, .Lp4_out
        stw %r31, 4(%r12)
        stw %r30, 12(%r12)
        stw %r29, 16(%r12)
        POST_DONE 28
.Lp4_out:
        lmw     %r28, 40(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr
