# The disc driver's file system (dvdfs) and FST load (fstload): the path
# walk with the register roles its description gives, the file handles, the
# file-relative read and the three-step load with its callback. The small
# globals through r13 (0x804DB6A0).
        .set    boot_info, -17448
        .set    fst_start, -17444
        .set    fst_string_start, -17440
        .set    max_entry_num, -17436
        .set    current_directory, -17432
        .set    long_file_name_flag, -17428
        .set    status, -17344
        .set    bb2, -17340
        .set    id_tmp, -17336
        .set    file_name, -23320
        .macro  code reg, addr
        lis     \reg, (\addr)@ha
        addi    \reg, \reg, (\addr)@l
        .endm
        .macro  function name
        .section .text.\name, "ax"
        .globl  \name
\name:
        .endm

        function __DVDFSInit
        lis     %r3, 0x8000
        stw     %r3, boot_info(%r13)
        lwz     %r3, boot_info(%r13)
        lwz     %r0, 0x38(%r3)
        stw     %r0, fst_start(%r13)
        cmpwi   %r0, 0
        beqlr
        mr      %r3, %r0
        lwz     %r0, 8(%r3)
        stw     %r0, max_entry_num(%r13)
        mulli   %r0, %r0, 12
        add     %r0, %r3, %r0
        stw     %r0, fst_string_start(%r13)
        blr

# r23 the component, r25 the path, r26 the directory (then the entry), r27
# the component's length, r28 the scan (then index x 12), r29 the searched
# directory x 12, r30 more components, r31 the short-name message; r24 the
# extension, r20/r21 the two names, r22 the FST name's byte.
        function DVDConvertPathToEntrynum
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stmw    %r20, 24(%r1)
        mr      %r23, %r3
        mr      %r25, %r3
        lis     %r3, 0x8040
        addi    %r31, %r3, 0x0D80
        lwz     %r26, current_directory(%r13)
10:     lbz     %r3, 0(%r23)
        extsb   %r0, %r3
        cmpwi   %r0, 0
        bne     11f
        mr      %r3, %r26
        b       90f
11:     cmpwi   %r0, '/'
        bne     12f
        li      %r26, 0
        addi    %r23, %r23, 1
        b       10b
12:     cmpwi   %r0, '.'
        bne     20f
        lbz     %r3, 1(%r23)
        extsb   %r0, %r3
        cmpwi   %r0, '.'
        bne     14f
        lbz     %r3, 2(%r23)
        extsb   %r0, %r3
        cmpwi   %r0, '/'
        bne     13f
        lwz     %r3, fst_start(%r13)
        mulli   %r0, %r26, 12
        add     %r3, %r3, %r0
        lwz     %r26, 4(%r3)
        addi    %r23, %r23, 3
        b       10b
13:     cmpwi   %r0, 0
        bne     20f
        lwz     %r3, fst_start(%r13)
        mulli   %r0, %r26, 12
        add     %r3, %r3, %r0
        lwz     %r3, 4(%r3)
        b       90f
14:     cmpwi   %r0, '/'
        bne     15f
        addi    %r23, %r23, 2
        b       10b
15:     cmpwi   %r0, 0
        bne     20f
        mr      %r3, %r26
        b       90f
# The name: r4 illegal, r5 an extension seen.
20:     lwz     %r0, long_file_name_flag(%r13)
        mr      %r28, %r23
        cmpwi   %r0, 0
        bne     30f
        li      %r4, 0
        li      %r5, 0
21:     lbz     %r3, 0(%r28)
        extsb   %r0, %r3
        cmpwi   %r0, 0
        beq     25f
        cmpwi   %r0, '/'
        beq     25f
        cmpwi   %r0, '.'
        bne     23f
        subf    %r3, %r23, %r28
        cmpwi   %r3, 8
        bgt     22f
        cmpwi   %r5, 0
        bne     22f
        addi    %r24, %r28, 1
        li      %r5, 1
        b       24f
22:     li      %r4, 1
        b       25f
23:     cmpwi   %r0, ' '
        bne     24f
        li      %r4, 1
24:     addi    %r28, %r28, 1
        b       21b
25:     cmpwi   %r5, 0
        beq     26f
        subf    %r3, %r24, %r28
        cmpwi   %r3, 3
        ble     26f
        li      %r4, 1
26:     cmpwi   %r4, 0
        beq     40f
        addi    %r3, %r13, file_name
        li      %r4, 376
        mr      %r5, %r31
        mr      %r6, %r25
        crclr   6
        bl      OSVozaz
        b       40f
30:     lbz     %r3, 0(%r28)
        extsb   %r0, %r3
        cmpwi   %r0, 0
        beq     40f
        cmpwi   %r0, '/'
        beq     40f
        addi    %r28, %r28, 1
        b       30b
40:     lbz     %r3, 0(%r28)
        li      %r30, 0
        extsb   %r0, %r3
        cmpwi   %r0, 0
        beq     41f
        li      %r30, 1
41:     mulli   %r29, %r26, 12
        subf    %r27, %r23, %r28
        addi    %r26, %r26, 1
# The search among the directory's children.
50:     lwz     %r3, fst_start(%r13)
        add     %r3, %r3, %r29
        lwz     %r0, 8(%r3)
        cmplw   %r26, %r0
        bge     80f
        lwz     %r3, fst_start(%r13)
        mulli   %r28, %r26, 12
        lwzx    %r4, %r3, %r28
        rlwinm. %r0, %r4, 0, 0, 7
        bne     51f
        cmpwi   %r30, 1
        beq     60f
51:     lwz     %r3, fst_string_start(%r13)
        clrlwi  %r0, %r4, 8
        add     %r20, %r3, %r0
        mr      %r21, %r23
52:     lbz     %r3, 0(%r20)
        extsb   %r0, %r3
        cmpwi   %r0, 0
        beq     55f
        extsb   %r3, %r3
        bl      tolower
        mr      %r22, %r3
        lbz     %r3, 0(%r21)
        extsb   %r3, %r3
        bl      tolower
        addi    %r20, %r20, 1
        addi    %r21, %r21, 1
        cmpw    %r3, %r22
        bne     60f
        b       52b
55:     lbz     %r3, 0(%r21)
        extsb   %r0, %r3
        cmpwi   %r0, '/'
        beq     56f
        cmpwi   %r0, 0
        bne     60f
56:     cmpwi   %r30, 0
        bne     57f
        mr      %r3, %r26
        b       90f
57:     add     %r23, %r23, %r27
        addi    %r23, %r23, 1
        b       10b
60:     lwz     %r3, fst_start(%r13)
        mulli   %r28, %r26, 12
        lwzx    %r0, %r3, %r28
        rlwinm. %r0, %r0, 0, 0, 7
        beq     61f
        add     %r3, %r3, %r28
        lwz     %r26, 8(%r3)
        b       50b
61:     addi    %r26, %r26, 1
        b       50b
80:     li      %r3, -1
90:     lmw     %r20, 24(%r1)
        lwz     %r0, 76(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr

        function DVDFastOpen
        cmpwi   %r3, 0
        blt     1f
        lwz     %r0, max_entry_num(%r13)
        cmplw   %r3, %r0
        bge     1f
        lwz     %r5, fst_start(%r13)
        mulli   %r6, %r3, 12
        lwzx    %r0, %r5, %r6
        rlwinm. %r0, %r0, 0, 0, 7
        bne     1f
        lwz     %r5, fst_start(%r13)
        add     %r7, %r5, %r6
        lwz     %r0, 4(%r7)
        stw     %r0, 48(%r4)
        lwz     %r5, fst_start(%r13)
        add     %r7, %r5, %r6
        lwz     %r0, 8(%r7)
        stw     %r0, 52(%r4)
        li      %r0, 0
        stw     %r0, 56(%r4)
        stw     %r0, 12(%r4)
        li      %r3, 1
        blr
1:      li      %r3, 0
        blr

        function DVDClose
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      DVDCancel
        li      %r3, 1
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# r26 the handle, r27 the destination, r28 the length, r29 the offset, r30
# the callback, r31 the priority.
        function DVDReadAsyncPrio
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r26, 32(%r1)
        mr      %r26, %r3
        mr      %r27, %r4
        mr      %r28, %r5
        mr      %r30, %r7
        mr      %r31, %r8
        mr.     %r29, %r6
        blt     1f
        lwz     %r0, 52(%r26)
        cmplw   %r29, %r0
        blt     2f
1:      addi    %r3, %r13, file_name
        li      %r4, 739
        code    %r5, 0x80400E48
        crclr   6
        bl      OSVozaz
2:      add.    %r4, %r28, %r29
        blt     3f
        lwz     %r3, 52(%r26)
        addi    %r0, %r3, 32
        cmplw   %r4, %r0
        blt     4f
3:      addi    %r3, %r13, file_name
        li      %r4, 745
        code    %r5, 0x80400E48
        crclr   6
        bl      OSVozaz
4:      stw     %r30, 56(%r26)
        mr      %r3, %r26
        mr      %r4, %r27
        mr      %r5, %r28
        lwz     %r6, 48(%r26)
        add     %r6, %r6, %r29
        code    %r7, 0x80337DB8
        mr      %r8, %r31
        bl      DVDReadAbsAsyncPrio
        li      %r3, 1
        lmw     %r26, 32(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        function cbForReadAsync
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r12, 56(%r4)
        cmpwi   %r12, 0
        beq     1f
        mtctr   %r12
        bctrl
1:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# r31 the request.
        function cb
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r4
        cmpwi   %r3, 0
        ble     5f
        lwz     %r0, status(%r13)
        cmpwi   %r0, 0
        bne     2f
        li      %r0, 1
        stw     %r0, status(%r13)
        mr      %r3, %r31
        lwz     %r4, bb2(%r13)
        li      %r5, 32
        li      %r6, 0x420
        code    %r7, 0x8033A4A0
        bl      DVDReadAbsAsyncForBS
        b       9f
2:      cmpwi   %r0, 1
        bne     9f
        li      %r0, 2
        stw     %r0, status(%r13)
        mr      %r3, %r31
        lwz     %r4, bb2(%r13)
        lwz     %r4, 16(%r4)
        lwz     %r5, bb2(%r13)
        lwz     %r5, 8(%r5)
        addi    %r5, %r5, 31
        rlwinm  %r5, %r5, 0, 0, 26
        lwz     %r6, bb2(%r13)
        lwz     %r6, 4(%r6)
        code    %r7, 0x8033A4A0
        bl      DVDReadAbsAsyncForBS
        b       9f
5:      cmpwi   %r3, -4
        bne     9f
        li      %r0, 0
        stw     %r0, status(%r13)
        bl      DVDReset
        mr      %r3, %r31
        lwz     %r4, id_tmp(%r13)
        code    %r5, 0x8033A4A0
        bl      DVDReadDiskID
9:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

# r31 the strings from 0x80400FD8, r30 the identity at 0x80000000.
        function __fstLoad
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stw     %r31, 92(%r1)
        stw     %r30, 88(%r1)
        bl      OSGetArenaHi
        addi    %r3, %r1, 43
        rlwinm  %r3, %r3, 0, 0, 26
        stw     %r3, id_tmp(%r13)
        code    %r3, 0x804A7660
        stw     %r3, bb2(%r13)
        bl      DVDReset
        code    %r3, 0x804A7698
        lwz     %r4, id_tmp(%r13)
        code    %r5, 0x8033A4A0
        bl      DVDReadDiskID
1:      bl      DVDGetDriveStatus
        cmpwi   %r3, 0
        bne     1b
        lwz     %r3, bb2(%r13)
        lwz     %r0, 16(%r3)
        lis     %r4, 0x8000
        stw     %r0, 0x38(%r4)
        lwz     %r3, bb2(%r13)
        lwz     %r0, 12(%r3)
        stw     %r0, 0x3C(%r4)
        lis     %r3, 0x8000
        lwz     %r4, id_tmp(%r13)
        li      %r5, 32
        bl      memcpy
        code    %r31, 0x80400FD8
        lis     %r30, 0x8000
        addi    %r3, %r31, 0x18
        crclr   6
        bl      OSReport
        lbz     %r4, 0(%r30)
        extsb   %r4, %r4
        lbz     %r5, 1(%r30)
        extsb   %r5, %r5
        lbz     %r6, 2(%r30)
        extsb   %r6, %r6
        lbz     %r7, 3(%r30)
        extsb   %r7, %r7
        mr      %r3, %r31
        crclr   6
        bl      OSReport
        lbz     %r4, 4(%r30)
        extsb   %r4, %r4
        lbz     %r5, 5(%r30)
        extsb   %r5, %r5
        addi    %r3, %r31, 0x1C
        crclr   6
        bl      OSReport
        lbz     %r4, 6(%r30)
        addi    %r3, %r31, 0x34
        crclr   6
        bl      OSReport
        lbz     %r4, 7(%r30)
        addi    %r3, %r31, 0x48
        crclr   6
        bl      OSReport
        lbz     %r0, 8(%r30)
        cmpwi   %r0, 0
        addi    %r4, %r13, 0x804D5B9C - 0x804DB6A0
        beq     2f
        addi    %r4, %r13, 0x804D5BA0 - 0x804DB6A0
2:      addi    %r3, %r31, 0x5C
        crclr   6
        bl      OSReport
        addi    %r3, %r31, 0x18
        crclr   6
        bl      OSReport
        lwz     %r3, bb2(%r13)
        lwz     %r3, 16(%r3)
        bl      OSSetArenaHi
        lwz     %r0, 100(%r1)
        lwz     %r31, 92(%r1)
        lwz     %r30, 88(%r1)
        addi    %r1, %r1, 96
        mtlr    %r0
        blr
