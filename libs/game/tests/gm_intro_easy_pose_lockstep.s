# The easy intro's pose procs and their six binders, written from their
# steps: the fighter's root joint placed from the anchor, offset and scaled
# from the pose parameter block (team A from the variant's parameter set,
# team B with the kind's extra record in variant 2), team A's extra joints
# from frames 81 and 91, every inline setter with its assert and dirty
# marking, then the partner copy over all six slots. Callees are stand-ins of
# the test.
        .text
        .globl  fn_8018325C
        .globl  fn_801849E0
        .globl  fn_80184A04
        .globl  fn_80184A28
        .globl  fn_80184138
        .globl  fn_80184A4C
        .globl  fn_80184A70
        .globl  fn_80184A94
        .set    BASE, 0x8018325C
        .set    SDA, 0x804DB6A0
        .set    WORK, 0x80473600
        .set    ANCHOR_A, 0x804735AC - WORK
        .set    ANCHOR_B, 0x804735B0 - WORK
        .set    EXTRA_1, 0x804735B4 - WORK
        .set    EXTRA_2, 0x804735B8 - WORK
        .set    FRAME, 0x804735E0 - WORK
        .set    COUNT_A, 0x80473697 - WORK
        .set    KINDS_A, 0x80473699 - WORK
        .set    VARIANT, 0x8047368C - WORK
        .set    COUNT_B, 0x80473698 - WORK
        .set    KINDS_B, 0x8047369C - WORK
        .set    PARAMS, 0x804D6604 - SDA
        .set    FILE, 0x804D4090 - SDA
        .set    NULL_JOINT, 0x804D4098 - SDA

        # __assert(file, line, null-joint text) when the joint is 0.
        .macro  ASSERT_JOINT reg, line
        cmplwi  \reg, 0
        bne     1f
        addi    %r3, %r13, FILE
        li      %r4, \line
        addi    %r5, %r13, NULL_JOINT
        bl      __assert
1:
        .endm

        # The dirty marking after a transform change.
        .macro  MARK_DIRTY reg
        cmplwi  \reg, 0
        beq     1f
        lwz     %r0, 0x14(\reg)
        andis.  %r0, %r0, 0x0200
        bne     1f
        lwz     %r0, 0x14(\reg)
        andis.  %r0, %r0, 0x0080
        bne     2f
        lwz     %r0, 0x14(\reg)
        andi.   %r0, %r0, 0x40
        bne     1f
2:
        mr      %r3, \reg
        bl      TUL_JObjSetMtxDirtySub
1:
        .endm

        # Twelve bytes from \from to \to.
        .macro  COPY12 to, to_off, from, from_off
        lwz     %r0, \from_off(\from)
        stw     %r0, \to_off(\to)
        lwz     %r0, \from_off+4(\from)
        stw     %r0, \to_off+4(\to)
        lwz     %r0, \from_off+8(\from)
        stw     %r0, \to_off+8(\to)
        .endm

        # The component at \off of joint \reg (r29 by default) plus f1, the
        # old value first.
        .macro  ADD_COMPONENT off, line, reg=%r29
        ASSERT_JOINT \reg, \line
        lfs     %f0, \off(\reg)
        fadds   %f0, %f0, %f1
        stfs    %f0, \off(\reg)
        MARK_DIRTY \reg
        .endm

        # The component at \off of joint \reg = the literal at \lit.
        .macro  SET_COMPONENT reg, off, line, lit
        ASSERT_JOINT \reg, \line
        lis     %r3, a_literals@ha
        addi    %r3, %r3, a_literals@l
        lfs     %f0, \lit(%r3)
        stfs    %f0, \off(\reg)
        MARK_DIRTY \reg
        .endm

        # The partner copy over the six slots: the fighter's joint r29, its
        # GObj r31, locals at r1+\translation and r1+\scale.
        .macro  PARTNERS translation, scale
        li      %r28, 0
p_loop\@:
        mr      %r3, %r28
        bl      Player_GetEntity
        cmplw   %r3, %r31
        bne     p_next\@
        mr      %r3, %r28
        li      %r4, 1
        bl      Player_GetEntityAtIndex
        cmplwi  %r3, 0
        beq     p_next\@
        lwz     %r27, 0x28(%r3)
        ASSERT_JOINT %r29, 979
        COPY12  %r1, \translation, %r29, 0x38
        ASSERT_JOINT %r27, 916
        COPY12  %r27, 0x38, %r1, \translation
        MARK_DIRTY %r27
        ASSERT_JOINT %r29, 823
        COPY12  %r1, \scale, %r29, 0x2C
        ASSERT_JOINT %r27, 760
        COPY12  %r27, 0x2C, %r1, \scale
        MARK_DIRTY %r27
p_next\@:
        addi    %r28, %r28, 1
        cmpwi   %r28, 6
        blt     p_loop\@
        .endm

        # The scale component at \off of joint r29 = f1 x f2 (single).
        .macro  SCALE_PRODUCT off, line
        ASSERT_JOINT %r29, \line
        fmuls   %f0, %f1, %f2
        stfs    %f0, \off(%r29)
        MARK_DIRTY %r29
        .endm

fn_8018325C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stmw    %r24, 0x40(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lwz     %r29, 0x28(%r31)
        lis     %r28, WORK@ha
        addi    %r28, %r28, WORK@l
        lwz     %r27, ANCHOR_A(%r28)
        ASSERT_JOINT %r27, 979
        COPY12  %r1, 0x2C, %r27, 0x38
        ASSERT_JOINT %r29, 916
        COPY12  %r29, 0x38, %r1, 0x2C
        MARK_DIRTY %r29
        cmpwi   %r30, 1
        bne     a_third
        lis     %r3, a_literals@ha
        addi    %r3, %r3, a_literals@l
        lfs     %f1, 0(%r3)
        ADD_COMPONENT 0x40, 1126
        lhz     %r0, FRAME(%r28)
        cmplwi  %r0, 80
        ble     a_offsets
        lwz     %r26, EXTRA_1(%r28)
        SET_COMPONENT %r26, 0x38, 932, 8
        lwz     %r26, EXTRA_1(%r28)
        SET_COMPONENT %r26, 0x3C, 947, 12
        lwz     %r26, EXTRA_1(%r28)
        SET_COMPONENT %r26, 0x40, 962, 16
        lwz     %r26, EXTRA_1(%r28)
        SET_COMPONENT %r26, 0x2C, 776, 20
        lwz     %r26, EXTRA_1(%r28)
        SET_COMPONENT %r26, 0x30, 791, 20
        b       a_offsets
a_third:
        cmpwi   %r30, 2
        bne     a_offsets
        lis     %r3, a_literals@ha
        addi    %r3, %r3, a_literals@l
        lfs     %f1, 4(%r3)
        ADD_COMPONENT 0x40, 1126
        lhz     %r0, FRAME(%r28)
        cmplwi  %r0, 90
        ble     a_offsets
        lwz     %r26, EXTRA_2(%r28)
        SET_COMPONENT %r26, 0x38, 932, 24
        lwz     %r26, EXTRA_2(%r28)
        SET_COMPONENT %r26, 0x3C, 947, 28
        lwz     %r26, EXTRA_2(%r28)
        SET_COMPONENT %r26, 0x40, 962, 16
        lwz     %r26, EXTRA_2(%r28)
        SET_COMPONENT %r26, 0x2C, 776, 32
        lwz     %r26, EXTRA_2(%r28)
        SET_COMPONENT %r26, 0x30, 791, 32
a_offsets:
        # The variant's parameter set, the kind's record, the slot tables.
        lwz     %r26, PARAMS(%r13)
        lwz     %r0, VARIANT(%r28)
        cmplwi  %r0, 2
        bne     a_first_set
        addi    %r26, %r26, 0x63C
a_first_set:
        add     %r3, %r28, %r30
        lbz     %r27, KINDS_A(%r3)
        lbz     %r4, COUNT_A(%r28)
        addi    %r4, %r4, -1
        mulli   %r4, %r4, 12
        slwi    %r3, %r30, 2
        add     %r4, %r4, %r3
        add     %r25, %r26, %r4
        mulli   %r4, %r27, 28
        add     %r24, %r26, %r4
        addi    %r24, %r24, 0x6C
        lfs     %f1, 0(%r24)
        lfs     %f2, 0(%r25)
        fsubs   %f1, %f1, %f2
        ADD_COMPONENT 0x38, 1102
        lfs     %f1, 4(%r24)
        lfs     %f2, 0x24(%r25)
        fadds   %f1, %f1, %f2
        ADD_COMPONENT 0x3C, 1114
        lfs     %f1, 8(%r24)
        lfs     %f2, 0x48(%r25)
        SCALE_PRODUCT 0x2C, 776
        lfs     %f1, 12(%r24)
        lfs     %f2, 0x48(%r25)
        SCALE_PRODUCT 0x30, 791
        lfs     %f1, 16(%r24)
        lfs     %f2, 0x48(%r25)
        SCALE_PRODUCT 0x34, 806
        PARTNERS 0x2C, 0x1C
        lmw     %r24, 0x40(%r1)
        lwz     %r0, 100(%r1)
        mtlr    %r0
        addi    %r1, %r1, 96
        blr
a_literals:
        .float  -10.0, -30.0, -1.0, 0.0, 5.0, 2.8, -0.5, 3.0, 2.2

        .org    0x80184138 - BASE
fn_80184138:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -128(%r1)
        stfd    %f31, 0x78(%r1)
        stfd    %f30, 0x70(%r1)
        stfd    %f29, 0x68(%r1)
        stmw    %r24, 0x48(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lwz     %r29, 0x28(%r31)
        lis     %r28, WORK@ha
        addi    %r28, %r28, WORK@l
        lwz     %r27, ANCHOR_B(%r28)
        ASSERT_JOINT %r27, 979
        COPY12  %r1, 0x38, %r27, 0x38
        ASSERT_JOINT %r29, 916
        COPY12  %r29, 0x38, %r1, 0x38
        MARK_DIRTY %r29
        # The kind's extra record in variant 2, else scale 1 and no offsets.
        add     %r3, %r28, %r30
        lbz     %r27, KINDS_B(%r3)
        lwz     %r26, PARAMS(%r13)
        lwz     %r0, VARIANT(%r28)
        cmplwi  %r0, 2
        bne     plain
        mulli   %r3, %r27, 20
        add     %r3, %r26, %r3
        addi    %r3, %r3, 0x37C
        lfs     %f31, 8(%r3)
        lfs     %f30, 0(%r3)
        lfs     %f29, 4(%r3)
        b       depth
plain:
        lis     %r3, literals@ha
        addi    %r3, %r3, literals@l
        lfs     %f31, 0(%r3)
        lfs     %f30, 4(%r3)
        lfs     %f29, 4(%r3)
depth:
        cmpwi   %r30, 0
        beq     offsets
        mulli   %r4, %r30, -20
        addi    %r4, %r4, 10
        xoris   %r4, %r4, 0x8000
        stw     %r4, 0x44(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x40(%r1)
        lfd     %f1, 0x40(%r1)
        lis     %r3, literals@ha
        addi    %r3, %r3, literals@l
        lfd     %f0, 8(%r3)
        fsubs   %f1, %f1, %f0
        ADD_COMPONENT 0x40, 1126
offsets:
        # R of the kind (first set), T1..T3 of team B's size and the index.
        lbz     %r4, COUNT_B(%r28)
        addi    %r4, %r4, -1
        mulli   %r4, %r4, 12
        slwi    %r3, %r30, 2
        add     %r4, %r4, %r3
        add     %r25, %r26, %r4
        mulli   %r4, %r27, 28
        add     %r24, %r26, %r4
        addi    %r24, %r24, 0x6C
        lfs     %f1, 0(%r24)
        fneg    %f1, %f1
        lfs     %f2, 0(%r25)
        fadds   %f1, %f1, %f2
        fadds   %f1, %f30, %f1
        ADD_COMPONENT 0x38, 1102
        lfs     %f1, 4(%r24)
        lfs     %f2, 0x24(%r25)
        fadds   %f1, %f1, %f2
        fadds   %f1, %f29, %f1
        ADD_COMPONENT 0x3C, 1114
        lwz     %r0, VARIANT(%r28)
        cmplwi  %r0, 2
        bne     plain_scale
        lfs     %f1, 8(%r24)
        fmr     %f2, %f31
        SCALE_PRODUCT 0x2C, 776
        lfs     %f1, 12(%r24)
        fmr     %f2, %f31
        SCALE_PRODUCT 0x30, 791
        lfs     %f1, 16(%r24)
        fmr     %f2, %f31
        SCALE_PRODUCT 0x34, 806
        b       partners
plain_scale:
        lfs     %f1, 8(%r24)
        lfs     %f2, 0x48(%r25)
        SCALE_PRODUCT 0x2C, 776
        lfs     %f1, 12(%r24)
        lfs     %f2, 0x48(%r25)
        SCALE_PRODUCT 0x30, 791
        lfs     %f1, 16(%r24)
        lfs     %f2, 0x48(%r25)
        SCALE_PRODUCT 0x34, 806
partners:
        PARTNERS 0x38, 0x1C
        lmw     %r24, 0x48(%r1)
        lfd     %f29, 0x68(%r1)
        lfd     %f30, 0x70(%r1)
        lfd     %f31, 0x78(%r1)
        lwz     %r0, 132(%r1)
        mtlr    %r0
        addi    %r1, %r1, 128
        blr
        .balign 4
literals:
        .float  1.0
        .float  0.0
        .long   0x43300000, 0x80000000

        # The binders: the index in r4, the GObj unchanged.
        .macro  BINDER index
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r4, \index
        bl      fn_80184138
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        .endm

        .macro  BINDER_A index
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r4, \index
        bl      fn_8018325C
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        .endm

        .org    0x801849E0 - BASE
fn_801849E0:
        BINDER_A 0
fn_80184A04:
        BINDER_A 1
fn_80184A28:
        BINDER_A 2
fn_80184A4C:
        BINDER  0
fn_80184A70:
        BINDER  1
fn_80184A94:
        BINDER  2
