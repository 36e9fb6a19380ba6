# The pedestal scene's flying piece at its guest address, written from its
# steps: the first run's record, random start frame and spread, the flight
# steps from the start and target joints, the flight time and the placed,
# shown piece; later runs' animation, countdown, landing and the moves along
# the arc. The joint accessors are inline, each with its assert and the
# dirty marking. Constants come from a pool after the code.
        .text
        .globl  _tyFigupon_80314C5C

        .macro  assert  line
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5A90
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5A98
        bl      __assert
        .endm

        # The joint in r29 checked, with the assert of the given line.
        .macro  checked line
        cmpwi   %r29, 0
        bne     1f
        assert  \line
1:
        .endm

        # A getter on joints entry (offset / 4 - 4) of the data record.
        .macro  get     freg, entry, field, line
        lwz     %r26, \entry(%r28)
        cmpwi   %r26, 0
        bne     1f
        assert  \line
1:      lfs     \freg, \field(%r26)
        .endm

        .macro  dirty
        cmpwi   %r29, 0
        beq     9f
        lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0200
        bne     9f
        lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0080
        bne     8f
        lwz     %r0, 0x14(%r29)
        andi.   %r0, %r0, 0x40
        bne     9f
8:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
9:
        .endm

        .macro  pool
        lis     %r12, constants@ha
        addi    %r12, %r12, constants@l
        .endm

        # |f0| by the ordered compare with 0.0 in f2.
        .macro  magnitude
        fcmpo   %cr0, %f0, %f2
        bge     1f
        fneg    %f0, %f0
1:
        .endm

_tyFigupon_80314C5C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -232(%r1)
        stmw    %r26, 136(%r1)
        stfd    %f24, 160(%r1)
        stfd    %f25, 168(%r1)
        stfd    %f26, 176(%r1)
        stfd    %f27, 184(%r1)
        stfd    %f28, 192(%r1)
        stfd    %f29, 200(%r1)
        stfd    %f30, 208(%r1)
        stfd    %f31, 216(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lis     %r28, 0x804D
        lwz     %r28, 0x6EF4(%r28)
        cmpwi   %r30, 0
        bne     later

        li      %r3, 88
        bl      TUL_MemAlloc
        mr.     %r30, %r3
        beq     1f
        mr      %r3, %r31
        li      %r4, 0
        lis     %r5, 0x8030
        ori     %r5, %r5, 0x6CF4
        mr      %r6, %r30
        bl      GObj_InitUserData
1:      li      %r3, 15
        bl      TUL_Randi
        xoris   %r0, %r3, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        pool
        lfd     %f1, 40(%r12)
        fsubs   %f1, %f0, %f1
        mr      %r3, %r29
        bl      TUL_JObjReqAnimAll
        lwz     %r3, 0x10(%r29)
        pool
        lfs     %f1, 32(%r12)
        lwz     %r3, 0x7C(%r3)
        bl      TUL_AObjSetRate
        get     %f31, 0x14, 0x38, 993
        get     %f30, 0x14, 0x3C, 1006
        get     %f29, 0x14, 0x40, 1019
        get     %f28, 0x18, 0x38, 993
        get     %f27, 0x18, 0x3C, 1006
        get     %f26, 0x18, 0x40, 1019
        bl      TUL_Randf
        pool
        lfs     %f0, 0(%r12)
        fmadds  %f25, %f0, %f1, %f31
        bl      TUL_Randf
        pool
        lfs     %f0, 0(%r12)
        fmadds  %f24, %f0, %f1, %f30
        lfs     %f2, 28(%r12)
        lfs     %f3, 4(%r12)
        fsubs   %f0, %f28, %f25
        magnitude
        fdivs   %f0, %f0, %f3
        lfs     %f4, 8(%r12)
        fmuls   %f0, %f4, %f0
        stfs    %f0, 0x40(%r30)
        fsubs   %f0, %f26, %f29
        magnitude
        fdivs   %f0, %f0, %f3
        lfs     %f4, 12(%r12)
        fmuls   %f0, %f4, %f0
        stfs    %f0, 0x48(%r30)
        lfs     %f0, 16(%r12)
        stfs    %f0, 0x44(%r30)
        lfs     %f0, 20(%r12)
        stfs    %f0, 0x50(%r30)
        fsubs   %f0, %f27, %f24
        magnitude
        fctiwz  %f0, %f0
        stfd    %f0, 16(%r1)
        lwz     %r0, 20(%r1)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 28(%r1)
        lis     %r0, 0x4330
        stw     %r0, 24(%r1)
        lfd     %f0, 24(%r1)
        lfd     %f1, 40(%r12)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 24(%r12)
        fadds   %f0, %f1, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 32(%r1)
        lwz     %r0, 36(%r1)
        stw     %r0, 8(%r30)
        lwz     %r0, 8(%r30)
        sth     %r0, 0x56(%r28)
        checked 932
        stfs    %f25, 0x38(%r29)
        dirty
        checked 947
        stfs    %f24, 0x3C(%r29)
        dirty
        checked 962
        stfs    %f29, 0x40(%r29)
        dirty
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        li      %r3, 147
        li      %r4, 127
        li      %r5, 64
        li      %r6, 26
        bl      lbAudioAx_80023870
        b       done

later:  lwz     %r0, 8(%r30)
        li      %r3, 30
        divw    %r4, %r0, %r3
        mullw   %r4, %r4, %r3
        subf.   %r0, %r4, %r0
        bne     1f
        pool
        lfs     %f1, 28(%r12)
        mr      %r3, %r29
        bl      TUL_JObjReqAnimAll
1:      mr      %r3, %r29
        bl      TUL_JObjAnimAll
        lwz     %r27, 8(%r30)
        lwz     %r3, 8(%r30)
        addi    %r3, %r3, -1
        stw     %r3, 8(%r30)
        cmpwi   %r27, 0
        bne     flight
        li      %r3, 146
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        li      %r0, 0
        stw     %r0, 8(%r30)
        mr      %r3, %r31
        bl      TUL_GObjFree
        b       done

flight: lfs     %f0, 0x44(%r30)
        lfs     %f1, 0x50(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
        get     %f28, 0x18, 0x38, 993
        checked 993
        lfs     %f1, 0x38(%r29)
        fcmpo   %cr0, %f28, %f1
        bge     2f
        checked 1102
        lfs     %f0, 0x38(%r29)
        lfs     %f1, 0x40(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x38(%r29)
        dirty
2:      get     %f28, 0x18, 0x40, 1019
        checked 1019
        lfs     %f1, 0x40(%r29)
        fcmpo   %cr0, %f28, %f1
        bge     3f
        checked 1126
        lfs     %f0, 0x40(%r29)
        lfs     %f1, 0x48(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x40(%r29)
        dirty
3:      checked 1114
        lfs     %f0, 0x3C(%r29)
        lfs     %f1, 0x44(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x3C(%r29)
        dirty

done:   lfd     %f24, 160(%r1)
        lfd     %f25, 168(%r1)
        lfd     %f26, 176(%r1)
        lfd     %f27, 184(%r1)
        lfd     %f28, 192(%r1)
        lfd     %f29, 200(%r1)
        lfd     %f30, 208(%r1)
        lfd     %f31, 216(%r1)
        lmw     %r26, 136(%r1)
        lwz     %r0, 236(%r1)
        addi    %r1, %r1, 232
        mtlr    %r0
        blr

        .balign 8
constants:
        .long   0x40400000      # 3.0
        .long   0x41F00000      # 30.0
        .long   0xBF3D70A4      # -0.74
        .long   0xBF3851EC      # -0.72
        .long   0x3ECCCCCD      # 0.4
        .long   0xBCDA740E      # -0.0266666673
        .long   0x420C0000      # 35.0
        .long   0x00000000      # 0.0
        .long   0x3F800000      # 1.0
        .long   0
        .long   0x43300000, 0x80000000
