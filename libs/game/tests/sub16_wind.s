# The summed wind at a point, written from its steps at its guest address:
# the lockstep oracle of its port, with its constants just before it. The
# rest of its range is blr words.

        .set    BASE, 0x80010188                # the constants just before
        .set    NEXT, 0x800103B8
        .set    ACTIVE, -0x52F0                 # 0x804D63B0 through r13
        .set    cosf, 0x80326240
        .set    lbVector_Normalize, 0x8000D2EC

        .include "sub11_guest.inc"

        .text
.Lstart:
.Lwind:
        .long   0x3FF00000, 0                   # 0: 1.0
        .long   0x3FE00000, 0                   # 8: 0.5
        .long   0x3FA99999, 0x9999999A          # 16: 0.05
        .long   0x43300000, 0x80000000          # 24: the integer bias
        .long   0                               # 32: 0.0

        func    lb_800101C8, 0x800101C8
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stfd    %f31, 72(%r1)
        stmw    %r29, 84(%r1)
        mr      %r30, %r3
        mr      %r31, %r4
        lwz     %r29, ACTIVE(%r13)
        lis     %r12, .Lwind@ha
        addi    %r12, %r12, .Lwind@l
        lfs     %f0, 32(%r12)                   # 0.0
        stfs    %f0, 0(%r31)
        stfs    %f0, 4(%r31)
        stfs    %f0, 8(%r31)
.Lwind_next:
        cmplwi  %r29, 0
        beq     .Lwind_done
        lwz     %r0, 48(%r29)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 44(%r1)
        lis     %r0, 0x4330
        stw     %r0, 40(%r1)
        lis     %r12, .Lwind@ha
        addi    %r12, %r12, .Lwind@l
        lfd     %f0, 40(%r1)
        lfd     %f2, 24(%r12)                   # the integer bias
        fsubs   %f0, %f0, %f2                   # n
        lfs     %f2, 44(%r29)
        fmuls   %f1, %f0, %f2
        call    cosf
        lis     %r12, .Lwind@ha
        addi    %r12, %r12, .Lwind@l
        lfd     %f2, 0(%r12)                    # 1.0
        fadd    %f1, %f2, %f1
        lfd     %f2, 8(%r12)                    # 0.5
        lfs     %f3, 32(%r29)
        fmul    %f2, %f2, %f3
        fmul    %f2, %f2, %f1
        frsp    %f31, %f2                       # S
        lbz     %r0, 0(%r29)
        cmplwi  %r0, 1
        bne     .Lwind_point
        lfs     %f0, 0(%r30)
        lfs     %f2, 16(%r29)
        fcmpo   %cr0, %f0, %f2
        ble     .Lwind_skip
        lfs     %f0, 0(%r30)
        lfs     %f2, 24(%r29)
        fcmpo   %cr0, %f0, %f2
        bge     .Lwind_skip
        lfs     %f0, 4(%r30)
        lfs     %f2, 20(%r29)
        fcmpo   %cr0, %f0, %f2
        bge     .Lwind_skip
        lfs     %f0, 4(%r30)
        lfs     %f2, 28(%r29)
        fcmpo   %cr0, %f0, %f2
        ble     .Lwind_skip
        .irp    c, 0, 4, 8
        lfs     %f2, 4+\c(%r29)
        lfs     %f3, \c(%r31)
        fmadds  %f3, %f2, %f31, %f3
        stfs    %f3, \c(%r31)
        .endr
        b       .Lwind_skip
.Lwind_point:
        .irp    c, 0, 4, 8
        lfs     %f2, \c(%r30)
        lfs     %f3, 4+\c(%r29)
        fsubs   %f2, %f2, %f3
        stfs    %f2, 16+\c(%r1)
        .endr
        addi    %r3, %r1, 16
        call    lbVector_Normalize
        lis     %r12, .Lwind@ha
        addi    %r12, %r12, .Lwind@l
        lfd     %f2, 16(%r12)                   # 0.05
        fmul    %f2, %f2, %f1
        frsp    %f2, %f2                        # s
        lfd     %f3, 0(%r12)                    # 1.0
        fcmpo   %cr0, %f3, %f2
        ble     1f
        fmr     %f2, %f3                        # m
1:      fmuls   %f2, %f2, %f2
        fdiv    %f4, %f3, %f2
        frsp    %f4, %f4                        # k
        .irp    c, 0, 4, 8
        lfs     %f2, 16+\c(%r1)
        fmuls   %f2, %f2, %f31
        lfs     %f3, \c(%r31)
        fmadds  %f3, %f4, %f2, %f3
        stfs    %f3, \c(%r31)
        .endr
.Lwind_skip:
        lwz     %r29, 52(%r29)
        b       .Lwind_next
.Lwind_done:
        mr      %r3, %r31
        call    lbVector_Normalize
        lfd     %f31, 72(%r1)
        lmw     %r29, 84(%r1)
        lwz     %r0, 100(%r1)
        mtlr    %r0
        addi    %r1, %r1, 96
        blr

        func    WindNext, NEXT
