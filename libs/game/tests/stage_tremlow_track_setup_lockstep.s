# The race-track stage's track set-up written from its steps at its guest
# address: the model hidden and scaled, the spans of the twelve segments
# measured from their marker joints, the starting segment fields by their
# widths, the track's position, and the current and next segment models
# shown and placed end to end. Its callees are stand-ins.
        .set    PARAM, -0x4CD8          # yakumono_param from r13

        # The engine's mark-dirty step after a transform store to joint reg.
        .macro  DIRTY reg
        lwz     %r0, 0x14(\reg)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     .Ld\@
        cmplwi  \reg, 0
        bne     .Lk\@
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x46A8
        li      %r4, 564
        addi    %r5, %r3, 8
        bl      __assert
.Lk\@:
        lwz     %r0, 0x14(\reg)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     .Lc\@
        rlwinm. %r0, %r0, 0, 25, 25
        bne     .Ld\@
.Lc\@:
        mr      %r3, \reg
        bl      TUL_JObjSetMtxDirtySub
.Ld\@:
        .endm

        # Three words from the frame at off to joint reg at field, after the
        # accessor's null test.
        .macro  JOINT_SET reg, off, field, line
        cmplwi  \reg, 0
        bne     .Lj\@
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x46A8
        li      %r4, \line
        addi    %r5, %r3, 8
        bl      __assert
.Lj\@:
        lwz     %r3, \off(%r1)
        lwz     %r0, \off+4(%r1)
        stw     %r3, \field(\reg)
        stw     %r0, \field+4(\reg)
        lwz     %r0, \off+8(%r1)
        stw     %r0, \field+8(\reg)
        DIRTY   \reg
        .endm

        .text
        .globl  grTremlow_801EB004
grTremlow_801EB004:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -112(%r1)
        stmw    %r24, 80(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x28(%r31)
        lwz     %r29, 0x2C(%r31)
        lis     %r28, 0x803E
        addi    %r28, %r28, 0x2938
        mr      %r3, %r30
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        lfs     %f0, -18160(%r2)
        stfs    %f0, 64(%r1)
        stfs    %f0, 60(%r1)
        stfs    %f0, 56(%r1)
        JOINT_SET %r30, 56, 0x2C, 760
        bl      Ground_801C0498
        stfs    %f1, 64(%r1)
        stfs    %f1, 60(%r1)
        stfs    %f1, 56(%r1)
        addi    %r27, %r28, 0x5A0
        li      %r26, 0
segment:
        mr      %r3, %r31
        lha     %r4, 0(%r27)
        bl      Ground_801C3FA4
        mr.     %r25, %r3
        beq     missing
        mr      %r3, %r31
        lha     %r4, 2(%r27)
        bl      Ground_801C3FA4
        mr.     %r24, %r3
        beq     missing
        mr      %r3, %r31
        lha     %r4, 4(%r27)
        bl      Ground_801C3FA4
        mr.     %r30, %r3
        beq     missing
        JOINT_SET %r25, 56, 0x2C, 760
        mr      %r3, %r24
        li      %r4, 0
        addi    %r5, %r1, 32
        bl      lb_8000B1CC
        mr      %r3, %r30
        li      %r4, 0
        addi    %r5, %r1, 20
        bl      lb_8000B1CC
        addi    %r3, %r1, 20
        addi    %r4, %r1, 32
        addi    %r5, %r1, 44
        bl      lbVector_Diff
        lfs     %f0, 44(%r1)
        stfs    %f0, 8(%r27)
        lfs     %f0, 48(%r1)
        stfs    %f0, 12(%r27)
        lfs     %f0, 52(%r1)
        stfs    %f0, 16(%r27)
        b       next_segment
missing:
        addi    %r3, %r28, 0x440
        cmplwi  %r25, 0
        bne     no_start
        li      %r4, 2328
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x46B0
        bl      __assert
        b       next_segment
no_start:
        cmplwi  %r24, 0
        bne     no_end
        li      %r4, 2329
        addi    %r5, %r28, 0x690
        bl      __assert
        b       next_segment
no_end:
        li      %r4, 2330
        addi    %r5, %r28, 0x69C
        bl      __assert
next_segment:
        addi    %r26, %r26, 1
        addi    %r27, %r27, 20
        cmpwi   %r26, 12
        blt     segment

        lhz     %r0, 0xC4(%r29)
        ori     %r0, %r0, 0x1FC0
        sth     %r0, 0xC4(%r29)
        lwz     %r0, 0xC4(%r29)
        li      %r3, 4
        rlwimi  %r0, %r3, 15, 10, 16
        stw     %r0, 0xC4(%r29)
        lbz     %r0, 0xC6(%r29)
        rlwinm  %r0, %r0, 0, 24, 24
        stb     %r0, 0xC6(%r29)
        bl      Ground_801C0498
        lfs     %f0, -17980(%r2)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xC8(%r29)
        bl      Ground_801C0498
        lfs     %f0, -18136(%r2)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xCC(%r29)
        bl      Ground_801C0498
        lfs     %f0, -18156(%r2)
        stfs    %f0, 0xD0(%r29)
        stfs    %f0, 0xD4(%r29)
        stfs    %f0, 0xD8(%r29)
        stfs    %f0, 0xDC(%r29)
        li      %r0, 0
        sth     %r0, 0xF0(%r29)
        stfs    %f0, 0xF8(%r29)
        lbz     %r0, 0xC7(%r29)
        rlwinm  %r0, %r0, 0, 28, 31
        stb     %r0, 0xC7(%r29)
        lbz     %r0, 0xC4(%r29)
        rlwinm  %r0, %r0, 0, 26, 24
        stb     %r0, 0xC4(%r29)
        lbz     %r0, 0xC4(%r29)
        rlwinm  %r0, %r0, 0, 27, 25
        stb     %r0, 0xC4(%r29)

        lwz     %r0, 0xC4(%r29)
        rlwinm  %r0, %r0, 17, 25, 31
        mulli   %r0, %r0, 20
        add     %r3, %r28, %r0
        lha     %r4, 0x5A0(%r3)
        mr      %r3, %r31
        bl      Ground_801C3FA4
        mr      %r30, %r3
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        lfs     %f0, -18156(%r2)
        stfs    %f0, 68(%r1)
        bl      Ground_801C0498
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0(%r3)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 72(%r1)
        lfs     %f0, -18156(%r2)
        stfs    %f0, 76(%r1)
        JOINT_SET %r30, 68, 0x38, 916

        lbz     %r0, 0xC6(%r29)
        rlwinm  %r0, %r0, 0, 25, 31
        mulli   %r0, %r0, 20
        add     %r3, %r28, %r0
        lha     %r4, 0x5A0(%r3)
        mr      %r3, %r31
        bl      Ground_801C3FA4
        mr      %r30, %r3
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        lwz     %r0, 0xC4(%r29)
        rlwinm  %r0, %r0, 17, 25, 31
        mulli   %r0, %r0, 20
        add     %r4, %r28, %r0
        lfs     %f0, 68(%r1)
        lfs     %f1, 0x5A8(%r4)
        fadds   %f0, %f0, %f1
        stfs    %f0, 68(%r1)
        lfs     %f0, 72(%r1)
        lfs     %f1, 0x5AC(%r4)
        fadds   %f0, %f0, %f1
        stfs    %f0, 72(%r1)
        lfs     %f0, 76(%r1)
        lfs     %f1, 0x5B0(%r4)
        fadds   %f0, %f0, %f1
        stfs    %f0, 76(%r1)
        JOINT_SET %r30, 68, 0x38, 916
        lmw     %r24, 80(%r1)
        lwz     %r0, 116(%r1)
        addi    %r1, %r1, 112
        mtlr    %r0
        blr
