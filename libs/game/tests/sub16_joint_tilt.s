# The joint tilt toward a direction, written from its steps at its guest
# address: the lockstep oracle of its port. The rest of its range is blr words.

        .set    BASE, 0x80020E38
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

        func    TiltNext, NEXT
