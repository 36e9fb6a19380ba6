# The trophy display's grid arrangement, written from its steps at its guest
# address: positions row by row with the short row first, the bounds, the
# trophy choice, the first partition of the sort by key and its two calls,
# then one model per slot at the slot's position. Its callees are stand-ins
# of the test.
        .text
        .globl  _tyDisplay_80319540

        # Convert the signed integer in \r to a single in \f (f3 = the bias).
        .macro  to_single f, r
        xoris   %r0, \r, 0x8000
        stw     %r0, 84(%r1)
        lis     %r0, 0x4330
        stw     %r0, 80(%r1)
        lfd     \f, 80(%r1)
        fsubs   \f, \f, %f3
        .endm

        # Copy the entry at \a to \b as two word copies, index first.
        .macro  copy_entry a, oa, b, ob
        lwz     %r0, \oa(\a)
        stw     %r0, \ob(\b)
        lwz     %r0, \oa+4(\a)
        stw     %r0, \ob+4(\b)
        .endm

        # Store f31 at j+\off (j in r3), mark j dirty; j is re-read from
        # the joint table word at r27 first, asserting \line when it is 0.
        .macro  place off, slot_off, line
        lis     %r4, 0x804D
        lwz     %r4, 0x6F10(%r4)
        lwzx    %r3, %r4, %r27
        cmpwi   %r3, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5AAC
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5AB4
        bl      __assert
        lis     %r4, 0x804D
        lwz     %r4, 0x6F10(%r4)
        lwzx    %r3, %r4, %r27
1:
        lfs     %f31, \slot_off(%r29)
        stfs    %f31, \off(%r3)
        lwz     %r0, 0x14(%r3)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     2f
        cmpwi   %r3, 0
        beq     2f
        lwz     %r0, 0x14(%r3)
        rlwinm. %r4, %r0, 0, 8, 8
        bne     3f
        rlwinm. %r4, %r0, 0, 25, 25
        bne     2f
3:
        bl      TUL_JObjSetMtxDirtySub
2:
        .endm

_tyDisplay_80319540:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stfd    %f31, 112(%r1)
        stmw    %r27, 92(%r1)
        mr      %r27, %r3
        lis     %r4, 0x804D
        lwz     %r31, 0x6F14(%r4)
        lwz     %r30, 0x6F18(%r4)
        mr      %r3, %r31
        li      %r4, 4836
        bl      memzero
        # Bounds start.
        lis     %r3, 0x804E
        lfs     %f0, -0x2070(%r3)
        stfs    %f0, 8(%r31)
        stfs    %f0, 4(%r31)
        lfs     %f0, -0x206C(%r3)
        stfs    %f0, 0x10(%r31)
        stfs    %f0, 0xC(%r31)
        # The short row's count p (r29).
        li      %r29, 0
        lwz     %r0, 8(%r30)
        cmpwi   %r0, 1
        ble     g_positions
        lbz     %r4, 0x75(%r30)
        extsb   %r4, %r4
        divw    %r5, %r0, %r4
        mullw   %r5, %r5, %r4
        subf    %r29, %r5, %r0
g_positions:
        li      %r6, 0                  # column
        li      %r7, 0                  # row
        li      %r28, 0                 # k
        b       g_pos_test
g_pos:
        slwi    %r8, %r28, 3
        add     %r8, %r8, %r31
        addi    %r8, %r8, 0x97C
        lis     %r3, 0x804E
        cmpwi   %r28, 0
        bne     1f
        lfs     %f0, -0x208C(%r3)
        stfs    %f0, 0(%r8)
        stfs    %f0, 4(%r8)
        b       g_advance
1:
        lfs     %f2, -0x2068(%r3)
        lfd     %f3, -0x2048(%r3)
        to_single %f0, %r6
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0(%r8)
        cmpwi   %r27, 0
        beq     2f
        srawi   %r0, %r7, 1
        addze   %r0, %r0
        slwi    %r0, %r0, 1
        subf.   %r0, %r0, %r7
        beq     2f
        lfs     %f0, 0(%r8)
        lfs     %f4, -0x206C(%r3)
        fadds   %f0, %f0, %f4
        stfs    %f0, 0(%r8)
2:
        to_single %f0, %r7
        fmuls   %f0, %f2, %f0
        stfs    %f0, 4(%r8)
g_advance:
        addi    %r6, %r6, 1
        cmpwi   %r29, 0
        beq     3f
        addi    %r29, %r29, -1
        cmpwi   %r29, 0
        bne     g_bounds
        li      %r6, 0
        addi    %r7, %r7, 1
        b       g_bounds
3:
        lbz     %r0, 0x75(%r30)
        extsb   %r0, %r0
        cmpw    %r6, %r0
        blt     g_bounds
        li      %r6, 0
        addi    %r7, %r7, 1
g_bounds:
        lfs     %f0, 0(%r8)
        lfs     %f1, 4(%r31)
        fcmpo   %cr0, %f0, %f1
        bge     4f
        stfs    %f0, 4(%r31)
4:
        lfs     %f0, 0(%r8)
        lfs     %f1, 0xC(%r31)
        fcmpo   %cr0, %f0, %f1
        ble     5f
        stfs    %f0, 0xC(%r31)
5:
        lfs     %f0, 4(%r8)
        lfs     %f1, 8(%r31)
        fcmpo   %cr0, %f0, %f1
        bge     6f
        stfs    %f0, 8(%r31)
6:
        lfs     %f0, 4(%r8)
        lfs     %f1, 0x10(%r31)
        fcmpo   %cr0, %f0, %f1
        ble     7f
        stfs    %f0, 0x10(%r31)
7:
        addi    %r28, %r28, 1
g_pos_test:
        lwz     %r0, 8(%r30)
        cmpw    %r28, %r0
        blt     g_pos
        lwz     %r3, 8(%r30)
        bl      _tyDisplay_80318B1C
        # The first partition of the sort over slots 0 to h = 2*(n/3).
        lwz     %r0, 8(%r30)
        cmpwi   %r0, 1
        ble     g_models
        li      %r4, 3
        divw    %r4, %r0, %r4
        slwi    %r29, %r4, 1
        cmpwi   %r29, 0
        ble     g_models
        addi    %r28, %r31, 0x14
        srawi   %r5, %r29, 1
        addze   %r5, %r5
        cmpwi   %r5, 0
        beq     1f
        slwi    %r6, %r5, 3
        add     %r6, %r6, %r28
        lwz     %r7, 0(%r28)
        lwz     %r8, 4(%r28)
        stw     %r7, 44(%r1)
        stw     %r8, 48(%r1)
        copy_entry %r6, 0, %r28, 0
        copy_entry %r1, 44, %r6, 0
1:
        li      %r9, 0                  # last
        li      %r10, 1                 # j
2:
        cmpw    %r10, %r29
        bgt     3f
        slwi    %r11, %r10, 3
        add     %r11, %r11, %r28
        lwz     %r12, 4(%r11)
        lwz     %r0, 4(%r28)
        cmpw    %r12, %r0
        ble     4f
        addi    %r9, %r9, 1
        cmpw    %r9, %r10
        beq     4f
        slwi    %r12, %r9, 3
        add     %r12, %r12, %r28
        copy_entry %r12, 0, %r1, 36
        copy_entry %r11, 0, %r12, 0
        copy_entry %r1, 36, %r11, 0
4:
        addi    %r10, %r10, 1
        b       2b
3:
        cmpwi   %r9, 0
        beq     5f
        slwi    %r12, %r9, 3
        add     %r12, %r12, %r28
        copy_entry %r28, 0, %r1, 24
        copy_entry %r12, 0, %r28, 0
        copy_entry %r1, 24, %r12, 0
5:
        mr      %r27, %r9
        mr      %r3, %r28
        li      %r4, 0
        addi    %r5, %r27, -1
        bl      _tyDisplay_80318714
        mr      %r3, %r28
        addi    %r4, %r27, 1
        mr      %r5, %r29
        bl      _tyDisplay_80318714
g_models:
        li      %r28, 0
        b       g_model_test
g_model:
        slwi    %r29, %r28, 3
        add     %r29, %r29, %r31
        lwz     %r3, 0x14(%r29)
        bl      _tyDisplay_8031BC54
        stw     %r3, 0x78(%r30)
        lwz     %r3, 0x78(%r30)
        cmpwi   %r3, 0
        beq     g_model_next
        slwi    %r27, %r28, 2
        lis     %r4, 0x804D
        lwz     %r4, 0x6F10(%r4)
        lwz     %r5, 0x28(%r3)
        stwx    %r5, %r4, %r27
        place   0x38, 0x97C, 932
        place   0x40, 0x980, 962
g_model_next:
        addi    %r28, %r28, 1
g_model_test:
        lwz     %r0, 8(%r30)
        cmpw    %r28, %r0
        blt     g_model
        lmw     %r27, 92(%r1)
        lfd     %f31, 112(%r1)
        lwz     %r0, 124(%r1)
        mtlr    %r0
        addi    %r1, %r1, 120
        blr
