# The joint-chain set-up, written from its steps at its guest address: the
# lockstep oracle of its port. The rest of its range is blr words.

        .set    BASE, 0x8000FD48
        .set    NEXT, 0x800100B0
        .set    K_BA0, -0x7E40                  # 0x804D7BA0 through r2
        .set    K_BA4, -0x7E3C
        .set    K_BA8, -0x7E38                  # f64
        .set    K_BB0, -0x7E30                  # f64
        .set    CUR_DATA, -0x52FC               # 0x804D63A4 through r13
        .set    TUL_JObjSetupMatrixSub, 0x80373078
        .set    TUL_JObjSetMtxDirtySub, 0x803732E8

        .include "sub11_guest.inc"

        .text
.Lstart:

        # \out = the translation component at \off of r3's record, negated
        # when below f4
        .macro  magnitude out, off
        lfs     \out, \off(%r3)
        fcmpo   %cr0, \out, %f4
        bge     9f
        fneg    \out, \out
9:
        .endm

        func    lb_8000FD48, 0x8000FD48
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stfd    %f31, 80(%r1)
        stfd    %f30, 72(%r1)
        stmw    %r28, 56(%r1)
        mr      %r28, %r3
        mr      %r29, %r4
        mr      %r30, %r5
        cmplwi  %r29, 0
        beq     .Lsetup_exit
        cmplwi  %r28, 0
        bne     1f
        li      %r0, 0
        stw     %r0, 0(%r29)
        b       .Lsetup_exit
1:      li      %r0, 0
        stw     %r0, 4(%r29)
        lfs     %f30, K_BA0(%r2)
        lfs     %f31, K_BA4(%r2)
.Lsetup_next:
        lwz     %r0, 4(%r29)
        cmpw    %r0, %r30
        bge     .Lsetup_lengths
        lwz     %r3, CUR_DATA(%r13)
        cmplwi  %r3, 0
        beq     1f
        lwz     %r4, 144(%r3)
        stw     %r4, CUR_DATA(%r13)
        li      %r4, 0
        stw     %r4, 144(%r3)
1:      cmpwi   %r0, 0
        bne     2f
        stw     %r3, 0(%r29)
        mr      %r31, %r3
        b       3f
2:      stw     %r3, 144(%r31)
        lwz     %r31, 144(%r31)
3:      cmplwi  %r31, 0
        beq     .Lsetup_exit
        cmplwi  %r28, 0
        beq     5f
        lwz     %r0, 20(%r28)
        andis.  %r3, %r0, 0x0080
        bne     4f
        andi.   %r0, %r0, 0x40
        bne     5f
4:      mr      %r3, %r28
        call    TUL_JObjSetMtxDirtySub
5:      cmplwi  %r28, 0
        beq     6f
        lwz     %r0, 20(%r28)
        andis.  %r3, %r0, 0x0080
        bne     6f
        andi.   %r0, %r0, 0x40
        beq     6f
        mr      %r3, %r28
        call    TUL_JObjSetupMatrixSub
6:      stw     %r28, 0(%r31)
        .irp    c, 0, 4, 8, 12
        lwz     %r0, 0x1C+\c(%r28)
        stw     %r0, 4+\c(%r31)
        .endr
        .irp    c, 0, 4, 8
        lwz     %r0, 0x2C+\c(%r28)
        stw     %r0, 32+\c(%r31)
        .endr
        .irp    c, 0, 4, 8
        lwz     %r0, 0x38+\c(%r28)
        stw     %r0, 20+\c(%r31)
        .endr
        .irp    c, 0, 1, 2
        lfs     %f0, 0x50+16*\c(%r28)
        stfs    %f0, 44+4*\c(%r31)
        .endr
        .irp    c, 0, 4, 8, 12
        lwz     %r0, 4+\c(%r31)
        stw     %r0, 88+\c(%r31)
        .endr
        stfs    %f30, 56(%r31)
        .irp    off, 60, 64, 68, 140, 72
        stfs    %f31, \off(%r31)
        .endr
        li      %r0, 0
        stw     %r0, 144(%r31)
        stw     %r0, 148(%r31)
        lwz     %r4, 4(%r29)
        lwz     %r28, 16(%r28)
        addi    %r4, %r4, 1
        stw     %r4, 4(%r29)
        b       .Lsetup_next

.Lsetup_lengths:
        lwz     %r31, 0(%r29)
        lfs     %f4, K_BA4(%r2)
        lfd     %f3, K_BA8(%r2)
        lfd     %f2, K_BB0(%r2)
1:      lwz     %r3, 144(%r31)
        cmplwi  %r3, 0
        beq     .Lsetup_exit
        lfs     %f5, 48(%r31)
        lfs     %f6, 48(%r3)
        fsubs   %f7, %f5, %f6                   # dy
        lfs     %f5, 44(%r31)
        lfs     %f6, 44(%r3)
        fsubs   %f8, %f5, %f6                   # dx
        lfs     %f5, 52(%r31)
        lfs     %f6, 52(%r3)
        fsubs   %f9, %f5, %f6                   # dz
        fmuls   %f1, %f7, %f7
        fmadds  %f1, %f8, %f8, %f1
        fmadds  %f1, %f9, %f9, %f1              # s
        fcmpo   %cr0, %f1, %f4
        ble     3f
        frsqrte %f5, %f1
        li      %r0, 3
        mtctr   %r0
2:      fmul    %f6, %f5, %f5
        fmul    %f7, %f3, %f5
        fnmsub  %f6, %f1, %f6, %f2
        fmul    %f5, %f7, %f6
        bdnz    2b
        fmul    %f5, %f1, %f5
        frsp    %f5, %f5
        stfs    %f5, 32(%r1)
        lfs     %f1, 32(%r1)
3:      stfs    %f1, 72(%r31)
        magnitude %f10, 20
        magnitude %f11, 24
        magnitude %f12, 28
        li      %r0, 0
        fcmpo   %cr0, %f12, %f11
        ble     4f
        fcmpo   %cr0, %f12, %f10
        ble     5f
        li      %r0, -1
        b       5f
4:      fcmpo   %cr0, %f11, %f10
        ble     5f
        li      %r0, 1
5:      stw     %r0, 84(%r31)
        lwz     %r31, 144(%r31)
        b       1b
.Lsetup_exit:
        lmw     %r28, 56(%r1)
        lfd     %f30, 72(%r1)
        lfd     %f31, 80(%r1)
        lwz     %r0, 92(%r1)
        mtlr    %r0
        addi    %r1, %r1, 88
        blr

        func    SetUpNext, NEXT
