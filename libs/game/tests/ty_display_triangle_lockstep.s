# The trophy display's triangular arrangement, written from its steps at its
# guest address, for the triangle lockstep test: the bounds' start, the
# rows of growing length (column and row converted in the frame, the column
# fused into the row start), the bounds per slot, the depth order of the
# positions when asked for, the trophy choice, the key order of the slot
# list up to 2 (n / 3) and the placement of each model. Each call returns
# where the guest's does.
        .set    SDA2, 0x804DF9E0
        .set    SDA, 0x804DB6A0
        .set    O, 0x804DDF74 - SDA2
        .set    LO, 0x804DDF90 - SDA2
        .set    HI, 0x804DDF94 - SDA2
        .set    D, 0x804DDF98 - SDA2
        .set    DR, 0x804DDFC0 - SDA2
        .set    H, 0x804DDFC4 - SDA2
        .set    K, 0x804DDFB8 - SDA2
        .set    TABLE, 0x804D6F10 - SDA
        .set    LAYOUT, 0x804D6F14 - SDA
        .set    STATE, 0x804D6F18 - SDA
        .set    FILE, 0x804D5AAC - SDA
        .set    EXPR, 0x804D5AB4 - SDA

# A call whose return address is \off from the function's start.
        .macro  CALL_AT off, target
        b       9f
        .org    _tyDisplay_80319994 + \off - 4
9:      bl      \target
        .endm

# Entry \a and entry \b (addresses) exchanged through the frame at \t.
        .macro  EXCHANGE a, b, t
        lwz     %r12, 0(\a)
        lwz     %r7, 4(\a)
        stw     %r12, \t(%r1)
        stw     %r7, \t+4(%r1)
        lwz     %r0, 0(\b)
        stw     %r0, 0(\a)
        lwz     %r0, 4(\b)
        stw     %r0, 4(\a)
        stw     %r12, 0(\b)
        stw     %r7, 4(\b)
        .endm

# Partition of the entries at r8 over 0 .. r30 around the middle one; r31 =
# the pivot's final index. \float: the single key goes before when less,
# else the word key when greater.
        .macro  PARTITION float, pivot, loop, final
        srawi   %r9, %r30, 1
        addze   %r9, %r9
        cmpwi   %r9, 0
        beq     1f
        slwi    %r10, %r9, 3
        add     %r10, %r8, %r10
        EXCHANGE %r8, %r10, \pivot
1:      li      %r31, 0
        li      %r9, 1
2:      cmpw    %r9, %r30
        bgt     5f
        slwi    %r10, %r9, 3
        add     %r10, %r8, %r10
        .if \float
        lfs     %f1, 4(%r10)
        lfs     %f0, 4(%r8)
        fcmpo   %cr0, %f1, %f0
        bge     4f
        .else
        lwz     %r0, 4(%r10)
        lwz     %r11, 4(%r8)
        cmpw    %r0, %r11
        ble     4f
        .endif
        addi    %r31, %r31, 1
        cmpw    %r31, %r9
        beq     4f
        slwi    %r11, %r31, 3
        add     %r11, %r8, %r11
        EXCHANGE %r11, %r10, \loop
4:      addi    %r9, %r9, 1
        b       2b
5:      cmpwi   %r31, 0
        beq     6f
        slwi    %r11, %r31, 3
        add     %r11, %r8, %r11
        EXCHANGE %r8, %r11, \final
6:
        .endm

# \f = float of the signed word in \r through the frame (r12 = 0x43300000,
# f13 = the bias).
        .macro  TOFLOAT f, r
        xoris   %r0, \r, 0x8000
        stw     %r0, 0x7C(%r1)
        stw     %r12, 0x78(%r1)
        lfd     \f, 0x78(%r1)
        fsubs   \f, \f, %f13
        .endm

# The joint in r27 just moved: marked unless it keeps its matrix or is marked.
        .macro  MARK off
        lwz     %r0, 0x14(%r27)
        andis.  %r0, %r0, 0x0200
        bne     8f
        cmplwi  %r27, 0
        beq     8f
        lwz     %r0, 0x14(%r27)
        andis.  %r4, %r0, 0x0080
        bne     7f
        andi.   %r0, %r0, 0x40
        bne     8f
7:      mr      %r3, %r27
        CALL_AT \off, TUL_JObjSetMtxDirtySub
8:
        .endm

        .text
        .globl  _tyDisplay_80319994
_tyDisplay_80319994:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -160(%r1)
        stfd    %f31, 0x98(%r1)
        stmw    %r27, 0x84(%r1)
        mr      %r29, %r3
        lwz     %r27, LAYOUT(%r13)
        lwz     %r28, STATE(%r13)
        lfs     %f31, O(%r2)
        mr      %r3, %r27
        li      %r4, 4836
        bl      memzero
        lfs     %f0, LO(%r2)
        stfs    %f0, 0x08(%r27)
        stfs    %f0, 0x04(%r27)
        lfs     %f0, HI(%r2)
        stfs    %f0, 0x10(%r27)
        stfs    %f0, 0x0C(%r27)
        # Positions: r3 column, r4 row, r5 row length, r6 k, r7 the entry.
        li      %r3, 0
        li      %r4, 0
        li      %r5, 1
        li      %r6, 0
        addi    %r7, %r27, 0x97C
        lis     %r12, 0x4330
        lfd     %f13, K(%r2)
        lfs     %f12, D(%r2)
        fmr     %f11, %f12
        cmpwi   %r29, 0
        beq     10f
        lfs     %f11, DR(%r2)
10:     lwz     %r0, 8(%r28)
        cmpw    %r6, %r0
        bge     19f
        cmpwi   %r6, 0
        bne     11f
        lfs     %f0, O(%r2)
        stfs    %f0, 0(%r7)
        stfs    %f0, 4(%r7)
        b       12f
11:     TOFLOAT %f1, %r3
        fmadds  %f1, %f12, %f1, %f31
        stfs    %f1, 0(%r7)
        TOFLOAT %f1, %r4
        fmuls   %f1, %f11, %f1
        stfs    %f1, 4(%r7)
12:     addi    %r3, %r3, 1
        cmpw    %r3, %r5
        blt     14f
        lfs     %f0, H(%r2)
        fsubs   %f31, %f31, %f0
        li      %r3, 0
        addi    %r4, %r4, 1
        addi    %r5, %r5, 1
14:     lfs     %f1, 0(%r7)
        lfs     %f0, 0x04(%r27)
        fcmpo   %cr0, %f1, %f0
        bge     15f
        stfs    %f1, 0x04(%r27)
15:     lfs     %f1, 0(%r7)
        lfs     %f0, 0x0C(%r27)
        fcmpo   %cr0, %f1, %f0
        ble     16f
        stfs    %f1, 0x0C(%r27)
16:     lfs     %f1, 4(%r7)
        lfs     %f0, 0x08(%r27)
        fcmpo   %cr0, %f1, %f0
        bge     17f
        stfs    %f1, 0x08(%r27)
17:     lfs     %f1, 4(%r7)
        lfs     %f0, 0x10(%r27)
        fcmpo   %cr0, %f1, %f0
        ble     18f
        stfs    %f1, 0x10(%r27)
18:     addi    %r6, %r6, 1
        addi    %r7, %r7, 8
        b       10b
        # Depth order when asked for and n >= 2 (r0 = the last n read).
19:     cmpwi   %r29, 0
        beq     20f
        cmpwi   %r0, 2
        blt     20f
        mr      %r30, %r0
        addi    %r30, %r30, -1
        addi    %r8, %r27, 0x97C
        PARTITION 1, 0x4C, 0x44, 0x38
        addi    %r3, %r27, 0x97C
        li      %r4, 0
        addi    %r5, %r31, -1
        CALL_AT 0x298, _tyDisplay_8031830C
        addi    %r3, %r27, 0x97C
        addi    %r4, %r31, 1
        mr      %r5, %r30
        bl      _tyDisplay_8031830C
20:     lwz     %r3, 8(%r28)
        bl      _tyDisplay_80318B1C
        # Key order of the slot list over 0 .. 2 (n / 3).
        lwz     %r0, 8(%r28)
        cmpwi   %r0, 2
        blt     21f
        li      %r3, 3
        divw    %r30, %r0, %r3
        slwi    %r30, %r30, 1
        cmpwi   %r30, 0
        ble     21f
        addi    %r8, %r27, 0x14
        PARTITION 0, 0x2C, 0x24, 0x18
        addi    %r3, %r27, 0x14
        li      %r4, 0
        addi    %r5, %r31, -1
        CALL_AT 0x3EC, _tyDisplay_80318714
        addi    %r3, %r27, 0x14
        addi    %r4, %r31, 1
        mr      %r5, %r30
        bl      _tyDisplay_80318714
        # Placement: r29 k, r30 4k, r31 L + 8k.
21:     li      %r29, 0
        li      %r30, 0
        mr      %r31, %r27
        b       23f
22:     lwz     %r3, 0x14(%r31)
        CALL_AT 0x418, _tyDisplay_8031BC54
        stw     %r3, 0x78(%r28)
        lwz     %r3, 0x78(%r28)
        cmpwi   %r3, 0
        beq     24f
        lwz     %r4, 0x28(%r3)
        lwz     %r5, TABLE(%r13)
        stwx    %r4, %r5, %r30
        lwz     %r5, TABLE(%r13)
        lfs     %f31, 0x97C(%r31)
        lwzx    %r27, %r5, %r30
        cmplwi  %r27, 0
        bne     25f
        addi    %r3, %r13, FILE
        li      %r4, 932
        addi    %r5, %r13, EXPR
        bl      __assert
25:     stfs    %f31, 0x38(%r27)
        MARK    0x4B0
        lwz     %r5, TABLE(%r13)
        lfs     %f31, 0x980(%r31)
        lwzx    %r27, %r5, %r30
        cmplwi  %r27, 0
        bne     26f
        addi    %r3, %r13, FILE
        li      %r4, 962
        addi    %r5, %r13, EXPR
        bl      __assert
26:     stfs    %f31, 0x40(%r27)
        MARK    0x52C
24:     addi    %r29, %r29, 1
        addi    %r30, %r30, 4
        addi    %r31, %r31, 8
23:     lwz     %r0, 8(%r28)
        cmpw    %r29, %r0
        blt     22b
        lmw     %r27, 0x84(%r1)
        lwz     %r0, 0xA4(%r1)
        lfd     %f31, 0x98(%r1)
        addi    %r1, %r1, 160
        mtlr    %r0
        blr
