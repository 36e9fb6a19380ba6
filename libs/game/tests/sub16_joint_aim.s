# The unscaled joint matrix and the joint tilt toward a direction, written from its steps at its guest
# addresses: the lockstep oracles of their ports. The rest of its range is blr words.

        .set    BASE, 0x80020AEC
        .set    NEXT, 0x8002113C
        .set    TUL_JObjSetupMatrixSub, 0x80373078
        .set    TUL_JObjSetMtxDirtySub, 0x803732E8
        .set    atan2f, 0x80022C30
        .set    PSMTXQuat, 0x80342690
        .set    MTXRotRad, 0x80342418
        .set    PSMTXConcat, 0x80342204
        .set    MatToQuat, 0x8037E708
        .set    __assert, 0x80388220
        .set    FILE_NAME, 0x804D3850
        .set    NULL_JOINT, 0x804D3858
        .set    QUATERNION, 0x803BB060

        .include "sub11_guest.inc"

        .text
.Lstart:

        # bring the joint's matrix up to date when it is stale
        .macro  up_to_date
        lwz     %r0, 20(%r31)
        andis.  %r3, %r0, 0x0080
        bne     9f
        andi.   %r0, %r0, 0x40
        beq     9f
        mr      %r3, %r31
        call    TUL_JObjSetupMatrixSub
9:
        .endm

        # mark it stale unless it already is
        .macro  mark_dirty
        lwz     %r0, 20(%r31)
        andis.  %r3, %r0, 0x0080
        bne     8f
        andi.   %r0, %r0, 0x40
        bne     9f
8:      mr      %r3, %r31
        call    TUL_JObjSetMtxDirtySub
9:
        .endm

        .macro  assert_line line, text
        lia     %r3, FILE_NAME
        li      %r4, \line
        lia     %r5, \text
        call    __assert
        .endm


        .set    TUL_JObjSetupMatrix, 0x80007D68
        .set    TUL_MtxInverseConcat, 0x80379598
        .set    PSVECMag, 0x80342DFC
        .set    PSMTXCopy, 0x803421D0

        # V (sp+44) = column \col (a register holding 4i) of the matrix at
        # \mtx; PSVECMag of it into f1
        .macro  column_to_v mtx, col
        add     %r12, \mtx, \col
        lwz     %r0, 0(%r12)
        stw     %r0, 44(%r1)
        lwz     %r0, 16(%r12)
        stw     %r0, 48(%r1)
        lwz     %r0, 32(%r12)
        stw     %r0, 52(%r1)
        addi    %r3, %r1, 44
        call    PSVECMag
        .endm

        # V scaled by f8 and copied back into column \col of \mtx
        .macro  v_to_column mtx, col
        .irp    c, 44, 48, 52
        lfs     %f0, \c(%r1)
        fmuls   %f0, %f0, %f8
        stfs    %f0, \c(%r1)
        .endr
        add     %r12, \mtx, \col
        lwz     %r0, 44(%r1)
        stw     %r0, 0(%r12)
        lwz     %r0, 48(%r1)
        stw     %r0, 16(%r12)
        lwz     %r0, 52(%r1)
        stw     %r0, 32(%r12)
        .endm

        # f8 = 1 / f1 when f1 > the single at \limit of the pool, else f1
        .macro  reciprocal limit
        lis     %r12, .Lconsts@ha
        addi    %r12, %r12, .Lconsts@l
        lfs     %f0, \limit(%r12)
        fmr     %f8, %f1
        fcmpo   %cr0, %f1, %f0
        ble     9f
        lfs     %f0, 20(%r12)
        fdivs   %f8, %f0, %f1
9:
        .endm

        .macro  need_joint reg
        cmplwi  \reg, 0
        bne     9f
        assert_line 1144, NULL_JOINT
9:
        .endm

        func    fn_80020AEC, 0x80020AEC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -168(%r1)
        stmw    %r26, 144(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        need_joint %r31
        mr      %r3, %r31
        call    TUL_JObjSetupMatrix
        li      %r28, 0
        cmplwi  %r31, 0
        beq     1f
        lwz     %r28, 12(%r31)
1:      need_joint %r28
        mr      %r3, %r28
        call    TUL_JObjSetupMatrix
        addi    %r3, %r28, 68
        addi    %r4, %r31, 68
        mr      %r5, %r30
        call    TUL_MtxInverseConcat
        li      %r27, 0
.Lunscaled_column:
        column_to_v %r30, %r27
        reciprocal 24                           # 1.0e-10
        add     %r12, %r31, %r27
        lfs     %f2, 84(%r12)                   # a
        lfs     %f3, 68(%r12)                   # b
        lfs     %f4, 100(%r12)                  # c
        fmuls   %f4, %f4, %f4
        fmuls   %f2, %f2, %f2
        fmuls   %f3, %f3, %f3
        fadds   %f2, %f2, %f3
        fadds   %f4, %f4, %f2                   # s
        lis     %r12, .Lconsts@ha
        addi    %r12, %r12, .Lconsts@l
        lfs     %f0, 16(%r12)
        fmr     %f5, %f4
        fcmpo   %cr0, %f4, %f0
        ble     1f
        lfd     %f9, 0(%r12)
        lfd     %f10, 8(%r12)
        frsqrte %f5, %f4
        .rept   3
        fmul    %f7, %f9, %f5
        fmul    %f6, %f5, %f5
        fnmsub  %f6, %f4, %f6, %f10
        fmul    %f5, %f7, %f6
        .endr
        fmul    %f5, %f4, %f5
        frsp    %f5, %f5                        # L
1:      fmuls   %f8, %f8, %f5                   # f = k L
        v_to_column %r30, %r27
        addi    %r27, %r27, 4
        cmplwi  %r27, 12
        blt     .Lunscaled_column
        li      %r29, 0
        cmplwi  %r31, 0
        beq     .Lunscaled_ancestor
        lwz     %r29, 12(%r31)
.Lunscaled_ancestor:
        cmplwi  %r29, 0
        beq     .Lunscaled_exit
        lwz     %r28, 12(%r29)
        cmplwi  %r28, 0
        beq     1f
        mr      %r3, %r29
        call    TUL_JObjSetupMatrix
        lwz     %r28, 12(%r29)
        need_joint %r28
        mr      %r3, %r28
        call    TUL_JObjSetupMatrix
        addi    %r3, %r28, 68
        addi    %r4, %r29, 68
        addi    %r5, %r1, 56
        call    TUL_MtxInverseConcat
        b       2f
1:      mr      %r3, %r29
        call    TUL_JObjSetupMatrix
        addi    %r3, %r29, 68
        addi    %r4, %r1, 56
        call    PSMTXCopy
2:      li      %r27, 0
        addi    %r26, %r1, 56
3:      column_to_v %r26, %r27
        reciprocal 28                           # 1.0e-5
        v_to_column %r26, %r27
        addi    %r27, %r27, 4
        cmplwi  %r27, 12
        blt     3b
        addi    %r3, %r1, 56
        mr      %r4, %r30
        mr      %r5, %r30
        call    PSMTXConcat
        lwz     %r29, 12(%r29)
        b       .Lunscaled_ancestor
.Lunscaled_exit:
        lmw     %r26, 144(%r1)
        lwz     %r0, 172(%r1)
        mtlr    %r0
        addi    %r1, %r1, 168
        blr

        func    lbBgFlash_80020E38, 0x80020E38
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -240(%r1)
        stfd    %f31, 232(%r1)
        stfd    %f30, 224(%r1)
        stfd    %f29, 216(%r1)
        stw     %r31, 212(%r1)
        stw     %r30, 208(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        fmr     %f31, %f1
        fmr     %f30, %f2
        lfs     %f4, 0(%r30)
        lfs     %f5, 4(%r30)
        lfs     %f3, 8(%r30)
        fmuls   %f6, %f4, %f4
        fmuls   %f7, %f5, %f5
        fadds   %f6, %f6, %f7
        fmuls   %f8, %f3, %f3
        fadds   %f6, %f8, %f6
        lis     %r12, .Lconsts@ha
        addi    %r12, %r12, .Lconsts@l
        lfs     %f0, 16(%r12)                   # 0
        fcmpu   %cr0, %f6, %f0
        beq     .Ltilt_exit
        up_to_date
        lfs     %f1, 92(%r31)
        lfs     %f2, 76(%r31)
        lfs     %f3, 108(%r31)
        fmuls   %f4, %f1, %f1
        fmadds  %f4, %f2, %f2, %f4
        fmadds  %f4, %f3, %f3, %f4              # s
        lis     %r12, .Lconsts@ha
        addi    %r12, %r12, .Lconsts@l
        lfs     %f0, 16(%r12)
        fmr     %f5, %f4
        fcmpo   %cr0, %f4, %f0
        ble     1f
        lfd     %f9, 0(%r12)                    # 0.5
        lfd     %f10, 8(%r12)                   # 3.0
        frsqrte %f5, %f4
        .rept   3
        fmul    %f7, %f9, %f5
        fmul    %f6, %f5, %f5
        fnmsub  %f6, %f4, %f6, %f10
        fmul    %f5, %f7, %f6
        .endr
        fmul    %f5, %f4, %f5
        frsp    %f5, %f5                        # L
1:      fcmpu   %cr0, %f5, %f0
        beq     .Ltilt_exit
        fdivs   %f6, %f3, %f5                   # k
        lfs     %f7, 0(%r30)
        fneg    %f7, %f7
        fmuls   %f1, %f7, %f6
        lfs     %f2, 4(%r30)
        call    atan2f
        fcmpo   %cr0, %f1, %f31
        ble     1f
        fmr     %f1, %f31
1:      fneg    %f0, %f30
        fcmpo   %cr0, %f1, %f0
        bge     2f
        fmr     %f1, %f0
2:      fmr     %f29, %f1                       # A
        lwz     %r0, 20(%r31)
        andis.  %r0, %r0, 2
        beq     .Ltilt_euler
        addi    %r3, %r1, 144
        addi    %r4, %r31, 28
        call    PSMTXQuat
        addi    %r3, %r1, 96
        li      %r4, 0x7A
        frsp    %f1, %f29
        call    MTXRotRad
        addi    %r3, %r1, 144
        addi    %r4, %r1, 96
        addi    %r5, %r1, 48
        call    PSMTXConcat
        addi    %r3, %r1, 48
        addi    %r4, %r31, 28
        call    MatToQuat
        cmplwi  %r31, 0
        beq     .Ltilt_exit
        mark_dirty
        up_to_date
        b       .Ltilt_exit
.Ltilt_euler:
        cmplwi  %r31, 0
        bne     1f
        assert_line 745, NULL_JOINT
1:      lfs     %f0, 36(%r31)
        fadds   %f29, %f29, %f0                 # z
        cmplwi  %r31, 0
        bne     1f
        assert_line 681, NULL_JOINT
1:      lwz     %r0, 20(%r31)
        andis.  %r0, %r0, 2
        beq     1f
        assert_line 682, QUATERNION
1:      stfs    %f29, 36(%r31)
        cmplwi  %r31, 0
        beq     .Ltilt_exit
        lwz     %r0, 20(%r31)
        andis.  %r0, %r0, 0x0200
        bne     1f
        mark_dirty
1:      up_to_date
.Ltilt_exit:
        lwz     %r31, 212(%r1)
        lwz     %r30, 208(%r1)
        lfd     %f29, 216(%r1)
        lfd     %f30, 224(%r1)
        lfd     %f31, 232(%r1)
        lwz     %r0, 244(%r1)
        mtlr    %r0
        addi    %r1, %r1, 240
        blr
.Lconsts:
        .long   0x3FE00000, 0                   # 0.5
        .long   0x40080000, 0                   # 3.0
        .long   0                               # 0.0
        .long   0x3F800000                      # 1.0
        .long   0x2EDBE6FF                      # 1.0e-10
        .long   0x3727C5AC                      # 1.0e-5

        func    TiltNext, NEXT
