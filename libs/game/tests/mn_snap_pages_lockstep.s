# The snapshot album's page loading, written from its steps at the guest
# addresses: the queue step (four passes in its own frame, then a call of
# itself), the read finisher and the page start. r31 holds the album
# record; the local helpers below each function are part of it.
        .text
        .globl mnSnap_80253184, mnSnap_8025329C, mnSnap_80253640

        .set ALBUM_HI, 0x804A
        .set ALBUM_LO, 0x0A10
        .set thumb_joints, 0x078
        .set multi_page_joint, 0x090
        .set slot_label_joint, 0x094
        .set snap_count, 0x120
        .set shown_page, 0x13C
        .set slot, 0x140
        .set thumbs_left, 0x144
        .set thumb_loading, 0x148
        .set read_status, 0x15C
        .set unreadable, 0x160
        .set placeholder_image, 0x17C
        .set image_buffers, 0x180

# One pass of the queue step: the read, then the status tests; a status
# that cannot be queued marks the position and moves on.
        .macro queue_pass reset
        bl      .Lq_args
        bl      lbSnap_8001E058
        bl      .Lq_classify
        beq     0, \reset
        beq     1, .Lq_done
        bl      .Lq_mark
        beq     .Lq_done
        .endm

mnSnap_80253184:
        stwu    1, -40(1)
        mflr    0
        stw     0, 44(1)
        stmw    30, 32(1)
        lis     31, ALBUM_HI
        addi    31, 31, ALBUM_LO
        queue_pass .Lq_reset1
        queue_pass .Lq_reset2
        queue_pass .Lq_reset3
        queue_pass .Lq_reset4
        bl      mnSnap_80253184
.Lq_done:
        lmw     30, 32(1)
        lwz     0, 44(1)
        mtlr    0
        addi    1, 1, 40
        blr
.Lq_reset1:
        bl      mnSnap_80254298
        b       .Lq_done
.Lq_reset2:
        bl      mnSnap_80254298
        b       .Lq_done
.Lq_reset3:
        bl      mnSnap_80254298
        b       .Lq_done
.Lq_reset4:
        bl      mnSnap_80254298
        b       .Lq_done
# r3 = slot, r4 = 4 * shown_page + thumb_loading
.Lq_args:
        lwz     0, shown_page(31)
        lwz     4, thumb_loading(31)
        lwz     3, slot(31)
        slwi    0, 0, 2
        add     4, 0, 4
        blr
# read_status = r3; cr0 eq for 8, cr1 eq for 11; r3 kept
.Lq_classify:
        stw     3, read_status(31)
        cmpwi   0, 3, 8
        cmpwi   1, 3, 11
        blr
# unreadable[thumb_loading] = 1 (unreduced); thumb_loading += 1;
# thumbs_left -= 1, cr0 eq when it reached 0
.Lq_mark:
        lwz     0, thumb_loading(31)
        slwi    3, 0, 2
        add     3, 31, 3
        li      4, 1
        stw     4, unreadable(3)
        add     0, 0, 4
        stw     0, thumb_loading(31)
        lwz     3, thumbs_left(31)
        addic.  3, 3, -1
        stw     3, thumbs_left(31)
        blr

        .org    mnSnap_80253184 + 280
mnSnap_8025329C:
        stwu    1, -56(1)
        mflr    0
        stw     0, 60(1)
        stmw    26, 32(1)
        lis     31, ALBUM_HI
        addi    31, 31, ALBUM_LO
        bl      lbCardNew_CompleteNextTask
        cmpwi   3, 11
        beq     .Lf_end
        cmpwi   3, 0
        beq     .Lf_read
        cmpwi   3, 2
        beq     .Lf_failed
        cmpwi   3, 3
        beq     .Lf_failed
        b       .Lf_error
.Lf_read:
        bl      .Lf_buffer
        bl      lbSnap_8001DE8C
        cmpwi   3, 1
        bne     .Lf_failed
        lwz     0, thumb_loading(31)
        slwi    0, 0, 2
        add     3, 31, 0
        lwz     29, thumb_joints(3)
        bl      .Lf_checked_walk
        bl      .Lf_buffer
        mr      28, 3
        mr      3, 29
        bl      .Lf_path
        stw     28, 0(3)
        mr      3, 29
        bl      .Lf_path
        li      0, 640
        sth     0, 4(3)
        mr      3, 29
        bl      .Lf_path
        li      0, 480
        sth     0, 6(3)
        b       .Lf_advance
.Lf_failed:
        lwz     0, thumb_loading(31)
        srawi   3, 0, 2
        addze   3, 3
        slwi    3, 3, 2
        subf    3, 3, 0
        slwi    3, 3, 2
        add     3, 31, 3
        li      0, 1
        stw     0, unreadable(3)
.Lf_advance:
        lwz     3, thumb_loading(31)
        addi    3, 3, 1
        stw     3, thumb_loading(31)
        lwz     3, thumbs_left(31)
        addi    3, 3, -1
        stw     3, thumbs_left(31)
        cmpwi   3, 0
        beq     .Lf_end
        lwz     0, shown_page(31)
        lwz     4, thumb_loading(31)
        lwz     3, slot(31)
        slwi    0, 0, 2
        add     4, 0, 4
        bl      lbSnap_8001E058
        stw     3, read_status(31)
        cmpwi   3, 8
        bne     1f
        bl      mnSnap_80254298
        b       .Lf_end
1:      cmpwi   3, 11
        beq     .Lf_end
        lwz     0, thumb_loading(31)
        slwi    3, 0, 2
        add     3, 31, 3
        li      4, 1
        stw     4, unreadable(3)
        add     0, 0, 4
        stw     0, thumb_loading(31)
        lwz     3, thumbs_left(31)
        addi    3, 3, -1
        stw     3, thumbs_left(31)
        cmpwi   3, 0
        beq     .Lf_end
        bl      mnSnap_80253184
        b       .Lf_end
.Lf_error:
        bl      mnSnap_80254298
.Lf_end:
        lmw     26, 32(1)
        lwz     0, 60(1)
        mtlr    0
        addi    1, 1, 56
        blr
# r3 = image_buffers[thumb_loading mod 4], the remainder with the sign of
# the dividend
.Lf_buffer:
        lwz     0, thumb_loading(31)
        srawi   3, 0, 2
        addze   3, 3
        slwi    3, 3, 2
        subf    3, 3, 0
        slwi    3, 3, 2
        add     3, 31, 3
        lwz     3, image_buffers(3)
        blr

# The checked walk of the picture path of the joint in r29, asserting each
# null link before following it.
        .macro walk_link line, text_hi, text_lo, next
        cmpwi   27, 0
        bne     1f
        lis     3, 0x803F
        addi    3, 3, 0x0168
        li      4, \line
        lis     5, \text_hi
        addi    5, 5, \text_lo
        bl      __assert
1:
        .ifnb \next
        lwz     27, \next(27)
        .endif
        .endm
.Lf_checked_walk:
        mflr    26
        mr      27, 29
        walk_link 193, 0x804D, 0x5070, 0x18
        walk_link 194, 0x803F, 0x0174, 0x04
        walk_link 195, 0x803F, 0x01D8, 0x04
        walk_link 196, 0x803F, 0x01EC, 0x08
        walk_link 197, 0x803F, 0x0208, 0x08
        walk_link 198, 0x803F, 0x0228, 0x58
        walk_link 199, 0x803F, 0x0250
        mtlr    26
        blr
# r3 = the image descriptor of the joint in r3, unchecked
.Lf_path:
        lwz     3, 0x18(3)
        lwz     3, 0x04(3)
        lwz     3, 0x04(3)
        lwz     3, 0x08(3)
        lwz     3, 0x08(3)
        lwz     3, 0x58(3)
        blr

        .org    mnSnap_8025329C + 932
mnSnap_80253640:
        stwu    1, -96(1)
        mflr    0
        stw     0, 100(1)
        stmw    25, 68(1)
        lis     31, ALBUM_HI
        addi    31, 31, ALBUM_LO
        stw     3, shown_page(31)
        lwz     0, slot(31)
        slwi    0, 0, 2
        add     4, 31, 0
        lwz     4, snap_count(4)
        slwi    0, 3, 2
        subf    30, 0, 4
        cmpwi   30, 4
        blt     1f
        li      30, 4
1:      stw     30, thumbs_left(31)
        li      0, 0
        stw     0, thumb_loading(31)
        stw     0, unreadable(31)
        stw     0, unreadable+4(31)
        stw     0, unreadable+8(31)
        stw     0, unreadable+12(31)
        li      25, 0
        b       .Ls_shown_test
.Ls_shown:
        slwi    0, 25, 2
        add     3, 31, 0
        lwz     29, thumb_joints(3)
        mr      3, 29
        bl      .Ls_dobj
        li      4, 1
        bl      TUL_DObjClearFlags
        bl      .Ls_checked_walk
        mr      3, 29
        bl      .Ls_path
        lwz     0, placeholder_image(31)
        stw     0, 0(3)
        mr      3, 29
        bl      .Ls_path
        li      0, 64
        sth     0, 4(3)
        mr      3, 29
        bl      .Ls_path
        li      0, 48
        sth     0, 6(3)
        addi    25, 25, 1
.Ls_shown_test:
        cmpw    25, 30
        blt     .Ls_shown
        b       .Ls_hidden_test
.Ls_hidden:
        slwi    0, 25, 2
        add     3, 31, 0
        lwz     3, thumb_joints(3)
        bl      .Ls_dobj
        li      4, 1
        bl      TUL_DObjSetFlags
        addi    25, 25, 1
.Ls_hidden_test:
        cmpwi   25, 4
        blt     .Ls_hidden
        lwz     0, shown_page(31)
        lwz     4, thumb_loading(31)
        lwz     3, slot(31)
        slwi    0, 0, 2
        add     4, 0, 4
        bl      lbSnap_8001E058
        stw     3, read_status(31)
        cmpwi   3, 8
        bne     1f
        bl      mnSnap_80254298
        b       .Ls_label
1:      cmpwi   3, 11
        beq     .Ls_label
        lwz     0, thumb_loading(31)
        slwi    3, 0, 2
        add     3, 31, 3
        li      4, 1
        stw     4, unreadable(3)
        add     0, 0, 4
        stw     0, thumb_loading(31)
        lwz     3, thumbs_left(31)
        addi    3, 3, -1
        stw     3, thumbs_left(31)
        cmpwi   3, 0
        beq     .Ls_label
        bl      mnSnap_80253184
.Ls_label:
        lis     4, page_frames@ha
        addi    4, 4, page_frames@l
        lwz     0, slot(31)
        cmpwi   0, 0
        beq     2f
        lfs     1, 4(4)
        b       3f
2:      lfs     1, 0(4)
3:      lwz     3, slot_label_joint(31)
        bl      TUL_JObjReqAnimAll
        lwz     3, slot_label_joint(31)
        bl      TUL_JObjAnimAll
        lwz     0, slot(31)
        slwi    0, 0, 2
        add     3, 31, 0
        lwz     0, snap_count(3)
        lwz     3, multi_page_joint(31)
        li      4, 0x10
        cmpwi   0, 4
        ble     4f
        bl      TUL_JObjClearFlagsAll
        b       .Ls_end
4:      bl      TUL_JObjSetFlagsAll
.Ls_end:
        lmw     25, 68(1)
        lwz     0, 100(1)
        mtlr    0
        addi    1, 1, 96
        blr
# r3 = the picture display object of the joint in r3, unchecked
.Ls_dobj:
        lwz     3, 0x18(3)
        lwz     3, 0x04(3)
        lwz     3, 0x04(3)
        blr
.Ls_checked_walk:
        mflr    26
        mr      27, 29
        walk_link 193, 0x804D, 0x5070, 0x18
        walk_link 194, 0x803F, 0x0174, 0x04
        walk_link 195, 0x803F, 0x01D8, 0x04
        walk_link 196, 0x803F, 0x01EC, 0x08
        walk_link 197, 0x803F, 0x0208, 0x08
        walk_link 198, 0x803F, 0x0228, 0x58
        walk_link 199, 0x803F, 0x0250
        mtlr    26
        blr
.Ls_path:
        lwz     3, 0x18(3)
        lwz     3, 0x04(3)
        lwz     3, 0x04(3)
        lwz     3, 0x08(3)
        lwz     3, 0x08(3)
        lwz     3, 0x58(3)
        blr
        .org    mnSnap_80253640 + 804

# The label frames of slot 0 and of the other slot.
        .section .rodata
        .balign 4
page_frames:
        .float  0.0, 50.0
