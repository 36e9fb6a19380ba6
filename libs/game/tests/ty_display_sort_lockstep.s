# The trophy display's two quicksorts of 8-byte entries, by the single key at
# +4, smallest first, and by the signed key at +4, largest first: the middle
# entry as pivot, one level of the recursion unrolled, each swap through its
# own temporary in the frame.
        .text
        .globl  _tyDisplay_8031830C
        .globl  _tyDisplay_80318714

        # Exchange the entries at a and b through the frame's temporary t.
        .macro  swap a, b, t
        lwz     %r10, 0(\a)
        lwz     %r11, 4(\a)
        stw     %r10, \t(%r1)
        stw     %r11, \t+4(%r1)
        lwz     %r10, 0(\b)
        lwz     %r11, 4(\b)
        stw     %r10, 0(\a)
        stw     %r11, 4(\a)
        lwz     %r10, \t(%r1)
        lwz     %r11, \t+4(%r1)
        stw     %r10, 0(\b)
        stw     %r11, 4(\b)
        .endm

        # r12 := the pivot's final index of the entries lo..hi (r31 = v).
        .macro  partition lo, hi, tp, tl, tf, by_single
        add     %r5, \lo, \hi
        srawi   %r5, %r5, 1
        addze   %r5, %r5
        slwi    %r6, \lo, 3
        add     %r6, %r6, %r31
        cmpw    %r5, \lo
        beq     1f
        slwi    %r7, %r5, 3
        add     %r7, %r7, %r31
        swap    %r6, %r7, \tp
1:
        mr      %r12, \lo
        addi    %r8, \lo, 1
2:
        cmpw    %r8, \hi
        bgt     3f
        slwi    %r7, %r8, 3
        add     %r7, %r7, %r31
        .if \by_single
        lfs     %f0, 4(%r7)
        lfs     %f1, 4(%r6)
        fcmpo   %cr0, %f0, %f1
        bge     4f
        .else
        lwz     %r9, 4(%r7)
        lwz     %r10, 4(%r6)
        cmpw    %r9, %r10
        ble     4f
        .endif
        addi    %r12, %r12, 1
        cmpw    %r12, %r8
        beq     4f
        slwi    %r9, %r12, 3
        add     %r9, %r9, %r31
        swap    %r9, %r7, \tl
4:
        addi    %r8, %r8, 1
        b       2b
3:
        cmpw    %r12, \lo
        beq     5f
        slwi    %r9, %r12, 3
        add     %r9, %r9, %r31
        swap    %r6, %r9, \tf
5:
        .endm

        .macro  sort name, by_single
\name:
        stwu    %r1, -0x80(%r1)
        mflr    %r0
        stw     %r0, 0x7C(%r1)
        stw     %r31, 0x78(%r1)
        stw     %r30, 0x74(%r1)
        stw     %r29, 0x70(%r1)
        stw     %r28, 0x6C(%r1)
        stw     %r27, 0x08(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        cmpw    %r30, %r29
        bge     9f
        partition %r30, %r29, 0x64, 0x5C, 0x54, \by_single
        mr      %r28, %r12
        addi    %r0, %r28, -1
        cmpw    %r30, %r0
        bge     8f
        addi    %r27, %r28, -1
        partition %r30, %r27, 0x4C, 0x44, 0x38, \by_single
        mr      %r27, %r12
        mr      %r3, %r31
        mr      %r4, %r30
        addi    %r5, %r27, -1
        bl      \name
        mr      %r3, %r31
        addi    %r4, %r27, 1
        addi    %r5, %r28, -1
        bl      \name
8:
        addi    %r0, %r28, 1
        cmpw    %r0, %r29
        bge     9f
        addi    %r27, %r28, 1
        partition %r27, %r29, 0x2C, 0x24, 0x18, \by_single
        mr      %r27, %r12
        mr      %r3, %r31
        addi    %r4, %r28, 1
        addi    %r5, %r27, -1
        bl      \name
        mr      %r3, %r31
        addi    %r4, %r27, 1
        mr      %r5, %r29
        bl      \name
9:
        lwz     %r27, 0x08(%r1)
        lwz     %r28, 0x6C(%r1)
        lwz     %r29, 0x70(%r1)
        lwz     %r30, 0x74(%r1)
        lwz     %r31, 0x78(%r1)
        lwz     %r0, 0x7C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x80
        blr
        .endm

        sort    _tyDisplay_8031830C, 1
        .org    0x408
        sort    _tyDisplay_80318714, 0
