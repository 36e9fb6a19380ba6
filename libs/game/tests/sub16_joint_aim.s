# The unscaled joint matrix, the joint tilt toward a direction and the
# two-joint chain solver, written from its steps at its guest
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


        .set    lbVector_Normalize, 0x8000D2EC
        .set    lbVector_Diff, 0x8000D4F8
        .set    lbVector_Angle, 0x8000D620
        .set    acosf, 0x80022D1C
        .set    fn_8002113C, 0x8002113C
        .set    LAST, 0x800219E4

        # the square root's constants: f9 = 0.5, f10 = 3.0, f11 = 0.0
        .macro  root_constants
        lis     %r12, .Lchain@ha
        addi    %r12, %r12, .Lchain@l
        lfd     %f9, 0(%r12)
        lfd     %f10, 8(%r12)
        lfs     %f11, 48(%r12)
        .endm

        # f5 = the guest square root of f4, through the stack slot \slot
        # when f4 is above 0 (the constants loaded)
        .macro  root_in_slot slot
        fmr     %f5, %f4
        fcmpo   %cr0, %f4, %f11
        ble     9f
        frsqrte %f5, %f4
        li      %r0, 3
        mtctr   %r0
8:      fmul    %f7, %f9, %f5
        fmul    %f6, %f5, %f5
        fnmsub  %f6, %f4, %f6, %f10
        fmul    %f5, %f7, %f6
        bdnz    8b
        fmul    %f5, %f4, %f5
        frsp    %f5, %f5
        stfs    %f5, \slot(%r1)
        lfs     %f5, \slot(%r1)
9:
        .endm

        # the point at \off of the record projected onto the bend plane
        # (normal f29..f31 = N.x, N.y, N.z; f28 = d0)
        .macro  project off
        lfs     %f1, \off+4(%r31)
        fmuls   %f0, %f1, %f30
        lfs     %f1, \off(%r31)
        fmadds  %f0, %f1, %f29, %f0
        lfs     %f1, \off+8(%r31)
        fmadds  %f0, %f1, %f31, %f0
        fadds   %f0, %f28, %f0
        fneg    %f2, %f0                        # t
        lfs     %f1, \off(%r31)
        fmadds  %f0, %f2, %f29, %f1
        stfs    %f0, \off(%r31)
        lfs     %f1, \off+4(%r31)
        fmadds  %f0, %f2, %f30, %f1
        stfs    %f0, \off+4(%r31)
        lfs     %f1, \off+8(%r31)
        fmadds  %f0, %f2, %f31, %f1
        stfs    %f0, \off+8(%r31)
        .endm

        # f4 = the squared distance between the points at \a and \b
        .macro  squared a, b
        lfs     %f1, \a(%r31)
        lfs     %f2, \b(%r31)
        fsubs   %f6, %f1, %f2                   # dx
        lfs     %f1, \a+4(%r31)
        lfs     %f2, \b+4(%r31)
        fsubs   %f7, %f1, %f2                   # dy
        lfs     %f1, \a+8(%r31)
        lfs     %f2, \b+8(%r31)
        fsubs   %f8, %f1, %f2                   # dz
        fmuls   %f6, %f6, %f6
        fmuls   %f7, %f7, %f7
        fadds   %f6, %f6, %f7
        fmuls   %f8, %f8, %f8
        fadds   %f4, %f8, %f6
        .endm

        .macro  clamp reg
        fcmpo   %cr0, \reg, %f12
        ble     8f
        fmr     \reg, %f12
        b       9f
8:      fcmpo   %cr0, \reg, %f13
        bge     9f
        fmr     \reg, %f13
9:
        .endm

        func    lbBgFlash_80021410, 0x80021410
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -184(%r1)
        .irp    n, 25, 26, 27, 28, 29, 30, 31
        stfd    %f\n, 112+8*(\n-24)(%r1)
        .endr
        stw     %r30, 176(%r1)
        stw     %r31, 180(%r1)
        mr      %r31, %r3
        lwz     %r30, 4(%r31)
        lwz     %r0, 20(%r30)
        andis.  %r3, %r0, 0x0080
        bne     1f
        andi.   %r0, %r0, 0x40
        beq     1f
        mr      %r3, %r30
        call    TUL_JObjSetupMatrixSub
1:      lwz     %r0, 76(%r30)
        stw     %r0, 96(%r1)
        lwz     %r0, 92(%r30)
        stw     %r0, 100(%r1)
        lwz     %r0, 108(%r30)
        stw     %r0, 104(%r1)
        addi    %r3, %r1, 96
        call    lbVector_Normalize
        lfs     %f29, 96(%r1)
        lfs     %f30, 100(%r1)
        lfs     %f31, 104(%r1)
        lfs     %f1, 28(%r31)
        fmuls   %f0, %f30, %f1
        lfs     %f1, 24(%r31)
        fmadds  %f0, %f29, %f1, %f0
        lfs     %f1, 32(%r31)
        fnmadds %f28, %f31, %f1, %f0            # d0
        project 60
        project 12
        project 24
        addi    %r3, %r31, 12
        addi    %r4, %r31, 24
        addi    %r5, %r1, 68
        call    lbVector_Diff
        lfs     %f29, 96(%r1)
        lfs     %f30, 100(%r1)
        lfs     %f31, 104(%r1)
        lfs     %f1, 4(%r3)
        fmuls   %f0, %f30, %f1
        lfs     %f1, 0(%r3)
        fmadds  %f0, %f29, %f1, %f0
        lfs     %f1, 8(%r3)
        fmadds  %f0, %f31, %f1, %f0             # c
        lis     %r12, .Lchain@ha
        addi    %r12, %r12, .Lchain@l
        lfs     %f1, 16(%r12)                   # 1.0
        fnmsubs %f4, %f0, %f0, %f1              # h
        root_constants
        root_in_slot 40
        lfs     %f0, 72(%r31)
        fmuls   %f0, %f0, %f5
        stfs    %f0, 72(%r31)
        addi    %r3, %r31, 60
        addi    %r4, %r31, 12
        addi    %r5, %r1, 44
        call    lbVector_Diff
        addi    %r3, %r31, 24
        addi    %r4, %r31, 12
        addi    %r5, %r1, 56
        call    lbVector_Diff
        addi    %r3, %r1, 44
        addi    %r4, %r1, 56
        call    lbVector_Angle
        fmr     %f31, %f1                       # a1
        addi    %r3, %r31, 36
        addi    %r4, %r31, 24
        addi    %r5, %r1, 44
        call    lbVector_Diff
        addi    %r3, %r1, 44
        addi    %r4, %r1, 56
        call    lbVector_Angle
        lis     %r12, .Lchain@ha
        addi    %r12, %r12, .Lchain@l
        lfd     %f0, 40(%r12)                   # pi
        fsub    %f0, %f0, %f1
        frsp    %f30, %f0                       # m
        squared 12, 60
        root_constants
        root_in_slot 36
        fmr     %f29, %f5                       # R
        squared 12, 24
        root_in_slot 32
        stfs    %f5, 72(%r31)
        squared 24, 48
        root_in_slot 28
        stfs    %f5, 76(%r31)
        lfs     %f27, 76(%r31)                  # L2
        lfs     %f28, 72(%r31)                  # L1
        lfs     %f10, 28(%r12)                  # 10
        lfs     %f11, 32(%r12)                  # 11
        fadds   %f0, %f28, %f27
        fmuls   %f0, %f10, %f0
        fdivs   %f2, %f0, %f11                  # r
        fcmpo   %cr0, %f29, %f2
        ble     1f
        fmuls   %f0, %f11, %f2
        fdivs   %f3, %f0, %f10                  # r2
        fmuls   %f4, %f2, %f2
        .rept   9
        fmuls   %f4, %f2, %f4
        .endr
        fmuls   %f5, %f29, %f29
        .rept   8
        fmuls   %f5, %f29, %f5
        .endr
        fneg    %f4, %f4
        fmuls   %f5, %f10, %f5
        fdivs   %f4, %f4, %f5
        fadds   %f29, %f3, %f4
1:      lfs     %f12, 16(%r12)                  # 1.0
        lfs     %f13, 20(%r12)                  # -1.0
        lfs     %f9, 24(%r12)                   # 2.0
        fmuls   %f1, %f28, %f28                 # A
        fmuls   %f2, %f29, %f29                 # Q
        fmuls   %f3, %f9, %f28                  # T
        fmuls   %f4, %f27, %f27                 # B
        fadds   %f5, %f1, %f2
        fsubs   %f5, %f5, %f4
        fmuls   %f6, %f3, %f29
        fdivs   %f8, %f5, %f6                   # cr
        fadds   %f5, %f1, %f4
        fsubs   %f5, %f5, %f2
        fmuls   %f6, %f3, %f27
        fdivs   %f26, %f5, %f6                  # cm
        clamp   %f8
        clamp   %f26
        fmr     %f1, %f8
        call    acosf
        fmr     %f25, %f1                       # ar
        fmr     %f1, %f26
        call    acosf                           # am in f1
        lis     %r12, .Lchain@ha
        addi    %r12, %r12, .Lchain@l
        lfd     %f0, 40(%r12)
        fsub    %f2, %f0, %f1                   # x
        lfs     %f3, 36(%r12)                   # ten degrees
        fcmpo   %cr0, %f2, %f3
        bge     1f
        fabs    %f2, %f2
        fdiv    %f2, %f2, %f3
        frsp    %f2, %f2                        # k
        lfd     %f4, 52(%r12)                   # C
        fsub    %f5, %f1, %f4
        fmul    %f5, %f2, %f5
        frsp    %f5, %f5                        # y
        fadd    %f1, %f4, %f5
        frsp    %f1, %f1
1:      fsubs   %f26, %f1, %f30                 # dm
        fsubs   %f1, %f25, %f31                 # dr
        lwz     %r3, 0(%r31)
        addi    %r4, %r1, 96
        call    fn_8002113C
        lwz     %r3, 4(%r31)
        addi    %r4, %r1, 96
        fmr     %f1, %f26
        call    fn_8002113C
        lwz     %r30, 176(%r1)
        lwz     %r31, 180(%r1)
        .irp    n, 25, 26, 27, 28, 29, 30, 31
        lfd     %f\n, 112+8*(\n-24)(%r1)
        .endr
        lwz     %r0, 188(%r1)
        mtlr    %r0
        addi    %r1, %r1, 184
        blr
.Lchain:
        .long   0x3FE00000, 0                   # 0: 0.5
        .long   0x40080000, 0                   # 8: 3.0
        .long   0x3F800000                      # 16: 1.0
        .long   0xBF800000                      # 20: -1.0
        .long   0x40000000                      # 24: 2.0
        .long   0x41200000                      # 28: 10.0
        .long   0x41300000                      # 32: 11.0
        .long   0x3E32B8C2                      # 36: ten degrees
        .long   0x400921FB, 0x54442D18          # 40: pi
        .long   0                               # 48: 0.0
        .long   0x4007BC89, 0xD0442D18          # 52: C

        func    JointAimUnitEnd, LAST
