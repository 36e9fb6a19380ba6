# The joint helper unit's joint world position and its two pose blends,
# written from their steps at their guest addresses: the lockstep oracles of
# their ports. The rest of the unit's range is blr words.

        .set    BASE, 0x8000B074
        .set    UNIT_END, 0x8000CE50
        .set    Z, -0x7F88                      # 0x804D7A58 through r2
        .set    S1, -0x7F84                     # 0x804D7A5C
        .set    P, -0x7F80                      # 0x804D7A60
        .set    FILE_NAME, -0x7F90              # 0x804D3710 through r13
        .set    EXPRESSION, 0x803BA040
        .set    __assert, 0x80388220
        .set    PSMTXMultVec, 0x80342AA8
        .set    TUL_JObjSetupMatrixSub, 0x80373078
        .set    TUL_JObjGetFlags, 0x80371CE8
        .set    TUL_JObjSetFlags, 0x80371D00
        .set    TUL_JObjClearFlags, 0x80371F00
        .set    EulerToQuat, 0x8037EE0C
        .set    TUL_QuatLib_8037EF28, 0x8037EF28

        .include "sub11_guest.inc"

        .text
.Lstart:

        # f1 == f2 by an unordered compare, else to \unequal
        .macro  equal_or a, b, unequal
        fcmpu   %cr0, \a, \b
        bne     \unequal
        .endm

        # a call that returns to \ret, the guest's return address: nops
        # fill the code up to its place
        .macro  call_to target, ret
        .if     (. - .Lstart) > (\ret - 4 - BASE)
        .error  "the call returning to \ret comes too late"
        .endif
        .rept   ((\ret - 4 - BASE) - (. - .Lstart)) / 4
        nop
        .endr
        bl      .Lstart + (\target - BASE)
        .endm

        # matrix update unless never recomputed or already up to date
        .macro  update_matrix joint, ret
        lwz     %r0, 0x14(\joint)
        andis.  %r3, %r0, 0x0080
        bne     9f
        andi.   %r0, %r0, 0x40
        beq     9f
        mr      %r3, \joint
        call_to TUL_JObjSetupMatrixSub, \ret
9:
        .endm

        # the assertion of a missing result vector
        .macro  need_result ret
        cmplwi  %r31, 0
        bne     9f
        addi    %r3, %r13, FILE_NAME
        li      %r4, 980
        lia     %r5, EXPRESSION
        call_to __assert, \ret
9:
        .endm

        .macro  copy_translation
        lwz     %r3, 0x38(%r29)
        lwz     %r0, 0x3C(%r29)
        stw     %r3, 0(%r31)
        stw     %r0, 4(%r31)
        lwz     %r0, 0x40(%r29)
        stw     %r0, 8(%r31)
        .endm

# ---- lb_8000B1CC: the world position of a point on a joint -------------------
        func    lb_8000B1CC, 0x8000B1CC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x40(%r1)
        stw     %r31, 0x3C(%r1)
        stw     %r30, 0x38(%r1)
        stw     %r29, 0x34(%r1)
        mr      %r29, %r3
        mr      %r30, %r4
        mr      %r31, %r5
        cmplwi  %r29, 0
        bne     1f
        lwz     %r3, 0(%r30)
        lwz     %r0, 4(%r30)
        stw     %r3, 0(%r31)
        stw     %r0, 4(%r31)
        lwz     %r0, 8(%r30)
        stw     %r0, 8(%r31)
        b       .Lpos_exit
1:      lwz     %r0, 0x0C(%r29)
        cmplwi  %r0, 0
        beq     .Lpos_root
        update_matrix %r29, 0x8000B270
        cmplwi  %r30, 0
        beq     .Lpos_column
        lfs     %f0, Z(%r2)
        lfs     %f1, 0(%r30)
        equal_or %f1, %f0, .Lpos_mult
        lfs     %f1, 4(%r30)
        equal_or %f1, %f0, .Lpos_mult
        lfs     %f1, 8(%r30)
        equal_or %f1, %f0, .Lpos_mult
.Lpos_column:
        lfs     %f0, 0x50(%r29)
        stfs    %f0, 0(%r31)
        lfs     %f0, 0x60(%r29)
        stfs    %f0, 4(%r31)
        lfs     %f0, 0x70(%r29)
        stfs    %f0, 8(%r31)
        b       .Lpos_exit
.Lpos_mult:
        addi    %r3, %r29, 0x44
        mr      %r4, %r30
        mr      %r5, %r31
        call_to PSMTXMultVec, 0x8000B2CC
        b       .Lpos_exit
.Lpos_root:
        cmplwi  %r30, 0
        beq     .Lpos_root_plain
        lfs     %f0, Z(%r2)
        lfs     %f1, 0(%r30)
        equal_or %f1, %f0, .Lpos_root_offset
        lfs     %f1, 4(%r30)
        equal_or %f1, %f0, .Lpos_root_offset
        lfs     %f1, 8(%r30)
        equal_or %f1, %f0, .Lpos_root_offset
.Lpos_root_plain:
        need_result 0x8000B334
        copy_translation
        b       .Lpos_exit
.Lpos_root_offset:
        lwz     %r3, 0x1C(%r29)
        lwz     %r0, 0x20(%r29)
        stw     %r3, 0x20(%r1)
        stw     %r0, 0x24(%r1)
        lwz     %r3, 0x24(%r29)
        lwz     %r0, 0x28(%r29)
        stw     %r3, 0x28(%r1)
        stw     %r0, 0x2C(%r1)
        lwz     %r0, 0x2C(%r29)
        stw     %r0, 0x14(%r1)
        lwz     %r0, 0x30(%r29)
        stw     %r0, 0x18(%r1)
        lwz     %r0, 0x34(%r29)
        stw     %r0, 0x1C(%r1)
        lfs     %f0, Z(%r2)
        lfs     %f1, 0x20(%r1)
        equal_or %f1, %f0, .Lpos_root_matrix
        lfs     %f1, 0x24(%r1)
        equal_or %f1, %f0, .Lpos_root_matrix
        lfs     %f1, 0x28(%r1)
        equal_or %f1, %f0, .Lpos_root_matrix
        lfs     %f0, S1(%r2)
        lfs     %f1, 0x14(%r1)
        equal_or %f1, %f0, .Lpos_root_matrix
        lfs     %f1, 0x18(%r1)
        equal_or %f1, %f0, .Lpos_root_matrix
        lfs     %f1, 0x1C(%r1)
        equal_or %f1, %f0, .Lpos_root_matrix
        need_result 0x8000B43C
        copy_translation
        .irp    c, 0, 4, 8
        lfs     %f1, \c(%r31)
        lfs     %f0, \c(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, \c(%r31)
        .endr
        b       .Lpos_exit
.Lpos_root_matrix:
        update_matrix %r29, 0x8000B4D0
        addi    %r3, %r29, 0x44
        mr      %r4, %r30
        mr      %r5, %r31
        call_to PSMTXMultVec, 0x8000B4E0
.Lpos_exit:
        lwz     %r0, 0x44(%r1)
        lwz     %r31, 0x3C(%r1)
        lwz     %r30, 0x38(%r1)
        lwz     %r29, 0x34(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x40
        blr

        # m = -d when d < Z, then to \disagree unless m <= P
        .macro  agrees d, z, p, disagree
        fcmpo   %cr0, \d, \z
        bge     9f
        fneg    \d, \d
9:      fcmpo   %cr0, \d, \p
        cror    2, 0, 2
        bne     \disagree
        .endm

        # the quaternion of a joint's rotation at \quat: its words, or the
        # Euler angles at \euler turned by EulerToQuat
        .macro  quaternion joint, bit, quat, euler, ret
        cmplwi  \bit, 0
        beq     8f
        lwz     %r3, 0x1C(\joint)
        lwz     %r0, 0x20(\joint)
        stw     %r3, \quat(%r1)
        stw     %r0, \quat+4(%r1)
        lwz     %r3, 0x24(\joint)
        lwz     %r0, 0x28(\joint)
        stw     %r3, \quat+8(%r1)
        stw     %r0, \quat+12(%r1)
        b       9f
8:      lfs     %f0, 0x1C(\joint)
        stfs    %f0, \euler(%r1)
        lfs     %f0, 0x20(\joint)
        stfs    %f0, \euler+4(%r1)
        lfs     %f0, 0x24(\joint)
        stfs    %f0, \euler+8(%r1)
        addi    %r3, %r1, \euler
        addi    %r4, %r1, \quat
        call_to EulerToQuat, \ret
9:
        .endm

# ---- lb_8000C490: blend of two joints' poses ---------------------------------
        func    lb_8000C490, 0x8000C490
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x90(%r1)
        stfd    %f31, 0x88(%r1)
        fmr     %f31, %f2
        stmw    %r27, 0x74(%r1)
        mr      %r27, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        .irp    o, 0x38, 0x3C, 0x40, 0x2C, 0x30, 0x34
        lfs     %f3, \o(%r28)
        lfs     %f0, \o(%r27)
        fmuls   %f3, %f3, %f31
        fmadds  %f0, %f0, %f1, %f3
        stfs    %f0, \o(%r29)
        .endr
        # r3 still holds A
        call_to TUL_JObjGetFlags, 0x8000C530
        rlwinm  %r30, %r3, 0, 14, 14
        mr      %r3, %r28
        call_to TUL_JObjGetFlags, 0x8000C53C
        rlwinm  %r31, %r3, 0, 14, 14
        or.     %r0, %r30, %r31
        bne     .Lpair_quat
        lfs     %f1, 0x1C(%r27)
        lfs     %f0, 0x1C(%r28)
        lfs     %f2, Z(%r2)
        fsubs   %f3, %f1, %f0
        lfs     %f1, 0x20(%r27)
        lfs     %f0, 0x20(%r28)
        lfs     %f4, 0x24(%r27)
        lfs     %f5, 0x24(%r28)
        fsubs   %f6, %f1, %f0
        fsubs   %f7, %f4, %f5
        lfs     %f8, P(%r2)
        agrees  %f3, %f2, %f8, .Lpair_quat
        agrees  %f6, %f2, %f8, .Lpair_quat
        agrees  %f7, %f2, %f8, .Lpair_quat
        lwz     %r3, 0x1C(%r27)
        lwz     %r0, 0x20(%r27)
        stw     %r3, 0x1C(%r29)
        stw     %r0, 0x20(%r29)
        lwz     %r3, 0x24(%r27)
        lwz     %r0, 0x28(%r27)
        stw     %r3, 0x24(%r29)
        stw     %r0, 0x28(%r29)
        mr      %r3, %r29
        lis     %r4, 2
        call_to TUL_JObjClearFlags, 0x8000C61C
        mr      %r3, %r29
        li      %r4, 0x40
        call_to TUL_JObjSetFlags, 0x8000C628
        b       .Lpair_exit
.Lpair_quat:
        quaternion %r27, %r30, 0x44, 0x60, 0x8000C67C
        quaternion %r28, %r31, 0x34, 0x54, 0x8000C6CC
        # D and S from the differences and sums of qA and qB
        lfs     %f0, 0x44(%r1)
        lfs     %f1, 0x34(%r1)
        fsubs   %f2, %f0, %f1
        fadds   %f3, %f0, %f1
        lfs     %f0, 0x48(%r1)
        lfs     %f1, 0x38(%r1)
        fsubs   %f4, %f0, %f1
        fadds   %f5, %f0, %f1
        lfs     %f0, 0x4C(%r1)
        lfs     %f1, 0x3C(%r1)
        fsubs   %f6, %f0, %f1
        fadds   %f7, %f0, %f1
        lfs     %f0, 0x50(%r1)
        lfs     %f1, 0x40(%r1)
        fsubs   %f8, %f0, %f1
        fadds   %f9, %f0, %f1
        .irp    r, 2, 3, 4, 5, 6, 7, 8, 9
        fmuls   %f\r, %f\r, %f\r
        .endr
        fadds   %f2, %f2, %f4
        fadds   %f2, %f6, %f2
        fadds   %f2, %f8, %f2
        fadds   %f3, %f3, %f5
        fadds   %f3, %f7, %f3
        fadds   %f3, %f9, %f3
        fcmpo   %cr0, %f2, %f3
        ble     1f
        # qB negated in place, x, y, z, w (a loop, so that the calls after
        # it stand where the guest's do)
        li      %r0, 4
        mtctr   %r0
        addi    %r3, %r1, 0x30
2:      lfsu    %f0, 4(%r3)
        fneg    %f0, %f0
        stfs    %f0, 0(%r3)
        bdnz    2b
1:      addi    %r3, %r1, 0x44
        addi    %r4, %r1, 0x34
        addi    %r5, %r29, 0x1C
        fmr     %f1, %f31
        call_to TUL_QuatLib_8037EF28, 0x8000C78C
        mr      %r3, %r29
        lis     %r4, 2
        call_to TUL_JObjSetFlags, 0x8000C798
        mr      %r3, %r29
        li      %r4, 0x40
        call_to TUL_JObjSetFlags, 0x8000C7A4
.Lpair_exit:
        lmw     %r27, 0x74(%r1)
        lwz     %r0, 0x94(%r1)
        lfd     %f31, 0x88(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x90
        blr

        # the four squares of qD op qS (each operand loaded twice) at \slot
        .macro  squares op, slot
        li      %r0, 4
        mtctr   %r0
        mr      %r3, %r1
7:      lfs     %f1, 0xA4(%r3)
        lfs     %f0, 0x94(%r3)
        \op     %f2, %f1, %f0
        lfs     %f1, 0xA4(%r3)
        lfs     %f0, 0x94(%r3)
        \op     %f3, %f1, %f0
        fmuls   %f2, %f2, %f3
        stfs    %f2, \slot(%r3)
        addi    %r3, %r3, 4
        bdnz    7b
        .endm

# ---- lb_8000C868: blend of a descriptor's pose and a joint's -----------------
        # r28 flags of S, r29 D, r30 S, r31 T; f31 weight of S, and that of D
        # stays in f1 (the blend before the first call is its only use): the
        # Euler copy at r1+0xC0 leaves room for r28-r31 and f31 only
        func    lb_8000C868, 0x8000C868
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xE8(%r1)
        stfd    %f31, 0xE0(%r1)
        stmw    %r28, 0xD0(%r1)
        fmr     %f31, %f2
        mr      %r29, %r3
        mr      %r30, %r4
        mr      %r31, %r5
        .irp    o, 0x38, 0x3C, 0x40, 0x2C, 0x30, 0x34
        lfs     %f0, \o-12(%r29)
        lfs     %f4, \o(%r30)
        fmuls   %f3, %f4, %f31
        fmadds  %f0, %f0, %f1, %f3
        stfs    %f0, \o(%r31)
        .endr
        mr      %r3, %r30
        call    TUL_JObjGetFlags
        mr      %r28, %r3
        andis.  %r0, %r28, 2
        bne     .Ldesc_quat
        lfs     %f1, 0x14(%r29)
        lfs     %f0, 0x1C(%r30)
        fsubs   %f5, %f1, %f0
        lfs     %f1, 0x18(%r29)
        lfs     %f0, 0x20(%r30)
        fsubs   %f6, %f1, %f0
        lfs     %f1, 0x1C(%r29)
        lfs     %f0, 0x24(%r30)
        fsubs   %f7, %f1, %f0
        lis     %r3, 0x38D2
        addi    %r3, %r3, -0x48E9               # 0.0001
        stw     %r3, 0x28(%r1)
        lfs     %f8, 0x28(%r1)
        .irp    d, 5, 6, 7
        fabs    %f\d, %f\d
        fcmpo   %cr0, %f\d, %f8
        cror    2, 0, 2
        bne     .Ldesc_quat
        .endr
        .irp    c, 0, 4, 8
        lwz     %r0, 0x14+\c(%r29)
        stw     %r0, 0x1C+\c(%r31)
        .endr
        mr      %r3, %r31
        lis     %r4, 2
        call    TUL_JObjClearFlags
        mr      %r3, %r31
        li      %r4, 0x40
        call    TUL_JObjSetFlags
        b       .Ldesc_exit
.Ldesc_quat:
        .irp    c, 0, 4, 8
        lwz     %r0, 0x14+\c(%r29)
        stw     %r0, 0xC0+\c(%r1)
        .endr
        addi    %r3, %r1, 0xC0
        addi    %r4, %r1, 0xA4
        call    EulerToQuat
        andis.  %r0, %r28, 2
        beq     1f
        lwz     %r3, 0x1C(%r30)
        lwz     %r4, 0x20(%r30)
        lwz     %r5, 0x24(%r30)
        lwz     %r6, 0x28(%r30)
        stw     %r3, 0x94(%r1)
        stw     %r4, 0x98(%r1)
        stw     %r5, 0x9C(%r1)
        stw     %r6, 0xA0(%r1)
        b       2f
1:      .irp    c, 0, 4, 8
        lwz     %r0, 0x1C+\c(%r30)
        stw     %r0, 0xB4+\c(%r1)
        .endr
        addi    %r3, %r1, 0xB4
        addi    %r4, %r1, 0x94
        call    EulerToQuat
2:      squares fadds, 0x08
        squares fsubs, 0x18
        lfs     %f1, 0x24(%r1)
        lfs     %f2, 0x20(%r1)
        lfs     %f3, 0x18(%r1)
        lfs     %f4, 0x1C(%r1)
        fadds   %f3, %f3, %f4
        fadds   %f2, %f2, %f3
        fadds   %f1, %f1, %f2
        lfs     %f5, 0x14(%r1)
        lfs     %f6, 0x10(%r1)
        lfs     %f7, 0x08(%r1)
        lfs     %f8, 0x0C(%r1)
        fadds   %f7, %f7, %f8
        fadds   %f6, %f6, %f7
        fadds   %f5, %f5, %f6
        fcmpo   %cr0, %f1, %f5
        ble     5f
        .irp    c, 0, 4, 8, 12
        lwz     %r0, 0x94+\c(%r1)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x94+\c(%r1)
        .endr
5:      addi    %r3, %r1, 0xA4
        addi    %r4, %r1, 0x94
        addi    %r5, %r31, 0x1C
        frsp    %f1, %f31
        call    TUL_QuatLib_8037EF28
        mr      %r3, %r31
        lis     %r4, 2
        call    TUL_JObjSetFlags
        mr      %r3, %r31
        li      %r4, 0x40
        call    TUL_JObjSetFlags
.Ldesc_exit:
        lmw     %r28, 0xD0(%r1)
        lfd     %f31, 0xE0(%r1)
        lwz     %r0, 0xEC(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0xE8
        blr

        func    lbGetFreeColorRegImpl, 0x8000CB60
        func    JointUnitEnd, UNIT_END
