# The fighter's body-push capsule and action-state hook written from their
# steps at their guest addresses: the hook, the capsule's setup and per-frame
# placement, the push of one contact and the pairwise pass, the lockstep
# oracle of their ports. 0.0 and 1.0 are the small-data singles at 0x804D8254
# and 0x804D8250.

        .set    BASE, 0x8007C114
        .set    ZERO, 0x804D8254
        .set    ONE, 0x804D8250
        .set    lbColl_80008440, 0x80008440
        .set    lbColl_80008688, 0x80008688
        .set    lbColl_8000ACFC, 0x8000ACFC
        .set    lb_8000B1CC, 0x8000B1CC
        .set    itGetKind, 0x8026B300
        .set    ftCo_800C555C, 0x800C555C
        .set    ftColl_8007B868, 0x8007B868
        .set    lbColl_80007AFC, 0x80007AFC
        .set    lbColl_800089B8, 0x800089B8

        .include "sub24f_lock.inc"

        # the push of fighter \x by fighter \y after a contact of A (r28) and B (r30)
        .macro  push x, y
        lfs     %f1, 0x198(\y)
        lfs     %f0, 0x198(\x)
        fdivs   %f1, %f1, %f0
        lfs2    %f0, ONE
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        beq     .Lratio\@
        fmr     %f1, %f0
.Lratio\@:
        common  %r3
        lfs     %f0, 0x7D4(%r3)
        fmuls   %f2, %f1, %f0
        lfs2    %f5, ZERO
        .irp    axis, 0, 4
        lfs     %f3, 0xC8+\axis(%r28)
        lfs     %f4, 0xC8+\axis(%r30)
        fmuls   %f0, %f3, %f4
        fcmpo   %cr0, %f0, %f5
        cror    2, 1, 2
        lfs     %f3, 0xC8+\axis(\y)
        lfs     %f4, 0x98+\axis(\x)
        bne     .Lopposed\@\axis
        lfs     %f6, 0xC8+\axis(\x)
        fsubs   %f6, %f3, %f6
        fmadds  %f0, %f2, %f6, %f4
        b       .Laxis\@\axis
.Lopposed\@\axis:
        fmadds  %f0, %f3, %f2, %f4
.Laxis\@\axis:
        stfs    %f0, 0x98+\axis(\x)
        .endr
        .endm


        .text
.Lstart:
        func    ft_8007C114, 0x8007C114
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0x1974(%r30)
        cmplwi  %r0, 0
        beq     1f
        lwz     %r3, 0x1974(%r30)
        call    itGetKind
        cmpwi   %r3, 28
        bne     1f
        mr      %r3, %r31
        call    ftCo_800C555C
1:      lbz     %r0, 0x2219(%r30)
        rlwinm  %r0, %r0, 0, 29, 27       # hammer_state_flag
        stb     %r0, 0x2219(%r30)
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        func    ft_8007C17C, 0x8007C17C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        lwz     %r30, 0x2C(%r3)
        lwz     %r4, 0x10C(%r30)
        lwz     %r29, 0x34(%r4)
        li      %r0, 0
        stw     %r0, 0x1068(%r30)
        li      %r0, 1
        stw     %r0, 0x1064(%r30)
        addi    %r3, %r30, 0x1064
        call    lbColl_80008440
        lwz     %r3, 0(%r29)
        lwz     %r4, 0x5E8(%r30)
        slwi    %r0, %r3, 4
        lwzx    %r0, %r4, %r0
        stw     %r0, 0x10AC(%r30)
        lfs     %f0, 4(%r29)
        stfs    %f0, 0x1080(%r30)
        lfs2    %f0, ZERO
        stfs    %f0, 0x107C(%r30)
        stfs    %f0, 0x1078(%r30)
        stfs    %f0, 0x1074(%r30)
        lbz     %r0, 0x10A7(%r30)
        rlwinm  %r0, %r0, 0, 27, 24       # bits 0x40 and 0x20
        stb     %r0, 0x10A7(%r30)
        lbz     %r0, 0x2227(%r30)
        rlwinm  %r0, %r0, 0, 27, 25       # state_flag_w
        stb     %r0, 0x2227(%r30)
        lwz     %r3, 0(%r30)
        bl      ft_8007C224
        lwz     %r0, 44(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        func    ft_8007C224, 0x8007C224
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x1064(%r31)
        cmpwi   %r0, 2
        beq     2f
        cmpwi   %r0, 1
        beq     1f
        cmpwi   %r0, 3
        beq     3f
        b       9f
1:      lwz     %r3, 0x10AC(%r31)
        addi    %r4, %r31, 0x1074
        addi    %r5, %r31, 0x10B0
        call    lb_8000B1CC
        copy3   %r31, 0x10BC, %r31, 0x10B0
        li      %r0, 2
        stw     %r0, 0x1064(%r31)
        b       9f
2:      li      %r0, 3
        stw     %r0, 0x1064(%r31)
3:
        copy3   %r31, 0x10BC, %r31, 0x10B0
        lwz     %r3, 0x10AC(%r31)
        addi    %r4, %r31, 0x1074
        addi    %r5, %r31, 0x10B0
        call    lb_8000B1CC
9:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        func    ft_8007C2E0, 0x8007C2E0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r28, 40(%r1)
        mr      %r28, %r3
        mr      %r29, %r4
        mr      %r30, %r5
        mr      %r31, %r6
        mr      %r3, %r30
        mr      %r4, %r29
        call    lbColl_8000ACFC
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        li      %r4, 3
        mr      %r5, %r28
        call    lbColl_80008688
        lwz     %r0, 0xE0(%r30)
        cmplwi  %r0, 1
        bne     1f
        push    %r30, %r28
1:      mr      %r3, %r29
        li      %r4, 3
        mr      %r5, %r30
        call    lbColl_80008688
        lwz     %r0, 0xE0(%r28)
        cmplwi  %r0, 1
        bne     9f
        push    %r28, %r30
9:      lmw     %r28, 40(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        func    ft_8007C4BC, 0x8007C4BC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r26, 40(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bit     %r30, 0x2227, 27          # state_flag_w
        beq     .Lpass_out
        mr      %r3, %r31
        call    ftColl_8007B868
        cmpwi   %r3, 2
        beq     .Lpass_out
        bit     %r30, 0x221F, 29          # is_sub_fighter
        bne     .Lpass_out
        lwz     %r29, 0x1A58(%r30)
        cmplwi  %r29, 0
        bne     2f
        bit     %r30, 0x221C, 31          # in_hitstun
        beq     2f
        lwz     %r29, 0x1868(%r30)
2:      li      %r28, 0
        lwz     %r3, (0x804D782C - SDA_BASE)(%r13)
        lwz     %r27, 0x20(%r3)
.Lpass:
        cmplwi  %r27, 0
        beq     .Lpass_out
        cmplw   %r27, %r31
        bne     3f
        li      %r28, 1
        b       .Lpass_next
3:      cmplw   %r27, %r29
        beq     .Lpass_next
        lwz     %r26, 0x2C(%r27)
        bit     %r26, 0x2219, 26          # coll_interactions_off
        bne     .Lpass_next
        bit     %r26, 0x2227, 27
        beq     .Lpass_next
        mr      %r3, %r27
        call    ftColl_8007B868
        cmpwi   %r3, 2
        beq     .Lpass_next
        bit     %r26, 0x221F, 29
        bne     .Lpass_next
        bit     %r26, 0x221C, 31
        beq     4f
        lwz     %r0, 0x1868(%r26)
        cmplw   %r0, %r31
        beq     .Lpass_next
4:      lwz     %r0, 0x1064(%r26)
        cmplwi  %r0, 0
        beq     .Lpass_next
        cmpwi   %r28, 0
        beq     .Lpass_next
        addi    %r3, %r26, 0x1064
        addi    %r4, %r30, 0x1064
        lfs     %f1, 0x38(%r26)
        lfs     %f2, 0x38(%r30)
        call    lbColl_80007AFC
        cmpwi   %r3, 0
        beq     5f
        mr      %r3, %r26
        addi    %r4, %r26, 0x1064
        mr      %r5, %r30
        addi    %r6, %r30, 0x1064
        bl      ft_8007C2E0
        b       .Lpass_next
5:      addi    %r3, %r30, 0x1064
        mr      %r4, %r26
        call    lbColl_800089B8
        addi    %r3, %r26, 0x1064
        mr      %r4, %r30
        call    lbColl_800089B8
.Lpass_next:
        lwz     %r27, 8(%r27)
        b       .Lpass
.Lpass_out:
        lmw     %r26, 40(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr
        traps_to 0x8007C630
