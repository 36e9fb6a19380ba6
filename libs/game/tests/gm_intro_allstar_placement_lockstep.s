# The all-star intro fighter's placement proc at its guest address, written
# from its steps: the anchor joint's translation read into the frame's
# vector, the fixed and per-kind offsets added one single step at a time,
# the joint writes with their joint and vector asserts and dirty marks, and
# the partner placed beside the fighter with the fighter's scale.
        .globl  fn_80186F6C
        .text
        .set    BASE, 0x80186F6C
        .include "sub24d_guest.inc"

        # __assert(file, \line, message) unless \reg is non-zero: %r27 holds
        # the file name, %r26 the joint message, %r25 the vector message and
        # %r30 the vector's address
        .macro  check reg, line, msg
        cmplwi  \reg, 0
        bne     100f
        mr      %r3, %r27
        li      %r4, \line
        mr      %r5, \msg
        bl      __assert
100:
        .endm
        .macro  check_joint reg, line
        check   \reg, \line, %r26
        .endm
        .macro  check_vector line
        check   %r30, \line, %r25
        .endm

        # 12 bytes from \off(\src) to \doff(\dst)
        .macro  copy12 src, off, dst, doff
        lwz     %r3, \off(\src)
        lwz     %r0, \off+4(\src)
        stw     %r3, \doff(\dst)
        stw     %r0, \doff+4(\dst)
        lwz     %r0, \off+8(\src)
        stw     %r0, \doff+8(\dst)
        .endm

        # the dirty propagation of joint \reg
        .macro  dirty reg
        lwz     %r0, 0x14(\reg)
        andis.  %r3, %r0, 0x0200
        bne     101f
        andis.  %r3, %r0, 0x0080
        bne     102f
        andi.   %r3, %r0, 0x40
        bne     101f
102:
        mr      %r3, \reg
        bl      TUL_JObjSetMtxDirtySub
101:
        .endm

        # the single \bits in %f0, through the scratch word at 8(%r1)
        .macro  literal bits
        lis     %r0, \bits
        stw     %r0, 8(%r1)
        lfs     %f0, 8(%r1)
        .endm

        # one component of the vector stepped: \op %f0 := v \op (literal or table)
        .macro  step_literal off, op, bits
        literal \bits
        lfs     %f1, \off(%r1)
        \op     %f0, %f1, %f0
        stfs    %f0, \off(%r1)
        .endm
        .macro  step_table off, toff
        lfs     %f1, \off(%r1)
        lfs     %f0, \toff(%r28)
        fadds   %f0, %f1, %f0
        stfs    %f0, \off(%r1)
        .endm

        .macro  scale_axis off, line
        check_joint %r31, \line
        lfs     %f0, \off-0x20(%r28)
        stfs    %f0, \off(%r31)
        dirty   %r31
        .endm

start:
fn_80186F6C:
        enter   56
        stmw    %r25, 0x1C(%r1)
        lis     %r27, 0x804D
        addi    %r27, %r27, 0x40C0
        addi    %r26, %r27, 8
        lis     %r25, 0x803E
        addi    %r25, %r25, -0x6B68
        lwz     %r31, 0x28(%r3)         # R
        lis     %r29, 0x8047
        lwz     %r29, 0x36B8(%r29)      # A
        addi    %r30, %r1, 0x10
        check_joint %r29, 979
        check_vector 980
        mr      %r4, %r30
        copy12  %r29, 0x38, %r4, 0
        step_literal 0x10, fsubs, 0x40E0        # - 7.0
        lis     %r3, 0x804D
        lwz     %r0, 0x6618(%r3)
        mulli   %r0, %r0, 24
        lis     %r28, 0x803E
        addi    %r28, %r28, -0x6B68
        add     %r28, %r28, %r0         # T
        step_table 0x10, 0
        step_table 0x14, 4
        step_table 0x18, 8
        check_joint %r31, 916
        check_vector 917
        mr      %r4, %r30
        copy12  %r4, 0, %r31, 0x38
        dirty   %r31
        scale_axis 0x2C, 776
        scale_axis 0x30, 791
        scale_axis 0x34, 806
        li      %r3, 0
        li      %r4, 1
        bl      Player_GetEntityAtIndex
        cmplwi  %r3, 0
        beq     9f
        lwz     %r29, 0x28(%r3)         # Q
        check_joint %r31, 979
        check_vector 980
        mr      %r4, %r30
        copy12  %r31, 0x38, %r4, 0
        step_literal 0x10, fadds, 0x4040        # + 3.0
        step_literal 0x18, fsubs, 0x40A0        # - 5.0
        step_literal 0x14, fadds, 0x4080        # + 4.0
        check_joint %r29, 916
        check_vector 917
        mr      %r4, %r30
        copy12  %r4, 0, %r29, 0x38
        dirty   %r29
        check_joint %r31, 823
        check_vector 824
        mr      %r4, %r30
        copy12  %r31, 0x2C, %r4, 0
        check_joint %r29, 760
        check_vector 761
        mr      %r4, %r30
        copy12  %r4, 0, %r29, 0x2C
        dirty   %r29
9:
        lmw     %r25, 0x1C(%r1)
        leave   56
        pad_to  0x801873F0
