# The quarnth stage's scheduled level update at its guest address, written
# from its steps: the waiting count with its quakes, the target draw and its
# clamps, the cruise speed through the unit's square root, the accelerating
# and braking steps, the schedule's advance with the wait draw, and the frame
# tail. Callees are host stand-ins; the plain constants lie at 0x80700000.
        .text
        .set    C, 0x80700000
        .set    ZERO, 0          # 0.0 (single)
        .set    FOUR, 4          # 4.0 (single)
        .set    BIG, 8           # 999.0 (single)
        .set    LOW, 12          # -55.0 (single)
        .set    HALF, 16         # 0.5 (double)
        .set    THREE, 24        # 3.0 (double)
        .set    CVT, 32          # 2^52 + 2^31 (double)

        .macro  consts
        lis     %r12, C@ha
        addi    %r12, %r12, C@l
        .endm
        .macro  params
        lwz     %r29, -0x4D10(%r13)
        .endm

        # \x = the unit's square root of \x; uses f0 .. f4
        .macro  root x
        lfs     %f0, ZERO(%r12)
        fcmpo   %cr0, \x, %f0
        ble     1f
        frsqrte %f1, \x
        lfd     %f2, HALF(%r12)
        lfd     %f3, THREE(%r12)
        .rept   3
        fmul    %f4, %f1, %f1
        fmul    %f0, %f2, %f1
        fnmsub  %f4, \x, %f4, %f3
        fmul    %f1, %f0, %f4
        .endr
        fmul    %f1, \x, %f1
        frsp    \x, %f1
1:
        .endm

        # r28 = the schedule entry of the index now stored
        .macro  entry
        params
        lha     %r0, 0xC4(%r30)
        slwi    %r0, %r0, 3
        add     %r28, %r29, %r0
        addi    %r28, %r28, 0xA0
        .endm

        # the level moves toward the target by the stored speed
        .macro  move
        lfs     %f1, 0xD4(%r30)
        lfs     %f2, 0xD8(%r30)
        lfs     %f3, 0xD0(%r30)
        fcmpo   %cr0, %f1, %f2
        ble     2f
        fadds   %f2, %f2, %f3
        b       3f
2:      fsubs   %f2, %f2, %f3
3:      stfs    %f2, 0xD8(%r30)
        .endm

        .globl  grQuarnth_801D99E0
grQuarnth_801D99E0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stmw    %r27, 52(%r1)
        mr      %r31, %r3
        lwz     %r30, 44(%r3)
        consts
        lwz     %r0, 0xC8(%r30)
        cmpwi   %r0, 1
        beq     10f
        cmpwi   %r0, 2
        beq     20f
        cmpwi   %r0, 3
        beq     30f
        cmpwi   %r0, 4
        beq     40f
        b       90f
        # waiting
10:     lha     %r3, 0xC6(%r30)
        addi    %r3, %r3, -1
        sth     %r3, 0xC6(%r30)
        lha     %r3, 0xC6(%r30)
        cmpwi   %r3, 119
        bgt     11f
        li      %r3, 1
        li      %r4, 0
        bl      Camera_RequestQuake
11:     lha     %r0, 0xC6(%r30)
        cmpwi   %r0, 0
        bge     90f
        entry
        bl      TUL_Randf
        consts
        lha     %r0, 6(%r28)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 28(%r1)
        lis     %r0, 0x4330
        stw     %r0, 24(%r1)
        lfd     %f2, 24(%r1)
        lfd     %f3, CVT(%r12)
        fsub    %f2, %f2, %f3
        params
        lfs     %f4, 0x94(%r29)
        fmadds  %f0, %f4, %f1, %f2
        stfs    %f0, 0xD4(%r30)
        lfs     %f0, 0xD4(%r30)
        lfs     %f1, 0x8C(%r29)
        fcmpo   %cr0, %f0, %f1
        ble     12f
        stfs    %f1, 0xD4(%r30)
        b       13f
12:     lfs     %f1, 0x90(%r29)
        fcmpo   %cr0, %f1, %f0
        ble     13f
        stfs    %f1, 0xD4(%r30)
13:     lfs     %f0, ZERO(%r12)
        stfs    %f0, 0xD0(%r30)
        li      %r0, 2
        stw     %r0, 0xC8(%r30)
        li      %r0, 0
        sth     %r0, 0xC6(%r30)
        lfs     %f1, 0xD4(%r30)
        lfs     %f2, 0xD8(%r30)
        fsubs   %f5, %f1, %f2
        lfs     %f0, ZERO(%r12)
        fcmpo   %cr0, %f0, %f5
        ble     14f
        fsubs   %f5, %f1, %f2
        fneg    %f5, %f5
14:     params
        lfs     %f6, 0x98(%r29)
        lfs     %f7, 0x9C(%r29)
        fmuls   %f8, %f6, %f6
        lfs     %f0, FOUR(%r12)
        fmuls   %f9, %f0, %f5
        fdivs   %f9, %f9, %f7
        fsubs   %f10, %f8, %f9
        lfs     %f0, ZERO(%r12)
        fcmpo   %cr0, %f0, %f10
        ble     15f
        lfs     %f0, BIG(%r12)
        stfs    %f0, 0xCC(%r30)
        b       16f
15:     root    %f10
        fsubs   %f0, %f6, %f10
        fmuls   %f0, %f7, %f0
        lfd     %f1, HALF(%r12)
        fmul    %f0, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, 0xCC(%r30)
        lfs     %f0, 0xCC(%r30)
        lfs     %f1, ZERO(%r12)
        fcmpo   %cr0, %f0, %f1
        bge     16f
        lfs     %f0, BIG(%r12)
        stfs    %f0, 0xCC(%r30)
16:     lfs     %f1, 0xD4(%r30)
        lfs     %f2, 0xD8(%r30)
        fcmpo   %cr0, %f1, %f2
        lis     %r3, 400000@ha
        addi    %r3, %r3, 400000@l
        bgt     17f
        addi    %r3, %r3, 1
17:     bl      Ground_801C53EC
        b       90f
        # starting
20:     li      %r0, 3
        stw     %r0, 0xC8(%r30)
        b       90f
        # accelerating
30:     lha     %r3, 0xC6(%r30)
        addi    %r3, %r3, 1
        sth     %r3, 0xC6(%r30)
        lha     %r3, 0xC6(%r30)
        cmpwi   %r3, 59
        bgt     31f
        li      %r3, 1
        li      %r4, 0
        bl      Camera_RequestQuake
        consts
31:     params
        lfs     %f5, 0xD0(%r30)
        lfs     %f6, 0x9C(%r29)
        fdivs   %f7, %f5, %f6
        lfd     %f0, HALF(%r12)
        fmul    %f8, %f0, %f6
        fmuls   %f9, %f7, %f7
        fmuls   %f10, %f5, %f7
        fnmsub  %f8, %f8, %f9, %f10
        frsp    %f8, %f8
        lfs     %f1, 0xD4(%r30)
        lfs     %f2, 0xD8(%r30)
        fsubs   %f0, %f1, %f2
        fabs    %f0, %f0
        fcmpo   %cr0, %f8, %f0
        bgt     32f
        fcmpo   %cr0, %f6, %f0
        bgt     32f
        fadds   %f1, %f5, %f6
        stfs    %f1, 0xD0(%r30)
        lfs     %f1, 0xD0(%r30)
        lfs     %f2, 0xCC(%r30)
        fcmpo   %cr0, %f1, %f2
        ble     33f
        stfs    %f2, 0xD0(%r30)
        b       33f
32:     li      %r0, 4
        stw     %r0, 0xC8(%r30)
33:     move
        b       90f
        # braking
40:     params
        lfs     %f1, 0xD4(%r30)
        lfs     %f2, 0xD8(%r30)
        fsubs   %f11, %f1, %f2
        lfs     %f0, 0xD0(%r30)
        lfs     %f1, 0x9C(%r29)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xD0(%r30)
        lfs     %f0, 0xD0(%r30)
        lfs     %f1, ZERO(%r12)
        fcmpo   %cr0, %f1, %f0
        bgt     41f
        fabs    %f1, %f11
        fcmpo   %cr0, %f1, %f0
        bge     49f
41:     li      %r0, 1
        stw     %r0, 0xC8(%r30)
        lfs     %f0, ZERO(%r12)
        stfs    %f0, 0xD0(%r30)
        lha     %r3, 0xC4(%r30)
        addi    %r3, %r3, 1
        sth     %r3, 0xC4(%r30)
        lha     %r3, 0xC4(%r30)
        cmpwi   %r3, 30
        beq     42f
        entry
        lha     %r0, 0(%r28)
        cmpwi   %r0, 0
        bne     43f
        lha     %r0, 2(%r28)
        cmpwi   %r0, 0
        bne     43f
        lha     %r0, 4(%r28)
        cmpwi   %r0, 0
        bne     43f
        lha     %r0, 6(%r28)
        cmpwi   %r0, 0
        bne     43f
42:     li      %r0, 0
        sth     %r0, 0xC4(%r30)
43:     entry
        lha     %r27, 2(%r28)
        lha     %r4, 4(%r28)
        cmpw    %r27, %r4
        bge     44f
        subf    %r3, %r27, %r4
        bl      TUL_Randi
        add     %r3, %r27, %r3
        b       46f
44:     cmpw    %r4, %r27
        bge     45f
        mr      %r27, %r4
        lha     %r4, 2(%r28)
        subf    %r3, %r27, %r4
        bl      TUL_Randi
        add     %r3, %r27, %r3
        b       46f
45:     mr      %r3, %r4
46:     lha     %r0, 0(%r28)
        add     %r3, %r3, %r0
        sth     %r3, 0xC6(%r30)
        consts
49:     move
        # the tail
90:     consts
        lfs     %f1, 0xD8(%r30)
        bl      grQuarnth_801DA0C4
        mr      %r3, %r31
        lfs     %f1, 0xD8(%r30)
        bl      grQuarnth_801DA254
        mr      %r3, %r31
        li      %r4, 0
        bl      Ground_801C3FA4
        mr.     %r28, %r3
        beq     99f
        lfs     %f1, 0xD8(%r30)
        stfs    %f1, 0x3C(%r28)
        lwz     %r0, 0x14(%r28)
        andis.  %r3, %r0, 0x0200
        bne     91f
        andis.  %r3, %r0, 0x0080
        bne     92f
        andi.   %r3, %r0, 0x40
        bne     91f
92:     mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
91:     consts
        lfs     %f0, LOW(%r12)
        lfs     %f1, 0xD8(%r30)
        fadds   %f1, %f0, %f1
        bl      Ground_801C438C
99:     lmw     %r27, 52(%r1)
        lwz     %r0, 76(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr
