# The race-track cars' state change, written from its steps at its guest
# address: the refused states, the release of a pool joint, the timers, and
# the entry of a car with its probe, pool pick, fields, sound and joint.
        .text
        .globl  grTremlow_801EE398
        .set    PARAM, -0x4CD8          # yakumono_param from r13
        .set    JOINT_FILE, -0x6FF8     # 0x804D46A8 from r13

        # r26 := the timer drawn between the integers of P+0x5C and P+0x60.
        .macro  timer
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x5C(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 16(%r1)
        lwz     %r25, 20(%r1)
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x60(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 16(%r1)
        lwz     %r26, 20(%r1)
        cmpw    %r25, %r26
        ble     1f
        sub     %r3, %r25, %r26
        bl      TUL_Randi
        add     %r26, %r26, %r3
        b       3f
1:      bge     2f
        sub     %r3, %r26, %r25
        bl      TUL_Randi
        add     %r26, %r25, %r3
        b       3f
2:      mr      %r26, %r25
3:
        .endm

        # The result word 1, then \reg into the state field; done.
        .macro  finish reg
        li      %r0, 1
        stw     %r0, 8(%r1)
        lbz     %r0, 0(%r28)
        rlwimi  %r0, \reg, 2, 24, 29
        stb     %r0, 0(%r28)
        b       done
        .endm

grTremlow_801EE398:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -128(%r1)
        stfd    %f30, 80(%r1)
        stfd    %f31, 88(%r1)
        stmw    %r25, 100(%r1)
        li      %r0, 0
        stw     %r0, 8(%r1)
        lwz     %r31, 0x2C(%r3)
        mr      %r30, %r4
        mr      %r29, %r5
        slwi    %r0, %r30, 6
        add     %r28, %r31, %r0
        addi    %r28, %r28, 0xD4
        addi    %r0, %r29, -1
        cmplwi  %r0, 9
        bgt     done
        cmpwi   %r29, 1
        beq     release
        cmpwi   %r29, 5
        beq     enter
        cmpwi   %r29, 6
        beq     enter
        cmpwi   %r29, 7
        beq     leave
        cmpwi   %r29, 8
        beq     leave
        cmpwi   %r29, 9
        beq     park
        cmpwi   %r29, 10
        beq     mark
        timer
        stw     %r26, 0x1C(%r28)
        finish  %r29

release:
        lwz     %r3, 0xC8(%r31)
        lhz     %r0, 0(%r28)
        rlwinm  %r0, %r0, 30, 25, 29
        lwzx    %r3, %r3, %r0
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        lfs     %f1, 0x0C(%r28)
        lwz     %r3, 0xCC(%r31)
        lhz     %r0, 0(%r28)
        rlwinm  %r0, %r0, 28, 27, 31
        lis     %r5, zero@ha
        lfs     %f0, zero@l(%r5)
        fcmpo   %cr0, %f1, %f0
        li      %r4, 2
        bng     1f
        li      %r4, 0
1:      stbx    %r4, %r3, %r0
        li      %r5, 1
        finish  %r5

leave:
        li      %r0, 1000
        stw     %r0, 0x1C(%r28)
        finish  %r29

park:
        lbz     %r0, 0(%r28)
        li      %r5, 9
        rlwimi  %r0, %r5, 2, 24, 29
        stb     %r0, 0(%r28)
        b       done

mark:
        li      %r0, 20
        stw     %r0, 0x1C(%r28)
        finish  %r29

enter:
        cmpwi   %r29, 5
        bne     1f
        bl      Stage_GetBlastZoneRightOffset
        b       2f
1:      bl      Stage_GetBlastZoneLeftOffset
2:      fmr     %f31, %f1
        lwz     %r3, PARAM(%r13)
        lfs     %f30, 0x68(%r3)
        bl      Ground_801C0498
        cmpwi   %r29, 5
        bne     3f
        fmadds  %f0, %f30, %f1, %f31
        b       4f
3:      fnmsubs %f0, %f30, %f1, %f31
4:      stfs    %f0, 24(%r1)
        lis     %r5, zero@ha
        lfs     %f1, zero@l(%r5)
        stfs    %f1, 32(%r1)
        stfs    %f1, 28(%r1)
        addi    %r3, %r1, 24
        li      %r4, 0
        lis     %r5, thousand@ha
        lfs     %f1, thousand@l(%r5)
        bl      grTremlow_801EC58C
        stfs    %f1, 28(%r1)
        lfs     %f0, 28(%r1)
        lis     %r5, lowest@ha
        lfs     %f1, lowest@l(%r5)
        fcmpu   %cr0, %f0, %f1
        beq     done
        li      %r26, 0
        li      %r27, 0
count:
        lwz     %r3, 0xCC(%r31)
        lbzx    %r0, %r3, %r27
        cmpwi   %r0, 0
        bne     5f
        addi    %r26, %r26, 1
5:      addi    %r27, %r27, 1
        cmpwi   %r27, 30
        blt     count
        cmpwi   %r26, 0
        beq     done
        mr      %r3, %r26
        bl      TUL_Randi
        mr      %r26, %r3
        li      %r27, 0
pick:
        lwz     %r3, 0xCC(%r31)
        lbzx    %r0, %r3, %r27
        cmpwi   %r0, 0
        bne     6f
        addi    %r26, %r26, -1
        cmpwi   %r26, 0
        blt     picked
6:      addi    %r27, %r27, 1
        cmpwi   %r27, 30
        blt     pick
picked:
        lhz     %r0, 0(%r28)
        rlwimi  %r0, %r27, 4, 23, 27
        sth     %r0, 0(%r28)
        lbz     %r0, 0(%r28)
        rlwinm  %r0, %r0, 0, 31, 29
        stb     %r0, 0(%r28)
        lfs     %f0, 24(%r1)
        stfs    %f0, 0x0C(%r28)
        lwz     %r3, PARAM(%r13)
        lfs     %f31, 0x2C(%r3)
        bl      Ground_801C0498
        lfs     %f0, 28(%r1)
        fmadds  %f0, %f31, %f1, %f0
        stfs    %f0, 0x10(%r28)
        lis     %r5, zero@ha
        lfs     %f1, zero@l(%r5)
        stfs    %f1, 0x14(%r28)
        lfs     %f0, 24(%r1)
        stfs    %f0, 0x04(%r28)
        stfs    %f1, 0x08(%r28)
        stfs    %f1, 0x20(%r28)
        stfs    %f1, 0x24(%r28)
        stfs    %f1, 0x28(%r28)
        stfs    %f1, 0x2C(%r28)
        bl      TUL_Randf
        lis     %r5, two_pi@ha
        lfd     %f0, two_pi@l(%r5)
        fmul    %f0, %f0, %f1
        frsp    %f0, %f0
        stfs    %f0, 0x30(%r28)
        bl      Ground_801C0498
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x34(%r3)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x34(%r28)
        lis     %r5, zero@ha
        lfs     %f0, zero@l(%r5)
        stfs    %f0, 0x38(%r28)
        timer
        stw     %r26, 0x1C(%r28)
        lwz     %r3, 0xCC(%r31)
        li      %r0, 1
        stbx    %r0, %r3, %r27
        lis     %r5, zero@ha
        lfs     %f0, zero@l(%r5)
        stfs    %f0, 0x18(%r28)
        li      %r3, 4
        bl      TUL_Randi
        slwi    %r0, %r3, 2
        lis     %r5, 0x803E
        addi    %r5, %r5, 0x3010
        lwzx    %r5, %r5, %r0
        mr      %r3, %r31
        mr      %r4, %r27
        bl      Ground_801C5440
        lfs     %f1, 0x18(%r28)
        mr      %r3, %r31
        mr      %r4, %r30
        bl      Ground_801C5630
        lwz     %r3, 0xC8(%r31)
        slwi    %r0, %r27, 2
        lwzx    %r3, %r3, %r0
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        lwz     %r3, 0xC8(%r31)
        slwi    %r0, %r27, 2
        lwzx    %r26, %r3, %r0
        cmplwi  %r26, 0
        bne     7f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 916
        lis     %r5, 0x803E
        addi    %r5, %r5, 0x2FD8
        bl      __assert
7:      addic.  %r0, %r28, 0x0C
        bne     8f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 917
        lis     %r5, 0x803E
        addi    %r5, %r5, 0x3020
        bl      __assert
8:      lwz     %r3, 0x0C(%r28)
        lwz     %r0, 0x10(%r28)
        lwz     %r4, 0x14(%r28)
        stw     %r3, 0x38(%r26)
        stw     %r0, 0x3C(%r26)
        stw     %r4, 0x40(%r26)
        lwz     %r0, 0x14(%r26)
        cmplwi  %r26, 0
        beq     9f
        rlwinm. %r0, %r0, 0, 6, 6
        bne     9f
        lwz     %r0, 0x14(%r26)
        rlwinm. %r0, %r0, 0, 8, 8
        bne     10f
        lwz     %r0, 0x14(%r26)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     9f
10:     mr      %r3, %r26
        bl      TUL_JObjSetMtxDirtySub
9:      finish  %r29

done:
        lwz     %r3, 8(%r1)
        lmw     %r25, 100(%r1)
        lfd     %f30, 80(%r1)
        lfd     %f31, 88(%r1)
        lwz     %r0, 132(%r1)
        mtlr    %r0
        addi    %r1, %r1, 128
        blr

        .balign 8
two_pi:
        .long   0x401921FB, 0x54442D18
zero:
        .long   0
thousand:
        .long   0x447A0000
lowest:
        .long   0xFF7FFFFF
