# The race-track platforms' near-a-platform test and the highest-car query,
# written from their steps at their guest addresses; the map-object look-up
# and the assert are stand-ins of the test.
        .text
        .globl  grTremlow_801E8794
        .globl  grTremlow_801E8B84
        .set    BASE, 0x801E8794
        .set    ZERO, -0x46EC           # 0x804DB2F4, 0.0
        .set    JOINT_FILE, -0x6FF8     # 0x804D46A8 from r13

        # f1 := |translation at \off of the joint in r26 - point word \pos|,
        # the joint asserted first with \line.
        .macro  magnitude off, pos, line
        cmplwi  %r26, 0
        bne     1f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, \line
        lis     %r5, 0x803E
        addi    %r5, %r5, 0x2FD8
        bl      __assert
1:      lfs     %f1, \off(%r26)
        lfs     %f0, \pos(%r28)
        fsubs   %f1, %f1, %f0
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bnl     2f
        fneg    %f1, %f1
2:
        .endm

# r3 = joint to skip, r4 = point, r5 = marker test, f1, f2 = half sizes.
grTremlow_801E8794:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -144(%r1)
        stfd    %f31, 136(%r1)
        stfd    %f30, 128(%r1)
        stmw    %r25, 100(%r1)
        mr      %r27, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        fmr     %f30, %f1
        fmr     %f31, %f2
        li      %r3, 32
        bl      Ground_GetMapGObj
        lwz     %r31, 0x2C(%r3)
        li      %r30, 0
near_loop:
        slwi    %r0, %r30, 2
        add     %r3, %r31, %r0
        lwz     %r26, 0xD4(%r3)
        cmplw   %r26, %r27
        beq     near_next
        mulli   %r0, %r30, 84
        add     %r25, %r31, %r0
        lbz     %r0, 0xE5(%r25)
        cmplwi  %r0, 3
        bne     near_next
        magnitude 0x38, 0, 993
        fcmpo   %cr0, %f30, %f1
        bng     near_marker
        magnitude 0x3C, 4, 1006
        fcmpo   %cr0, %f31, %f1
        bng     near_marker
        li      %r3, 1
        b       near_done
near_marker:
        cmpwi   %r29, 0
        beq     near_next
        lbz     %r0, 0xE6(%r25)
        cmplwi  %r0, 255
        bne     near_next
        li      %r3, 1
        b       near_done
near_next:
        addi    %r30, %r30, 1
        cmpwi   %r30, 3
        blt     near_loop
        li      %r3, 0
near_done:
        lmw     %r25, 100(%r1)
        lfd     %f30, 128(%r1)
        lfd     %f31, 136(%r1)
        lwz     %r0, 148(%r1)
        mtlr    %r0
        addi    %r1, %r1, 144
        blr

        .org    0x801E8B84 - BASE
# f1 = y upper bound, f2 = y lower bound, f3 = x lower bound, f4 = x upper.
grTremlow_801E8B84:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stfd    %f30, 48(%r1)
        stfd    %f29, 40(%r1)
        stfd    %f28, 32(%r1)
        fmr     %f28, %f1
        fmr     %f29, %f2
        fmr     %f30, %f3
        fmr     %f31, %f4
        li      %r3, 33
        bl      Ground_GetMapGObj
        lwz     %r4, 0x2C(%r3)
        lis     %r6, lowest@ha
        lfs     %f1, lowest@l(%r6)
        li      %r5, 0
car_loop:
        mulli   %r0, %r5, 64
        add     %r6, %r4, %r0
        lbz     %r0, 0xD4(%r6)
        srwi    %r0, %r0, 2
        cmplwi  %r0, 1
        beq     car_next
        lfs     %f2, 0xE4(%r6)
        lfs     %f3, 0xE0(%r6)
        fcmpo   %cr0, %f28, %f2
        bng     car_next
        fcmpo   %cr0, %f29, %f2
        bnl     car_next
        fcmpo   %cr0, %f31, %f3
        bng     car_next
        fcmpo   %cr0, %f30, %f3
        bnl     car_next
        fcmpo   %cr0, %f2, %f1
        bng     car_next
        fmr     %f1, %f2
car_next:
        addi    %r5, %r5, 1
        cmpwi   %r5, 4
        blt     car_loop
        lfd     %f28, 32(%r1)
        lfd     %f29, 40(%r1)
        lfd     %f30, 48(%r1)
        lfd     %f31, 56(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr
lowest:
        .long   0xFF7FFFFF
