# The pedestal award, written from its steps at its guest address; its
# callees are stand-ins of the test.
        .text
        .globl  _tyFigupon_80316420

        .set    TX, -6888
        .set    TY, -6884
        .set    TZ, -6880
        .set    SCALE, -6876
        .set    TURN_OFF, -6872
        .set    TURN_SPAN, -6904
        .set    TURN_GAIN, -6948
        .set    TURN_RAD, -6868

        .macro  assert_line line, expr=0
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5A90
        li      %r4, \line
        .if     \expr
        lis     %r5, 0x8040
        addi    %r5, %r5, -0x14A0
        .else
        addi    %r5, %r3, 8
        .endif
        bl      __assert
        .endm

# The dirty step of joint r30, with the assert the engine's inline carries.
        .macro  dirty
        lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 0x0200
        bne     3f
        cmplwi  %r30, 0
        bne     2f
        assert_line 564
2:
        lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 0x0080
        bne     4f
        lwz     %r0, 0x14(%r30)
        andi.   %r0, %r0, 0x40
        bne     3f
4:
        mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

# Stores the constant at r2 + \constant to joint r30 + \off.
        .macro  setter off, line, constant
        cmplwi  %r30, 0
        bne     1f
        assert_line \line
1:
        lfs     %f0, \constant(%r2)
        stfs    %f0, \off(%r30)
        dirty
        .endm

        .macro  pass_field
        lwz     %r4, -15972(%r13)
        lbz     %r0, 13(%r3)
        rlwimi  %r0, %r4, 4, 26, 27
        stb     %r0, 13(%r3)
        .endm

_tyFigupon_80316420:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 72(%r1)
        stmw    %r25, 44(%r1)
        mr      %r25, %r3
        extsh   %r29, %r3
        mr      %r3, %r29
        lis     %r30, 0x804A
        addi    %r30, %r30, 0x2AA8
        lis     %r4, 0x804D
        lwz     %r28, 0x6EF4(%r4)
        lwz     %r27, 0x6EF0(%r4)
        bl      Toy_803048C0
        mr      %r31, %r3
        lis     %r3, 0x804D
        lwz     %r3, 0x6EF8(%r3)
        mr      %r4, %r25
        li      %r5, 0
        bl      Toy_80308250
        lis     %r3, 0x804D
        lwz     %r3, 0x6EF8(%r3)
        bl      Toy_803087F4
        mr      %r26, %r3
        lwz     %r3, 4(%r30)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        lwz     %r3, 8(%r30)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        lwz     %r30, 0x28(%r26)
        setter  0x38, 932, TX
        setter  0x3C, 947, TY
        setter  0x40, 962, TZ
        setter  0x2C, 776, SCALE
        setter  0x30, 791, SCALE
        setter  0x34, 806, SCALE
        bl      TUL_Randf
        lfs     %f0, TURN_OFF(%r2)
        lfs     %f2, TURN_SPAN(%r2)
        fsubs   %f1, %f1, %f0
        fmuls   %f1, %f2, %f1
        lfs     %f0, TURN_GAIN(%r2)
        fmuls   %f31, %f0, %f1
        cmplwi  %r30, 0
        bne     5f
        assert_line 660
5:
        lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 0x0002
        beq     6f
        assert_line 661, 1
6:
        lfs     %f0, TURN_RAD(%r2)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x20(%r30)
        dirty
        mr      %r3, %r26
        lis     %r4, 0x8031
        addi    %r4, %r4, 0x6170
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        pass_field
        mr      %r3, %r26
        bl      TUL_GObj_80390CD4
        cmpwi   %r31, 0
        bne     7f
        lwz     %r3, 8(%r27)
        li      %r4, 0
        li      %r5, 72
        li      %r6, 1
        bl      Toy_80306B18
        lwz     %r3, 8(%r27)
        bl      TUL_GObj_80390CD4
7:
        mr      %r3, %r25
        li      %r4, 1
        bl      Toy_SetUnlockState
        li      %r3, 1
        bl      Toy_8031234C
        bl      lbCardGame_SaveChanges
        mr      %r3, %r25
        bl      Toy_80308328
        mr      %r4, %r3
        lwz     %r3, 0x14(%r27)
        bl      TUL_SisLib_803A6368
        lwz     %r3, 0x40(%r28)
        mr      %r4, %r29
        bl      Toy_803083D8
        lis     %r3, 0x804A
        lbz     %r0, 0x284C(%r3)
        cmplwi  %r0, 2
        bne     9f
        lwz     %r0, 0x10(%r27)
        cmplwi  %r0, 0
        bne     8f
        lwz     %r3, 0(%r27)
        lis     %r4, 0x8031
        addi    %r4, %r4, 0x5574
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        pass_field
        stw     %r3, 0x10(%r27)
8:
        li      %r0, 300
        stw     %r0, 0x24(%r27)
        lis     %r3, 0x804D
        lwz     %r3, 0x6EF0(%r3)
        lwz     %r3, 0x18(%r3)
        li      %r0, 0
        stb     %r0, 0x4D(%r3)
9:
        lmw     %r25, 44(%r1)
        lfd     %f31, 72(%r1)
        lwz     %r0, 84(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr
