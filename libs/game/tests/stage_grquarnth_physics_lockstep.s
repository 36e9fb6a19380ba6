# The quarnth stage's element table physics step at its guest address,
# written from its steps: the per-element updates, the fall, the chain
# springs with the unit's square root, the pair repulsion and attraction,
# and the final move with the blocks, the anchors and the step limits.
# Callees are host stand-ins; the plain constants lie at 0x80700000, where
# the tests put them.
        .text
        .set    C, 0x80700000
        .set    HALF, 0          # 0.5 (double)
        .set    THREE, 8         # 3.0 (double)
        .set    ZERO, 16         # 0.0 (single)
        .set    TWO, 20          # 2.0 (single)
        .set    TINY_D, 24       # 0.001 (double)
        .set    TINY_S, 32       # 0.001 (single)
        .set    ONE_D, 40        # 1.0 (double)
        .set    TWO_D, 48        # 2.0 (double)
        .set    NINE_D, 56       # 0.9 (double)

        # \x = the unit's square root of \x (r12 = C); uses f0, f1, f2, f3, f4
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

        # r26 = the stage parameter block
        .macro  params
        lwz     %r26, -0x4D10(%r13)
        .endm

        # one neighbour of a chain member: E at r28, neighbour at \n;
        # \cond 0: A+116 < d, 1: d > A+116; ax in f10, ay in f11
        .macro  spring n
        lfs     %f5, 8(\n)
        lfs     %f6, 8(%r28)
        fsubs   %f5, %f5, %f6
        lfs     %f6, 12(\n)
        lfs     %f7, 12(%r28)
        fsubs   %f6, %f6, %f7
        fmuls   %f7, %f6, %f6
        fmadds  %f9, %f5, %f5, %f7
        root    %f9
        params
        lfs     %f7, 116(%r26)
        fcmpo   %cr0, %f7, %f9
        bge     2f
        fsubs   %f8, %f9, %f7
        lfs     %f7, 128(%r26)
        fcmpo   %cr0, %f7, %f8
        bge     3f
        fmr     %f8, %f7
3:      fdivs   %f7, %f5, %f9
        fmadds  %f10, %f7, %f8, %f10
        fdivs   %f7, %f6, %f9
        fmadds  %f11, %f7, %f8, %f11
2:
        .endm

        # \v = up(\v): +0.0 when 0 > \v
        .macro  up v
        lfs     %f0, ZERO(%r12)
        fcmpo   %cr0, %f0, \v
        ble     4f
        fmr     \v, %f0
4:
        .endm

        .globl  grQuarnth_801DB3CC
grQuarnth_801DB3CC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stmw    %r24, 56(%r1)
        lis     %r12, C@ha
        addi    %r12, %r12, C@l
        mr      %r31, %r3
        lis     %r3, 0x804A
        addi    %r29, %r3, -0x0E90
        stw     %r29, 8(%r1)
        li      %r30, 0
        # per-element updates
        li      %r27, 0
        mr      %r28, %r29
10:     lbz     %r0, 0(%r28)
        cmplwi  %r0, 0
        beq     11f
        mr      %r3, %r31
        mr      %r4, %r27
        bl      grQuarnth_801DB088
        cmpwi   %r3, 0
        beq     11f
        li      %r30, 1
11:     addi    %r28, %r28, 36
        addi    %r27, %r27, 1
        cmpwi   %r27, 20
        blt     10b
        lis     %r12, C@ha
        addi    %r12, %r12, C@l
        # fall
        li      %r27, 0
        mr      %r28, %r29
12:     lbz     %r0, 0(%r28)
        cmplwi  %r0, 0
        beq     13f
        li      %r0, 0
        stw     %r0, 16(%r28)
        params
        lfs     %f0, 132(%r26)
        fneg    %f0, %f0
        stfs    %f0, 20(%r28)
13:     addi    %r28, %r28, 36
        addi    %r27, %r27, 1
        cmpwi   %r27, 20
        blt     12b
        # chain springs
        li      %r27, 1
        addi    %r28, %r29, 36
20:     lbz     %r0, 0(%r28)
        cmplwi  %r0, 1
        beq     21f
        cmplwi  %r0, 4
        bne     29f
21:     lbz     %r0, -36(%r28)
        li      %r25, 0
        cmplwi  %r0, 0
        beq     22f
        li      %r25, 1
22:     lfs     %f10, ZERO(%r12)
        fmr     %f11, %f10
        cmplwi  %r0, 0
        beq     23f
        addi    %r24, %r28, -36
        spring  %r24
23:     lbz     %r0, 36(%r28)
        cmplwi  %r0, 0
        bne     24f
        li      %r25, 0
        b       25f
24:     addi    %r24, %r28, 36
        spring  %r24
25:     lfs     %f0, 8(%r28)
        fadds   %f0, %f0, %f10
        stfs    %f0, 8(%r28)
        lfs     %f0, 12(%r28)
        fadds   %f0, %f0, %f11
        stfs    %f0, 12(%r28)
        lbz     %r0, 0(%r28)
        cmplwi  %r0, 4
        beq     29f
        cmpwi   %r25, 0
        bne     29f
        li      %r0, 3
        stb     %r0, 0(%r28)
        li      %r3, 60
        bl      TUL_Randi
        lis     %r12, C@ha
        addi    %r12, %r12, C@l
        addi    %r0, %r3, 10
        sth     %r0, 2(%r28)
29:     addi    %r28, %r28, 36
        addi    %r27, %r27, 1
        cmpwi   %r27, 5
        ble     20b
        # pairs: j in r27 (J at r28), i in r25 (I at r24)
        li      %r27, 0
        mr      %r28, %r29
30:     lbz     %r0, 0(%r28)
        cmplwi  %r0, 0
        beq     39f
        addi    %r25, %r27, 1
        addi    %r24, %r28, 36
31:     lbz     %r0, 0(%r24)
        cmplwi  %r0, 0
        beq     38f
        lfs     %f5, 8(%r24)
        lfs     %f6, 8(%r28)
        fsubs   %f5, %f5, %f6
        lfs     %f6, 12(%r24)
        lfs     %f7, 12(%r28)
        fsubs   %f6, %f6, %f7
        fmuls   %f7, %f6, %f6
        fmadds  %f9, %f5, %f5, %f7
        root    %f9
        lfs     %f7, 24(%r28)
        lfs     %f8, 24(%r24)
        fadds   %f13, %f7, %f8
        params
        lfs     %f0, TWO(%r12)
        lfs     %f7, 116(%r26)
        fdivs   %f7, %f7, %f0
        fmuls   %f10, %f7, %f13
        lfs     %f7, 112(%r26)
        fdivs   %f7, %f7, %f0
        fmuls   %f11, %f7, %f13
        lfs     %f7, 108(%r26)
        fdivs   %f7, %f7, %f0
        fmuls   %f12, %f7, %f13
        lfd     %f0, TINY_D(%r12)
        fcmpo   %cr0, %f9, %f0
        bge     32f
        lfs     %f5, ZERO(%r12)
        lfs     %f6, TINY_S(%r12)
        fmr     %f9, %f6
32:     fcmpo   %cr0, %f10, %f9
        ble     34f
        fdivs   %f0, %f10, %f9
        lfd     %f1, ONE_D(%r12)
        fsub    %f0, %f0, %f1
        lfd     %f1, TWO_D(%r12)
        fdiv    %f0, %f0, %f1
        frsp    %f0, %f0
        lfd     %f1, NINE_D(%r12)
        fmul    %f0, %f0, %f1
        frsp    %f13, %f0
        cmpwi   %r27, 7
        blt     33f
        fneg    %f7, %f5
        fmuls   %f7, %f7, %f13
        lfs     %f8, 16(%r28)
        fadds   %f8, %f8, %f7
        stfs    %f8, 16(%r28)
        fneg    %f7, %f6
        fmuls   %f7, %f7, %f13
        up      %f7
        lfs     %f8, 20(%r28)
        fadds   %f8, %f8, %f7
        stfs    %f8, 20(%r28)
33:     cmpwi   %r25, 7
        blt     38f
        fmuls   %f7, %f5, %f13
        lfs     %f8, 16(%r24)
        fadds   %f8, %f8, %f7
        stfs    %f8, 16(%r24)
        fmuls   %f7, %f6, %f13
        up      %f7
        lfs     %f8, 20(%r24)
        fadds   %f8, %f8, %f7
        stfs    %f8, 20(%r24)
        b       38f
34:     fcmpo   %cr0, %f11, %f9
        bgt     38f
        fcmpo   %cr0, %f12, %f9
        ble     38f
        lfs     %f0, 120(%r26)
        fdivs   %f13, %f0, %f9
        cmpwi   %r27, 7
        blt     35f
        fmuls   %f7, %f5, %f13
        lfs     %f8, 16(%r28)
        fadds   %f8, %f8, %f7
        stfs    %f8, 16(%r28)
        fmuls   %f7, %f6, %f13
        lfs     %f8, 20(%r28)
        fadds   %f8, %f8, %f7
        stfs    %f8, 20(%r28)
35:     cmpwi   %r25, 7
        blt     38f
        fneg    %f7, %f5
        fmuls   %f7, %f7, %f13
        lfs     %f8, 16(%r24)
        fadds   %f8, %f8, %f7
        stfs    %f8, 16(%r24)
        fneg    %f7, %f6
        fmuls   %f7, %f7, %f13
        lfs     %f8, 20(%r24)
        fadds   %f8, %f8, %f7
        stfs    %f8, 20(%r24)
38:     addi    %r24, %r24, 36
        addi    %r25, %r25, 1
        cmpwi   %r25, 20
        blt     31b
39:     addi    %r28, %r28, 36
        addi    %r27, %r27, 1
        cmpwi   %r27, 19
        blt     30b
        # move
        lis     %r3, 0x804A
        li      %r27, 0
40:     lwz     %r28, 8(%r1)
        lbz     %r0, 0(%r28)
        cmplwi  %r0, 0
        beq     49f
        cmpwi   %r27, 0
        bne     41f
        li      %r0, 0
        stw     %r0, 16(%r28)
        stw     %r0, 20(%r28)
        lfs     %f12, -0x0EA8(%r3)
        stfs    %f12, 8(%r28)
        lfs     %f12, -0x0EA4(%r3)
        stfs    %f12, 12(%r28)
        b       49f
41:     cmpwi   %r27, 6
        bne     42f
        li      %r0, 0
        stw     %r0, 16(%r28)
        stw     %r0, 20(%r28)
        lfs     %f12, -0x0E9C(%r3)
        stfs    %f12, 8(%r28)
        lfs     %f12, -0x0E98(%r3)
        stfs    %f12, 12(%r28)
        b       49f
42:     lfs     %f1, 8(%r28)
        lfs     %f2, 12(%r28)
        lfs     %f0, 16(%r28)
        fadds   %f3, %f1, %f0
        lfs     %f0, 20(%r28)
        fadds   %f4, %f2, %f0
        lfs     %f12, -0x0EC0(%r3)
        fcmpo   %cr0, %f3, %f12
        bge     44f
        lfs     %f12, -0x0EBC(%r3)
        fcmpo   %cr0, %f4, %f12
        bge     44f
        lfs     %f12, -0x0EBC(%r3)
        fcmpo   %cr0, %f2, %f12
        cror    2, 1, 2
        bne     43f
        lfs     %f4, -0x0EBC(%r3)
        b       44f
43:     lfs     %f12, -0x0EC0(%r3)
        fcmpo   %cr0, %f1, %f12
        cror    2, 1, 2
        bne     44f
        lfs     %f3, -0x0EC0(%r3)
44:     lfs     %f12, -0x0EB4(%r3)
        fcmpo   %cr0, %f12, %f3
        bge     46f
        lfs     %f12, -0x0EB0(%r3)
        fcmpo   %cr0, %f4, %f12
        bge     46f
        lfs     %f12, -0x0EB0(%r3)
        fcmpo   %cr0, %f2, %f12
        cror    2, 1, 2
        bne     45f
        lfs     %f4, -0x0EB0(%r3)
        b       46f
45:     lfs     %f12, -0x0EB4(%r3)
        fcmpo   %cr0, %f12, %f1
        cror    2, 1, 2
        bne     46f
        lfs     %f3, -0x0EB4(%r3)
46:     stfs    %f3, 8(%r28)
        stfs    %f4, 12(%r28)
        .irp    off, 16, 20
        params
        lfs     %f5, 136(%r26)
        lfs     %f6, \off(%r28)
        fcmpo   %cr0, %f6, %f5
        ble     5f
        stfs    %f5, \off(%r28)
        b       6f
5:      fneg    %f7, %f5
        fcmpo   %cr0, %f6, %f7
        bge     6f
        stfs    %f7, \off(%r28)
6:
        .endr
49:     lwz     %r4, 8(%r1)
        addi    %r4, %r4, 36
        stw     %r4, 8(%r1)
        addi    %r27, %r27, 1
        cmpwi   %r27, 20
        blt     40b
        mr      %r3, %r30
        lmw     %r24, 56(%r1)
        lwz     %r0, 92(%r1)
        mtlr    %r0
        addi    %r1, %r1, 88
        blr
