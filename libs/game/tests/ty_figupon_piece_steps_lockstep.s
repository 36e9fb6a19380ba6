# The trophy pedestal's flying piece proc, written from its steps at its
# guest address: the first run (user data, random start frame, the start
# point and the flight towards the target joint, the inline translate
# setters with their asserts and dirty steps) and the later runs (the
# rewind every 30 frames, the falling arc, the end). The constants it builds
# in are read from a table the test fills at 0x80B50000; its callees are
# stand-ins of the test.
        .text
        .globl  _tyFigupon_80314C5C

        .macro  joint_assert line
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5A90
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5A98
        bl      __assert
        .endm

        # \f = the single at \off of the joint in r26.
        .macro  get f, off, line
        cmpwi   %r26, 0
        bne     1f
        joint_assert \line
1:      lfs     \f, \off(%r26)
        .endm

        # The dirty step of the piece's joint r29.
        .macro  dirty
        cmpwi   %r29, 0
        beq     2f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     2f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 8, 8
        li      %r3, 0
        bne     3f
        lwz     %r0, 0x14(%r29)
        rlwinm  %r3, %r0, 0, 25, 25
3:      cmpwi   %r3, 0
        bne     2f
        mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
2:
        .endm

        .macro  set f, off, line
        cmpwi   %r29, 0
        bne     1f
        joint_assert \line
1:      stfs    \f, \off(%r29)
        dirty
        .endm

        .macro  add f, off, line
        cmpwi   %r29, 0
        bne     1f
        joint_assert \line
1:      lfs     %f0, \off(%r29)
        fadds   %f0, %f0, \f
        stfs    %f0, \off(%r29)
        dirty
        .endm

        .macro  to_single f, r
        xoris   %r0, \r, 0x8000
        stw     %r0, 0x14(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x10(%r1)
        lfd     \f, 0x10(%r1)
        lfd     %f13, 0x30(%r27)
        fsubs   \f, \f, %f13
        .endm

        # |\f|: negated when below zero.
        .macro  magnitude f
        lfs     %f0, 0(%r27)
        fcmpo   %cr0, \f, %f0
        bge     1f
        fneg    \f, \f
1:
        .endm

_tyFigupon_80314C5C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -232(%r1)
        stfd    %f31, 0xE0(%r1)
        stfd    %f30, 0xD8(%r1)
        stfd    %f29, 0xD0(%r1)
        stfd    %f28, 0xC8(%r1)
        stfd    %f27, 0xC0(%r1)
        stfd    %f26, 0xB8(%r1)
        stfd    %f25, 0xB0(%r1)
        stfd    %f24, 0xA8(%r1)
        stmw    %r26, 0x90(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r31)
        lwz     %r29, 0x28(%r31)
        lis     %r28, 0x804D
        lwz     %r28, 0x6EF4(%r28)
        lis     %r27, 0x80B5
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
        mr      %r26, %r3
        to_single %f1, %r26
        mr      %r3, %r29
        bl      TUL_JObjReqAnimAll
        lwz     %r3, 0x10(%r29)
        lwz     %r3, 0x7C(%r3)
        lfs     %f1, 4(%r27)
        bl      TUL_AObjSetRate
        lwz     %r26, 0x14(%r28)
        get     %f31, 0x38, 993
        lwz     %r26, 0x14(%r28)
        get     %f30, 0x3C, 1006
        lwz     %r26, 0x14(%r28)
        get     %f29, 0x40, 1019
        lwz     %r26, 0x18(%r28)
        get     %f28, 0x38, 993
        lwz     %r26, 0x18(%r28)
        get     %f27, 0x3C, 1006
        lwz     %r26, 0x18(%r28)
        get     %f26, 0x40, 1019
        bl      TUL_Randf
        lfs     %f0, 8(%r27)
        fmadds  %f25, %f0, %f1, %f31
        bl      TUL_Randf
        lfs     %f0, 8(%r27)
        fmadds  %f24, %f0, %f1, %f30
        fsubs   %f1, %f28, %f25
        magnitude %f1
        lfs     %f0, 0xC(%r27)
        fdivs   %f1, %f1, %f0
        lfs     %f0, 0x10(%r27)
        fmuls   %f1, %f0, %f1
        stfs    %f1, 0x40(%r30)
        fsubs   %f1, %f26, %f29
        magnitude %f1
        lfs     %f0, 0xC(%r27)
        fdivs   %f1, %f1, %f0
        lfs     %f0, 0x14(%r27)
        fmuls   %f1, %f0, %f1
        stfs    %f1, 0x48(%r30)
        lfs     %f0, 0x18(%r27)
        stfs    %f0, 0x44(%r30)
        lfs     %f0, 0x1C(%r27)
        stfs    %f0, 0x50(%r30)
        fsubs   %f1, %f27, %f24
        magnitude %f1
        fctiwz  %f0, %f1
        stfd    %f0, 0x18(%r1)
        lwz     %r3, 0x1C(%r1)
        to_single %f1, %r3
        lfs     %f0, 0x20(%r27)
        fadds   %f1, %f0, %f1
        fctiwz  %f0, %f1
        stfd    %f0, 0x18(%r1)
        lwz     %r0, 0x1C(%r1)
        stw     %r0, 8(%r30)
        lwz     %r0, 8(%r30)
        sth     %r0, 0x56(%r28)
        set     %f25, 0x38, 932
        set     %f24, 0x3C, 947
        set     %f29, 0x40, 962
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        li      %r3, 147
        li      %r4, 127
        li      %r5, 64
        li      %r6, 26
        bl      lbAudioAx_80023870
        b       done

later:  lwz     %r3, 8(%r30)
        li      %r0, 30
        divw    %r4, %r3, %r0
        mullw   %r4, %r4, %r0
        subf.   %r4, %r4, %r3
        bne     1f
        mr      %r3, %r29
        lfs     %f1, 0(%r27)
        bl      TUL_JObjReqAnimAll
1:      mr      %r3, %r29
        bl      TUL_JObjAnimAll
        lwz     %r26, 8(%r30)
        lwz     %r3, 8(%r30)
        addi    %r0, %r3, -1
        stw     %r0, 8(%r30)
        cmpwi   %r26, 0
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
flight: lfs     %f1, 0x44(%r30)
        lfs     %f0, 0x50(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x44(%r30)
        lwz     %r26, 0x18(%r28)
        get     %f31, 0x38, 993
        mr      %r26, %r29
        get     %f30, 0x38, 993
        fcmpo   %cr0, %f31, %f30
        bge     4f
        lfs     %f1, 0x40(%r30)
        add     %f1, 0x38, 1102
4:      lwz     %r26, 0x18(%r28)
        get     %f31, 0x40, 1019
        mr      %r26, %r29
        get     %f30, 0x40, 1019
        fcmpo   %cr0, %f31, %f30
        bge     5f
        lfs     %f1, 0x48(%r30)
        add     %f1, 0x40, 1126
5:      lfs     %f1, 0x44(%r30)
        add     %f1, 0x3C, 1114

done:   lmw     %r26, 0x90(%r1)
        lfd     %f31, 0xE0(%r1)
        lfd     %f30, 0xD8(%r1)
        lfd     %f29, 0xD0(%r1)
        lfd     %f28, 0xC8(%r1)
        lfd     %f27, 0xC0(%r1)
        lfd     %f26, 0xB8(%r1)
        lfd     %f25, 0xB0(%r1)
        lfd     %f24, 0xA8(%r1)
        lwz     %r0, 0xEC(%r1)
        addi    %r1, %r1, 232
        mtlr    %r0
        blr
