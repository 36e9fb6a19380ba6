# The developer trophy list's per-frame proc at its guest address, written
# from its steps: the stick scans, the number and row steps with the input
# delay, leaving with b, committing with a or start (the numbers given per
# category, the unlocks and locks, the scene set-up), raising and lowering
# the selected row's number by stick, held y or x and pressed left or right,
# the row move through the integer and float conversions, and the redraw.
# Each four-port poll stops at the first port with a nonzero word.
# pad_to fills with nops up to the offset of the next call.
        .macro pad_to off
        .fill ((\off) - (. - _Toy_80310B48)) / 4, 4, 0x60000000
        .org \off
        .endm
        .globl  _Toy_80310B48
        .text
_Toy_80310B48:
        mflr %r0
        stw %r0, 4(%r1)
        stwu %r1, -192(%r1)
        stfd %f31, 184(%r1)
        stfd %f30, 176(%r1)
        stmw %r26, 152(%r1)
        mr %r29, %r3
        li %r30, 0
        lwz %r31, -18500(%r13)
        lfs %f1, -7432(%r2)
        lfs %f0, -7428(%r2)
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lfs %f31, 32(%r3)
        fcmpo %cr0, %f31, %f1
        bge 1f
        fneg %f2, %f31
        b 2f
1:
        fmr %f2, %f31
2:
        fcmpo %cr0, %f2, %f0
        bgt stick_y
        lfs %f31, 100(%r3)
        fcmpo %cr0, %f31, %f1
        bge 1f
        fneg %f2, %f31
        b 2f
1:
        fmr %f2, %f31
2:
        fcmpo %cr0, %f2, %f0
        bgt stick_y
        lfs %f31, 168(%r3)
        fcmpo %cr0, %f31, %f1
        bge 1f
        fneg %f2, %f31
        b 2f
1:
        fmr %f2, %f31
2:
        fcmpo %cr0, %f2, %f0
        bgt stick_y
        lfs %f31, 236(%r3)
        fcmpo %cr0, %f31, %f1
        bge 1f
        fneg %f2, %f31
        b 2f
1:
        fmr %f2, %f31
2:
        fcmpo %cr0, %f2, %f0
        bgt stick_y
stick_y:
        lfs %f1, -7432(%r2)
        lfs %f0, -7428(%r2)
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lfs %f30, 36(%r3)
        fcmpo %cr0, %f30, %f1
        bge 1f
        fneg %f2, %f30
        b 2f
1:
        fmr %f2, %f30
2:
        fcmpo %cr0, %f2, %f0
        ble 80f
        pad_to 0x11C
        li %r3, 0
        bl gm_801677E8
        b steps
80:
        lfs %f30, 104(%r3)
        fcmpo %cr0, %f30, %f1
        bge 1f
        fneg %f2, %f30
        b 2f
1:
        fmr %f2, %f30
2:
        fcmpo %cr0, %f2, %f0
        ble 81f
        pad_to 0x154
        li %r3, 1
        bl gm_801677E8
        b steps
81:
        lfs %f30, 172(%r3)
        fcmpo %cr0, %f30, %f1
        bge 1f
        fneg %f2, %f30
        b 2f
1:
        fmr %f2, %f30
2:
        fcmpo %cr0, %f2, %f0
        ble 82f
        pad_to 0x18C
        li %r3, 2
        bl gm_801677E8
        b steps
82:
        lfs %f30, 240(%r3)
        fcmpo %cr0, %f30, %f1
        bge 1f
        fneg %f2, %f30
        b 2f
1:
        fmr %f2, %f30
2:
        fcmpo %cr0, %f2, %f0
        ble steps
        pad_to 0x1C4
        li %r3, 3
        bl gm_801677E8
steps:
        lfs %f3, -7132(%r2)
        lfs %f4, -7128(%r2)
        fcmpo %cr0, %f31, %f3
        bge 1f
        lfs %f30, -7424(%r2)
        lfs %f31, -7432(%r2)
        b delay
1:
        fcmpo %cr0, %f31, %f4
        ble 2f
        lfs %f30, -7148(%r2)
        lfs %f31, -7432(%r2)
        b delay
2:
        fcmpo %cr0, %f30, %f3
        bge 3f
        lfs %f30, -7432(%r2)
        lfs %f31, -7424(%r2)
        b delay
3:
        fcmpo %cr0, %f30, %f4
        ble 4f
        lfs %f30, -7432(%r2)
        lfs %f31, -7148(%r2)
        b delay
4:
        lfs %f30, -7432(%r2)
        lfs %f31, -7432(%r2)
        li %r0, 0
        stb %r0, 5(%r31)
delay:
        lbz %r3, 5(%r31)
        cmplwi %r3, 0
        beq poll_leave
        subi %r0, %r3, 1
        stb %r0, 5(%r31)
        b done
poll_leave:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 8(%r3)
        cmplwi %r28, 0
        beq 90f
        pad_to 0x26C
        li %r3, 0
        bl gm_801677E8
        b test_leave
90:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 76(%r3)
        cmplwi %r28, 0
        beq 91f
        pad_to 0x290
        li %r3, 1
        bl gm_801677E8
        b test_leave
91:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 144(%r3)
        cmplwi %r28, 0
        beq 92f
        pad_to 0x2B4
        li %r3, 2
        bl gm_801677E8
        b test_leave
92:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 212(%r3)
        cmplwi %r28, 0
        beq test_leave
        pad_to 0x2D8
        li %r3, 3
        bl gm_801677E8
test_leave:
        rlwinm. %r0, %r28, 0, 22, 22
        beq poll_commit
        li %r3, 0
        bl lbAudioAx_80024030
        mr %r3, %r29
        bl TUL_GObjFree
        li %r0, 0
        stw %r0, 0(%r31)
        lis %r3, 0x804A
        li %r0, 1
        stb %r0, 0x2850(%r3)
        b done
poll_commit:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 8(%r3)
        cmplwi %r28, 0
        beq 90f
        pad_to 0x334
        li %r3, 0
        bl gm_801677E8
        b test_commit
90:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 76(%r3)
        cmplwi %r28, 0
        beq 91f
        pad_to 0x358
        li %r3, 1
        bl gm_801677E8
        b test_commit
91:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 144(%r3)
        cmplwi %r28, 0
        beq 92f
        pad_to 0x37C
        li %r3, 2
        bl gm_801677E8
        b test_commit
92:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 212(%r3)
        cmplwi %r28, 0
        beq test_commit
        pad_to 0x3A0
        li %r3, 3
        bl gm_801677E8
test_commit:
        andi. %r0, %r28, 0x1100
        beq raise
        li %r3, 1
        bl lbAudioAx_80024030
        bl Toy_80311960
        li %r26, 0
        mr %r27, %r31
commit_row:
        lha %r0, 6(%r27)
        cmpwi %r0, 0
        beq commit_zero
        extsb %r3, %r26
        li %r4, 0
        li %r5, 0
        pad_to 0x3E4
        bl Toy_80305918
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 8(%r3)
        cmplwi %r28, 0
        beq 90f
        pad_to 0x400
        li %r3, 0
        bl gm_801677E8
        b test_order
90:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 76(%r3)
        cmplwi %r28, 0
        beq 91f
        pad_to 0x424
        li %r3, 1
        bl gm_801677E8
        b test_order
91:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 144(%r3)
        cmplwi %r28, 0
        beq 92f
        pad_to 0x448
        li %r3, 2
        bl gm_801677E8
        b test_order
92:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 212(%r3)
        cmplwi %r28, 0
        beq test_order
        pad_to 0x46C
        li %r3, 3
        bl gm_801677E8
test_order:
        rlwinm. %r0, %r28, 0, 19, 19
        beq commit_random
        mr %r3, %r26
        lha %r4, 6(%r27)
        li %r5, 0
        bl _Toy_803053C4
        b commit_next
commit_random:
        mr %r3, %r26
        lha %r4, 6(%r27)
        li %r5, 1
        bl _Toy_803053C4
        b commit_next
commit_zero:
        cmpwi %r26, 2
        bne commit_next
        li %r3, 2
        li %r4, 0
        li %r5, 0
        bl Toy_80305918
commit_next:
        addi %r26, %r26, 1
        addi %r27, %r27, 2
        cmpwi %r26, 9
        blt commit_row
        li %r3, 0
        li %r4, 1
        li %r5, 0
        bl Toy_80305918
        li %r3, 1
        li %r4, 1
        li %r5, 0
        bl Toy_80305918
        li %r3, 8
        li %r4, 1
        li %r5, 0
        bl Toy_80305918
        li %r3, 3
        li %r4, 1
        li %r5, 0
        bl Toy_80305918
        lwz %r3, -18440(%r13)
        bl DevText_HideBackground
        lwz %r3, -18440(%r13)
        bl DevText_HideText
        bl Toy_80310324
        mr %r3, %r29
        bl TUL_GObjFree
        li %r0, 0
        stw %r0, 0(%r31)
        b done
raise:
        lfs %f0, -7432(%r2)
        fcmpo %cr0, %f30, %f0
        bgt raise_do
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 0(%r3)
        cmplwi %r28, 0
        beq 90f
        pad_to 0x560
        li %r3, 0
        bl gm_801677E8
        b test_y
90:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 68(%r3)
        cmplwi %r28, 0
        beq 91f
        pad_to 0x584
        li %r3, 1
        bl gm_801677E8
        b test_y
91:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 136(%r3)
        cmplwi %r28, 0
        beq 92f
        pad_to 0x5A8
        li %r3, 2
        bl gm_801677E8
        b test_y
92:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 204(%r3)
        cmplwi %r28, 0
        beq test_y
        pad_to 0x5CC
        li %r3, 3
        bl gm_801677E8
test_y:
        rlwinm. %r0, %r28, 0, 20, 20
        bne raise_do
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 8(%r3)
        cmplwi %r28, 0
        beq 90f
        pad_to 0x5FC
        li %r3, 0
        bl gm_801677E8
        b test_left
90:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 76(%r3)
        cmplwi %r28, 0
        beq 91f
        pad_to 0x620
        li %r3, 1
        bl gm_801677E8
        b test_left
91:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 144(%r3)
        cmplwi %r28, 0
        beq 92f
        pad_to 0x644
        li %r3, 2
        bl gm_801677E8
        b test_left
92:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 212(%r3)
        cmplwi %r28, 0
        beq test_left
        pad_to 0x668
        li %r3, 3
        bl gm_801677E8
test_left:
        rlwinm. %r0, %r28, 0, 31, 31
        beq lower
raise_do:
        li %r3, 2
        bl lbAudioAx_80024030
        lbz %r0, 4(%r31)
        slwi %r0, %r0, 1
        add %r3, %r31, %r0
        lha %r4, 6(%r3)
        addi %r4, %r4, 1
        sth %r4, 6(%r3)
        lbz %r3, 4(%r31)
        pad_to 0x6A4
        bl Toy_80304B94
        lbz %r0, 4(%r31)
        slwi %r0, %r0, 1
        add %r4, %r31, %r0
        lha %r0, 6(%r4)
        cmpw %r3, %r0
        bge raise_held
        lbz %r3, 4(%r31)
        pad_to 0x6C8
        bl Toy_80304B94
        lbz %r0, 4(%r31)
        slwi %r0, %r0, 1
        add %r4, %r31, %r0
        sth %r3, 6(%r4)
raise_held:
        li %r0, 4
        stb %r0, 5(%r31)
        li %r30, 1
lower:
        lfs %f0, -7432(%r2)
        fcmpo %cr0, %f30, %f0
        blt lower_do
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 0(%r3)
        cmplwi %r28, 0
        beq 90f
        pad_to 0x71C
        li %r3, 0
        bl gm_801677E8
        b test_x
90:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 68(%r3)
        cmplwi %r28, 0
        beq 91f
        pad_to 0x740
        li %r3, 1
        bl gm_801677E8
        b test_x
91:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 136(%r3)
        cmplwi %r28, 0
        beq 92f
        pad_to 0x764
        li %r3, 2
        bl gm_801677E8
        b test_x
92:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 204(%r3)
        cmplwi %r28, 0
        beq test_x
        pad_to 0x788
        li %r3, 3
        bl gm_801677E8
test_x:
        rlwinm. %r0, %r28, 0, 21, 21
        bne lower_do
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 8(%r3)
        cmplwi %r28, 0
        beq 90f
        pad_to 0x7B8
        li %r3, 0
        bl gm_801677E8
        b test_right
90:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 76(%r3)
        cmplwi %r28, 0
        beq 91f
        pad_to 0x7DC
        li %r3, 1
        bl gm_801677E8
        b test_right
91:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 144(%r3)
        cmplwi %r28, 0
        beq 92f
        pad_to 0x800
        li %r3, 2
        bl gm_801677E8
        b test_right
92:
        lis %r3, 0x804C
        addi %r3, %r3, 0x20BC
        lwz %r28, 212(%r3)
        cmplwi %r28, 0
        beq test_right
        pad_to 0x824
        li %r3, 3
        bl gm_801677E8
test_right:
        rlwinm. %r0, %r28, 0, 30, 30
        beq row_move
lower_do:
        li %r3, 2
        bl lbAudioAx_80024030
        lbz %r0, 4(%r31)
        slwi %r0, %r0, 1
        add %r3, %r31, %r0
        lha %r4, 6(%r3)
        subi %r4, %r4, 1
        sth %r4, 6(%r3)
        lha %r0, 6(%r3)
        cmpwi %r0, 0
        bge 1f
        li %r0, 0
        sth %r0, 6(%r3)
1:
        li %r0, 4
        stb %r0, 5(%r31)
        li %r30, 1
row_move:
        lfs %f0, -7432(%r2)
        fcmpo %cr0, %f30, %f0
        bne redraw
        fcmpo %cr0, %f31, %f0
        beq redraw
        pad_to 0x89C
        li %r3, 2
        bl lbAudioAx_80024030
        lbz %r3, 4(%r31)
        lis %r0, 0x4330
        stw %r0, 144(%r1)
        xoris %r3, %r3, 0x8000
        stw %r3, 148(%r1)
        lfd %f0, 144(%r1)
        lfd %f1, -7440(%r2)
        fsubs %f0, %f0, %f1
        fadds %f0, %f0, %f31
        fctiwz %f0, %f0
        stfd %f0, 136(%r1)
        lwz %r0, 140(%r1)
        stb %r0, 4(%r31)
        lbz %r0, 4(%r31)
        extsb %r0, %r0
        cmpwi %r0, 0
        bge 1f
        li %r0, 0
        stb %r0, 4(%r31)
1:
        lbz %r0, 4(%r31)
        cmplwi %r0, 8
        ble 2f
        li %r0, 8
        stb %r0, 4(%r31)
2:
        li %r0, 8
        stb %r0, 5(%r31)
        li %r30, 1
redraw:
        pad_to 0x914
        cmpwi %r30, 0
        beq done
        lwz %r3, -18440(%r13)
        bl DevText_Erase
        lwz %r3, -18440(%r13)
        li %r4, 0
        li %r5, 0
        bl DevText_SetCursorXY
        li %r26, 0
        mr %r27, %r31
        pad_to 0x944
redraw_row:
        lbz %r0, 4(%r31)
        cmpw %r26, %r0
        bne redraw_other
        mr %r3, %r26
        lha %r4, 6(%r27)
        li %r5, 1
        bl _Toy_803109A0
        b redraw_next
redraw_other:
        mr %r3, %r26
        lha %r4, 6(%r27)
        li %r5, 0
        bl _Toy_803109A0
redraw_next:
        addi %r26, %r26, 1
        addi %r27, %r27, 2
        cmpwi %r26, 9
        blt redraw_row
done:
        lmw %r26, 152(%r1)
        lfd %f31, 184(%r1)
        lfd %f30, 176(%r1)
        lwz %r0, 196(%r1)
        addi %r1, %r1, 192
        mtlr %r0
        blr
