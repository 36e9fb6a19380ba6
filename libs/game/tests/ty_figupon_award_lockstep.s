# The pedestal scene's award at its guest address, written from its steps:
# the model loaded, placed and scaled through the joint header's setters, its
# random turn in f31, its falling proc, the new-trophy effect, the unlock and
# save, the name and the notice.
        .globl  _tyFigupon_80316420
        .text

        # __assert(file, \line, expression) unless r30 is non-zero
        .macro  null_assert line
        cmplwi  %r30, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5A90
        li      %r4, \line
        addi    %r5, %r3, 8
        bl      __assert
1:
        .endm

        # the header's dirty marking of the joint in r30
        .macro  mark
        cmplwi  %r30, 0
        beq     3f
        lwz     %r0, 0x14(%r30)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     3f
        null_assert 564
        lwz     %r0, 0x14(%r30)
        rlwinm. %r0, %r0, 0, 8, 8
        bne     4f
        lwz     %r0, 0x14(%r30)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     3f
4:
        mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

        # a single of the small data at \konst into the joint's \off
        .macro  setter off, line, konst
        null_assert \line
        lfs     %f0, \konst(%r2)
        stfs    %f0, \off(%r30)
        mark
        .endm

        # the new proc record in r3 takes the scheduler's pass
        .macro  stamp
        lwz     %r0, -15972(%r13)
        lbz     %r4, 13(%r3)
        rlwimi  %r4, %r0, 4, 26, 27
        stb     %r4, 13(%r3)
        .endm

_tyFigupon_80316420:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 72(%r1)
        stmw    %r25, 44(%r1)
        mr      %r25, %r3
        extsh   %r3, %r3
        mr      %r29, %r3
        lis     %r30, 0x804A
        addi    %r30, %r30, 0x2AA8
        lwz     %r28, -18348(%r13)
        lwz     %r27, -18352(%r13)
        bl      Toy_803048C0
        mr      %r31, %r3
        lwz     %r3, -18344(%r13)
        mr      %r4, %r25
        li      %r5, 0
        bl      Toy_80308250
        lwz     %r3, -18344(%r13)
        bl      Toy_803087F4
        mr      %r26, %r3
        lwz     %r3, 4(%r30)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        lwz     %r3, 8(%r30)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        lwz     %r30, 0x28(%r26)
        setter  0x38, 932, -6888
        setter  0x3C, 947, -6884
        setter  0x40, 962, -6880
        setter  0x2C, 776, -6876
        setter  0x30, 791, -6876
        setter  0x34, 806, -6876
        bl      TUL_Randf
        lfs     %f0, -6872(%r2)
        lfs     %f2, -6904(%r2)
        fsubs   %f1, %f1, %f0
        fmuls   %f1, %f2, %f1
        lfs     %f0, -6948(%r2)
        fmuls   %f31, %f0, %f1
        null_assert 660
        lwz     %r0, 0x14(%r30)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5A90
        li      %r4, 661
        lis     %r5, 0x8040
        subi    %r5, %r5, 0x14A0
        bl      __assert
1:
        lfs     %f0, -6868(%r2)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x20(%r30)
        mark
        mr      %r3, %r26
        lis     %r4, 0x8031
        addi    %r4, %r4, 0x6170
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        stamp
        mr      %r3, %r26
        bl      TUL_GObj_80390CD4
        cmplwi  %r31, 0
        bne     5f
        lwz     %r3, 8(%r27)
        li      %r4, 0
        li      %r5, 72
        li      %r6, 1
        bl      Toy_80306B18
        lwz     %r3, 8(%r27)
        bl      TUL_GObj_80390CD4
5:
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
        bne     7f
        lwz     %r0, 0x10(%r27)
        cmplwi  %r0, 0
        bne     6f
        lwz     %r3, 0(%r27)
        lis     %r4, 0x8031
        addi    %r4, %r4, 0x5574
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        stamp
        stw     %r3, 0x10(%r27)
6:
        li      %r0, 300
        stw     %r0, 0x24(%r27)
        lwz     %r3, -18352(%r13)
        lwz     %r3, 0x18(%r3)
        li      %r0, 0
        stb     %r0, 0x4D(%r3)
7:
        lmw     %r25, 44(%r1)
        lfd     %f31, 72(%r1)
        lwz     %r0, 84(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr
