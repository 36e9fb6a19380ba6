# The chain's whip step written from its steps at its guest address, for
# the lockstep test: the innermost out link, the stick history, the drive,
# damping and limits of each link with the per-link scale, the untested
# links near the hand, the contact bounce or slide and the spacing. The
# constants are read from the unit's constant area through r2.
        .set    BASE, 0x802BC080
        .set    ZERO, -0x2908           # 0x804DD0D8, 0.0
        .set    S0, -0x2900             # 0x804DD0E0
        .set    Q, -0x28FC              # 0x804DD0E4
        .set    T, -0x28F8              # 0x804DD0E8
        .set    CONV, -0x28F0           # 0x804DD0F0, 2^52 + 2^31

        .include "item_kind_guest.inc"

# fD := float of the signed word in rS, through the double at r1+off.
        .macro  tofloat fd, rs, off
        xoris   %r0, \rs, 0x8000
        stw     %r0, \off+4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \off(%r1)
        lfd     \fd, \off(%r1)
        lfd     %f13, CONV(%r2)
        fsubs   \fd, \fd, %f13
        .endm

# fD := |fS| (the negation when below zero); uses f13.
        .macro  magnitude fd, fs
        lfs     %f13, ZERO(%r2)
        fcmpo   %cr0, \fs, %f13
        fmr     \fd, \fs
        bge     0f
        fneg    \fd, \fs
0:
        .endm

        .text
        .globl  it_802BC080
it_802BC080:
        stwu    %r1, -192(%r1)
        mflr    %r0
        stw     %r0, 196(%r1)
        stfd    %f31, 184(%r1)
        stfd    %f30, 176(%r1)
        stfd    %f29, 168(%r1)
        stfd    %f28, 160(%r1)
        stmw    %r21, 116(%r1)
        mr      %r28, %r3               # H
        mr      %r31, %r5               # Item
        mr      %r30, %r4               # P
        lwz     %r29, 0xC4(%r31)
        lwz     %r29, 4(%r29)           # attributes
# history length
        lwz     %r3, 0(%r29)
        tofloat %f0, %r3, 104
        lfs     %f1, Q(%r2)
        lfs     %f2, S0(%r2)
        fmsubs  %f1, %f1, %f0, %f2
        fctiwz  %f1, %f1
        stfd    %f1, 96(%r1)
        lwz     %r21, 100(%r1)          # n
# innermost out link
        lwz     %r27, 0(%r28)           # M
1:      cmpwi   %r27, 0
        beq     2f
        lbz     %r0, 0x2C(%r28)
        andi.   %r0, %r0, 0x80
        bne     2f
        mr      %r28, %r27
        lwz     %r27, 0(%r27)
        b       1b
# sound switch
2:      lwz     %r0, 0xDEC(%r31)
        li      %r22, 0
        cmpwi   %r0, 0
        beq     3f
        li      %r22, 1
# history shift, oldest first
3:      lwz     %r3, 0xDDC(%r31)
        lwz     %r23, 0x2C(%r3)         # F
        cmpwi   %r21, 0
        ble     5f
        mulli   %r4, %r21, 12
        add     %r4, %r4, %r31          # entry n
        mtctr   %r21
4:      lwz     %r0, 0xDF0-12(%r4)
        stw     %r0, 0xDF0(%r4)
        lwz     %r0, 0xDF0-12+4(%r4)
        stw     %r0, 0xDF0+4(%r4)
        addi    %r4, %r4, -12
        bdnz    4b
# newest entry: x
5:      lfs     %f1, 0x2298(%r23)
        magnitude %f2, %f1
        lfs     %f3, 0x48(%r29)
        fcmpo   %cr0, %f2, %f3
        lfs     %f0, ZERO(%r2)
        ble     7f
        lfs     %f13, ZERO(%r2)
        fcmpo   %cr0, %f1, %f13
        li      %r3, 1
        bge     6f
        li      %r3, -1
6:      tofloat %f2, %r3, 96
        lfs     %f3, 0x2C(%r31)
        fcmpo   %cr0, %f2, %f3
        lfs     %f4, 0x3C(%r29)
        bne     61f
        lfs     %f4, 0x38(%r29)
61:     fmuls   %f0, %f1, %f4
7:      stfs    %f0, 0xDF0(%r31)
# newest entry: y
        lfs     %f1, 0x229C(%r23)
        magnitude %f2, %f1
        lfs     %f3, 0x48(%r29)
        fcmpo   %cr0, %f2, %f3
        lfs     %f0, ZERO(%r2)
        ble     9f
        lfs     %f13, ZERO(%r2)
        fcmpo   %cr0, %f1, %f13
        li      %r3, 1
        bge     8f
        li      %r3, -1
8:      tofloat %f2, %r3, 96
        lfs     %f3, ZERO(%r2)
        fcmpo   %cr0, %f2, %f3
        lfs     %f4, 0x44(%r29)
        ble     81f
        lfs     %f4, 0x40(%r29)
81:     fmuls   %f0, %f1, %f4
9:      stfs    %f0, 0xDF4(%r31)
# countdown copy
        lwz     %r0, 0x235C(%r23)
        stw     %r0, 0xDEC(%r31)
# H: drive
        lfs     %f1, 0xDF0(%r31)
        lfs     %f2, 0x1C(%r29)
        lfs     %f3, 8(%r28)
        fmadds  %f1, %f1, %f2, %f3
        stfs    %f1, 8(%r28)
        lfs     %f1, 0xDF4(%r31)
        lfs     %f2, 0x20(%r29)
        lfs     %f3, 0xC(%r28)
        fmadds  %f1, %f1, %f2, %f3
        stfs    %f1, 0xC(%r28)
# H: horizontal damping
        lfs     %f1, 8(%r28)
        lfs     %f2, 0x10(%r29)
        fcmpo   %cr0, %f1, %f2
        ble     10f
        fsubs   %f0, %f1, %f2
        b       12f
10:     fneg    %f3, %f2
        fcmpo   %cr0, %f1, %f3
        bge     11f
        fadds   %f0, %f1, %f2
        b       12f
11:     lfs     %f0, ZERO(%r2)
12:     stfs    %f0, 8(%r28)
# H: horizontal limit
        lfs     %f1, 8(%r28)
        magnitude %f2, %f1
        lfs     %f3, 0x24(%r29)
        fcmpo   %cr0, %f2, %f3
        ble     14f
        lfs     %f13, ZERO(%r2)
        fcmpo   %cr0, %f1, %f13
        fmr     %f0, %f3
        bgt     13f
        fneg    %f0, %f3
13:     stfs    %f0, 8(%r28)
# H: vertical damping
14:     lfs     %f1, 0xC(%r28)
        lfs     %f2, 0x18(%r29)
        lfs     %f3, 0x28(%r29)
        fsubs   %f4, %f2, %f3
        fcmpo   %cr0, %f1, %f4
        ble     15f
        fsubs   %f0, %f1, %f2
        stfs    %f0, 0xC(%r28)
        b       16f
15:     fneg    %f4, %f2
        fsubs   %f4, %f4, %f3
        fcmpo   %cr0, %f1, %f4
        bge     16f
        fadds   %f0, %f1, %f2
        stfs    %f0, 0xC(%r28)
# H: vertical limit
16:     lfs     %f1, 0xC(%r28)
        magnitude %f2, %f1
        lfs     %f3, 0x2C(%r29)
        fcmpo   %cr0, %f2, %f3
        ble     18f
        lfs     %f13, ZERO(%r2)
        fcmpo   %cr0, %f1, %f13
        fmr     %f0, %f3
        bgt     17f
        fneg    %f0, %f3
17:     stfs    %f0, 0xC(%r28)
18:     mr      %r3, %r28
        bl      it_802A4420
        lfs     %f1, S0(%r2)
        lfs     %f2, 0x34(%r29)
        fmuls   %f31, %f1, %f2          # s
        addi    %r3, %r28, 0x14
        mr      %r4, %r30
        addi    %r5, %r1, 68
        bl      it_802A3C98
        lfs     %f2, 4(%r29)
        fcmpo   %cr0, %f1, %f2
        ble     19f
        lfs     %f3, 68(%r1)
        lfs     %f4, 0(%r30)
        fmadds  %f3, %f3, %f2, %f4
        stfs    %f3, 0x14(%r28)
        lfs     %f3, 72(%r1)
        lfs     %f4, 4(%r30)
        fmadds  %f3, %f3, %f2, %f4
        stfs    %f3, 0x18(%r28)
        lfs     %f3, 76(%r1)
        lfs     %f4, 8(%r30)
        fmadds  %f3, %f3, %f2, %f4
        stfs    %f3, 0x1C(%r28)
# untested links near the hand
19:     lwz     %r21, 0xDE4(%r31)       # c
        lwz     %r3, 0xDDC(%r31)
        bl      ftVm_SpecialS_80110F58
        fmr     %f30, %f1               # px
        lwz     %r3, 0xDDC(%r31)
        bl      ftVm_SpecialS_80110F64
        fmr     %f29, %f1               # py
        lfs     %f3, 0x48(%r29)
        magnitude %f2, %f30
        fcmpo   %cr0, %f2, %f3
        bge     20f
        magnitude %f2, %f29
        fcmpo   %cr0, %f2, %f3
        bge     20f
        li      %r23, 3
        b       21f
20:     lfs     %f2, T(%r2)
        fcmpo   %cr0, %f29, %f2
        li      %r23, 2
        bge     21f
        li      %r23, 1
# the links beyond H
21:     mr      %r26, %r28              # prev
        li      %r24, 1                 # k
22:     cmpwi   %r27, 0
        beq     40f
# drive
        tofloat %f1, %r24, 96
        lfs     %f2, Q(%r2)
        fmuls   %f1, %f2, %f1
        fctiwz  %f1, %f1
        stfd    %f1, 104(%r1)
        lwz     %r3, 108(%r1)
        mulli   %r3, %r3, 12
        add     %r3, %r3, %r31
        lfs     %f1, 0xDF0(%r3)
        lfs     %f2, 0xDF4(%r3)
        lfs     %f3, 0x1C(%r29)
        fmuls   %f1, %f1, %f3
        fmuls   %f1, %f31, %f1          # step x
        lfs     %f3, 0x20(%r29)
        fmuls   %f2, %f2, %f3
        fmuls   %f2, %f31, %f2          # step y
        cmpwi   %r21, 0
        beq     23f
        lfs     %f3, 0x30(%r29)
        fmuls   %f1, %f1, %f3
23:     lfs     %f3, 8(%r27)
        fadds   %f3, %f3, %f1
        stfs    %f3, 8(%r27)
        lfs     %f3, 0xC(%r27)
        fadds   %f3, %f3, %f2
        stfs    %f3, 0xC(%r27)
# horizontal damping
        lfs     %f1, 8(%r27)
        lfs     %f2, 0x10(%r29)
        fmuls   %f3, %f2, %f31          # t
        fcmpo   %cr0, %f1, %f3
        ble     24f
        fsubs   %f0, %f1, %f3
        b       26f
24:     fneg    %f4, %f2
        fmuls   %f4, %f4, %f31
        fcmpo   %cr0, %f1, %f4
        bge     25f
        fadds   %f0, %f1, %f3
        b       26f
25:     lfs     %f0, ZERO(%r2)
26:     stfs    %f0, 8(%r27)
# horizontal limit
        lfs     %f1, 8(%r27)
        lfs     %f2, 0x24(%r29)
        fmuls   %f3, %f2, %f31          # g
        magnitude %f4, %f1
        fcmpo   %cr0, %f4, %f3
        ble     28f
        lfs     %f13, ZERO(%r2)
        fcmpo   %cr0, %f1, %f13
        fmr     %f0, %f3
        bgt     27f
        fneg    %f0, %f2
        fmuls   %f0, %f0, %f31
27:     stfs    %f0, 8(%r27)
# vertical damping
28:     lfs     %f1, 0xC(%r27)
        lfs     %f2, 0x18(%r29)
        lfs     %f5, 0x28(%r29)
        fmuls   %f3, %f2, %f31          # t
        fsubs   %f4, %f3, %f5
        fcmpo   %cr0, %f1, %f4
        ble     29f
        fsubs   %f0, %f1, %f3
        stfs    %f0, 0xC(%r27)
        b       30f
29:     fneg    %f4, %f2
        fmsubs  %f4, %f4, %f31, %f5
        fcmpo   %cr0, %f1, %f4
        bge     30f
        fadds   %f0, %f1, %f3
        stfs    %f0, 0xC(%r27)
# vertical limit
30:     lfs     %f1, 0xC(%r27)
        lfs     %f2, 0x2C(%r29)
        fmuls   %f3, %f2, %f31          # g
        magnitude %f4, %f1
        fcmpo   %cr0, %f4, %f3
        ble     32f
        lfs     %f13, ZERO(%r2)
        fcmpo   %cr0, %f1, %f13
        fmr     %f0, %f3
        bgt     31f
        fneg    %f0, %f2
        fmuls   %f0, %f0, %f31
31:     stfs    %f0, 0xC(%r27)
32:     lfs     %f2, 0x34(%r29)
        fmuls   %f31, %f31, %f2
        mr      %r3, %r27
        bl      it_802A4420
# contact
        li      %r25, 0
        cmpw    %r24, %r23
        ble     34f
        li      %r4, 5
        divw    %r0, %r24, %r4
        mullw   %r0, %r0, %r4
        subf.   %r0, %r0, %r24
        li      %r4, 0
        bne     33f
        mr      %r4, %r22
33:     mr      %r3, %r27
        lfs     %f1, 4(%r29)
        bl      it_802BBAEC
        mr      %r25, %r3
34:     rlwinm  %r25, %r25, 0, 15, 16   # floor bits
        cmpwi   %r25, 0
        beq     39f
        lfs     %f1, 0xC(%r27)
        magnitude %f2, %f1
        lfs     %f3, 0x60(%r29)
        fcmpo   %cr0, %f2, %f3
        ble     35f
        lfs     %f2, 0x5C(%r29)
        fneg    %f2, %f2
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0xC(%r27)
        b       39f
35:     lfs     %f1, 8(%r27)
        lfs     %f2, 0x14(%r29)
        fcmpo   %cr0, %f1, %f2
        ble     36f
        fsubs   %f0, %f1, %f2
        b       38f
36:     fneg    %f3, %f2
        fcmpo   %cr0, %f1, %f3
        bge     37f
        fadds   %f0, %f1, %f2
        b       38f
37:     lfs     %f0, ZERO(%r2)
38:     stfs    %f0, 8(%r27)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0xC(%r27)
# spacing
39:     addi    %r3, %r27, 0x14
        addi    %r4, %r26, 0x14
        addi    %r5, %r1, 68
        bl      it_802A3C98
        lfs     %f2, 4(%r29)
        fcmpo   %cr0, %f1, %f2
        ble     391f
        lfs     %f3, 68(%r1)
        lfs     %f4, 0x14(%r26)
        fmadds  %f3, %f3, %f2, %f4
        stfs    %f3, 0x14(%r27)
        lfs     %f3, 72(%r1)
        lfs     %f4, 0x18(%r26)
        fmadds  %f3, %f3, %f2, %f4
        stfs    %f3, 0x18(%r27)
        lfs     %f3, 76(%r1)
        lfs     %f4, 0x1C(%r26)
        fmadds  %f3, %f3, %f2, %f4
        stfs    %f3, 0x1C(%r27)
391:    mr      %r26, %r27
        lwz     %r27, 0(%r27)
        addi    %r24, %r24, 1
        b       22b
# contact memory for the next call
40:     stw     %r25, 0xDE4(%r31)
        lmw     %r21, 116(%r1)
        lfd     %f28, 160(%r1)
        lfd     %f29, 168(%r1)
        lfd     %f30, 176(%r1)
        lfd     %f31, 184(%r1)
        lwz     %r0, 196(%r1)
        mtlr    %r0
        addi    %r1, %r1, 192
        blr
