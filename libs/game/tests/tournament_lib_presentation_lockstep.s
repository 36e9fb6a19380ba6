# The bracket presentation proc's states before a match (20 to 24: the
# timer reset, the drift, the zoom-in set-up running on into the zoom-in,
# the shake), written from their steps at the proc's guest address, with the
# record accessor and the pending-node search at theirs, for the lockstep
# test. The other states return at once; their call sites stand after the
# code, in the order the proc makes them, so that every call returns where
# the port's does. The constants the port builds in come from a pool.
        .text
        .globl  fn_8018B090
        .globl  gm_GetTournamentData
        .globl  fn_8018F74C
        .set    BASE, 0x8018B090
        .set    TIMER, 0x804D6630
        .set    MOVE, 0x803D9DAC

# fD = the s32 in rS as a single (through the conversion double).
        .macro  I2F fd, rs
        xoris   %r0, \rs, 0x8000
        stw     %r0, 156(%r1)
        lis     %r0, 0x4330
        stw     %r0, 152(%r1)
        lfd     \fd, 152(%r1)
        lis     %r12, pool@ha
        lfd     %f13, pool@l(%r12)
        fsubs   \fd, \fd, %f13
        .endm

        .macro  CONST fd, offset
        lis     %r12, pool@ha
        addi    %r12, %r12, pool@l
        lfs     \fd, \offset(%r12)
        .endm

# The plate joint of the slot at r28 gets Y = f31.
        .macro  SETY
        lwz     %r3, 0(%r28)
        lwz     %r27, 0x28(%r3)
        cmplwi  %r27, 0
        bne     1f
        lis     %r3, 0x804D4158@ha
        addi    %r3, %r3, 0x804D4158@l
        li      %r4, 947
        lis     %r5, 0x804D4160@ha
        addi    %r5, %r5, 0x804D4160@l
        bl      __assert
1:      stfs    %f31, 0x3C(%r27)
        cmplwi  %r27, 0
        beq     9f
        lwz     %r0, 0x14(%r27)
        andis.  %r3, %r0, 0x0200
        bne     9f
        andis.  %r3, %r0, 0x0080
        bne     2f
        andi.   %r3, %r0, 0x40
        bne     9f
2:      mr      %r3, %r27
        bl      TUL_JObjSetMtxDirtySub
9:
        .endm

# Branches to \up when slot r29 of node r30 moves up, else to \down.
        .macro  DIRECTION up, down
        lbz     %r0, 2(%r30)
        cmpwi   %r0, 0
        bne     \up
        lbz     %r0, 4(%r30)
        cmpwi   %r0, 1
        beq     5f
        cmpwi   %r0, 2
        beq     6f
        cmpwi   %r0, 3
        beq     6f
        b       \down
5:      cmpwi   %r29, 1
        bge     \up
        b       \down
6:      cmpwi   %r29, 2
        bge     \up
        b       \down
        .endm

fn_8018B090:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -208(%r1)
        stmw    %r24, 176(%r1)
        stfd    %f31, 168(%r1)
        stfd    %f30, 160(%r1)
        bl      gm_GetTournamentData
        mr      %r31, %r3
        bl      fn_8018F74C
        mulli   %r0, %r3, 220
        lis     %r30, 0x80473AB8@ha
        addi    %r30, %r30, 0x80473AB8@l
        add     %r30, %r30, %r0
        lis     %r26, MOVE@ha
        addi    %r26, %r26, MOVE@l
        lis     %r24, TIMER@ha
        lwz     %r0, 0(%r31)
        cmpwi   %r0, 20
        beq     s20
        cmpwi   %r0, 21
        beq     s21
        cmpwi   %r0, 22
        beq     s22
        cmpwi   %r0, 23
        beq     s23
        cmpwi   %r0, 24
        beq     s24
        b       out

s20:    li      %r0, 0
        stw     %r0, TIMER@l(%r24)
        b       out

s21:    lwz     %r0, 0x18(%r30)
        cmpwi   %r0, 0
        beq     21f
        lwz     %r3, TIMER@l(%r24)
        I2F     %f30, %r3
        li      %r29, 0
        addi    %r28, %r30, 0x2C
20:     lbz     %r0, 4(%r28)
        cmpwi   %r0, 0
        beq     29f
        lwz     %r3, 0x1C(%r28)
        I2F     %f0, %r3
        CONST   %f2, 8
        DIRECTION 22f, 23f
22:     fmsubs  %f31, %f2, %f30, %f0
        SETY
        b       29f
23:     fnmadds %f31, %f2, %f30, %f0
        SETY
29:     addi    %r29, %r29, 1
        addi    %r28, %r28, 44
        cmpwi   %r29, 4
        blt     20b
21:     lwz     %r3, TIMER@l(%r24)
        addi    %r3, %r3, 1
        stw     %r3, TIMER@l(%r24)
        b       out

# One axis of the zoom-in's step: 1 + |0.033333 (target - pos)|.
        .macro  STEP a
        lfs     %f1, 12 + 4 * \a(%r26)
        lfs     %f0, 4 * \a(%r26)
        fsubs   %f1, %f1, %f0
        CONST   %f2, 16
        fmuls   %f1, %f2, %f1
        CONST   %f0, 24
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      CONST   %f2, 20
        fadds   %f1, %f2, %f1
        stfs    %f1, 24 + 4 * \a(%r26)
        .endm

s22:    lwz     %r0, 0x18(%r30)
        cmpwi   %r0, 0
        beq     22f
        CONST   %f0, 28
        stfs    %f0, 0(%r26)
        CONST   %f0, 32
        stfs    %f0, 4(%r26)
        CONST   %f0, 24
        stfs    %f0, 8(%r26)
        lwz     %r4, 0x14(%r30)
        srawi   %r4, %r4, 1
        addze   %r4, %r4
        lwz     %r3, 0x0C(%r30)
        add     %r3, %r3, %r4
        I2F     %f0, %r3
        stfs    %f0, 12(%r26)
        lwz     %r4, 0x18(%r30)
        srawi   %r4, %r4, 1
        addze   %r4, %r4
        lwz     %r3, 0x10(%r30)
        add     %r3, %r3, %r4
        I2F     %f0, %r3
        fneg    %f0, %f0
        stfs    %f0, 16(%r26)
        CONST   %f0, 36
        stfs    %f0, 20(%r26)
        STEP    0
        STEP    1
        STEP    2
22:     li      %r0, 0
        stw     %r0, TIMER@l(%r24)

s23:    lwz     %r0, 0x18(%r30)
        cmpwi   %r0, 0
        beq     out
        lwz     %r25, TIMER@l(%r24)
        addi    %r0, %r25, 1
        stw     %r0, TIMER@l(%r24)
        .irp    a, 0, 1, 2
        .rept   2
        addi    %r3, %r26, 4 * \a
        addi    %r4, %r26, 12 + 4 * \a
        lfs     %f1, 24 + 4 * \a(%r26)
        bl      mn_8022F410
        .endr
        .endr
        lfs     %f1, 0(%r26)
        lfs     %f2, 4(%r26)
        lfs     %f3, 8(%r26)
        bl      fn_80190520
        li      %r29, 0
        addi    %r28, %r30, 0x2C
        lbz     %r0, 4(%r30)
        cmpwi   %r0, 1
        bne     30f
31:     lbz     %r0, 4(%r28)
        cmpwi   %r0, 0
        beq     32f
        lwz     %r0, 0x1C(%r28)
        stw     %r0, 0x14(%r28)
32:     addi    %r29, %r29, 1
        addi    %r28, %r28, 44
        cmpwi   %r29, 4
        blt     31b
        b       out
30:     lbz     %r0, 4(%r28)
        cmpwi   %r0, 0
        beq     33f
        addi    %r3, %r28, 0x1C
        addi    %r4, %r28, 0x14
        li      %r0, 6
        divw    %r5, %r25, %r0
        bl      mn_8022F470
        lwz     %r3, 0x1C(%r28)
        I2F     %f31, %r3
        fneg    %f31, %f31
        SETY
33:     addi    %r29, %r29, 1
        addi    %r28, %r28, 44
        cmpwi   %r29, 4
        blt     30b
        b       out

s24:    lwz     %r0, 0x18(%r30)
        cmpwi   %r0, 0
        beq     out
        lis     %r3, 0x803B7C80@ha
        addi    %r3, %r3, 0x803B7C80@l
        addi    %r4, %r1, 84
        li      %r5, 10
        mtctr   %r5
40:     lwz     %r0, 0(%r3)
        stw     %r0, 0(%r4)
        addi    %r3, %r3, 4
        addi    %r4, %r4, 4
        bdnz    40b
        lwz     %r25, TIMER@l(%r24)
        addi    %r25, %r25, 1
        stw     %r25, TIMER@l(%r24)
        li      %r29, 0
        addi    %r28, %r30, 0x2C
41:     lbz     %r0, 4(%r28)
        cmpwi   %r0, 0
        beq     49f
        li      %r0, 10
        divw    %r4, %r25, %r0
        mullw   %r4, %r4, %r0
        subf    %r4, %r4, %r25
        slwi    %r4, %r4, 2
        addi    %r4, %r4, 84
        lwzx    %r3, %r1, %r4
        I2F     %f30, %r3
        lwz     %r3, 0x14(%r28)
        I2F     %f0, %r3
        CONST   %f2, 12
        DIRECTION 42f, 43f
42:     fmsubs  %f31, %f2, %f30, %f0
        SETY
        b       49f
43:     fnmadds %f31, %f2, %f30, %f0
        SETY
49:     addi    %r29, %r29, 1
        addi    %r28, %r28, 44
        cmpwi   %r29, 4
        blt     41b

out:    lfd     %f31, 168(%r1)
        lfd     %f30, 160(%r1)
        lmw     %r24, 176(%r1)
        lwz     %r0, 212(%r1)
        addi    %r1, %r1, 208
        mtlr    %r0
        blr

# The call sites of the states after the match, in the proc's order.
        bl      fn_8018F74C
        .rept   3
        bl      mn_8022F410
        .endr
        .rept   4
        bl      mn_8022F470
        .endr
        .rept   2
        bl      fn_80190520
        .endr
        .rept   2
        bl      fn_801904D0
        .endr
        .rept   4
        bl      __assert
        bl      TUL_JObjSetMtxDirtySub
        .endr

        .org    0x8018F634 - BASE
gm_GetTournamentData:
        lis     %r3, 0x804771C4@ha
        addi    %r3, %r3, 0x804771C4@l
        blr

        .org    0x8018F74C - BASE
fn_8018F74C:
        lis     %r4, 0x80473AB9@ha
        addi    %r4, %r4, 0x80473AB9@l
        li      %r3, 0
1:      lbz     %r0, 0(%r4)
        cmpwi   %r0, 0
        bnelr
        addi    %r3, %r3, 1
        addi    %r4, %r4, 220
        cmpwi   %r3, 63
        ble     1b
        blr

        .org    0x8018F800 - BASE
pool:
        .long   0x43300000, 0x80000000  # 0: the conversion double
        .long   0x3E99999A              # 8: 0.3
        .long   0x3DCCCCCD              # 12: 0.1
        .long   0x3D08882F              # 16: 0.033333
        .long   0x3F800000              # 20: 1.0
        .long   0x00000000              # 24: 0.0
        .long   0x43A00000              # 28: 320.0
        .long   0xC3700000              # 32: -240.0
        .long   0xC3160000              # 36: -150.0
