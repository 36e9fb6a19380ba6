# The race-track platforms' box test, written from its steps at its guest
# address: the object's state, each distance formed with the joint's
# translation read twice, the strict compares and the marker.
        .text
        .globl  grTremlow_801EAB50
        .set    ZERO, -0x46EC           # 0x804DB2F4, 0.0
        .set    JOINT_FILE, -0x6FF8     # 0x804D46A8 from r13

        # \reg := the joint's translation at \off minus the position's word
        # at \pos, asserting the joint first.
        .macro  distance reg, off, pos, line
        cmplwi  %r28, 0
        bne     1f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, \line
        lis     %r5, 0x803E
        addi    %r5, %r5, 0x2FD8
        bl      __assert
1:      lfs     \reg, \off(%r28)
        lfs     %f0, \pos(%r30)
        fsubs   \reg, \reg, %f0
        .endm

        # f1 := |joint - position| along one axis: the sign from one
        # reading, the value from another.
        .macro  magnitude off, pos, line
        distance %f1, \off, \pos, \line
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bnl     2f
        distance %f1, \off, \pos, \line
        fneg    %f1, %f1
        b       3f
2:      distance %f1, \off, \pos, \line
3:
        .endm

grTremlow_801EAB50:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -152(%r1)
        stfd    %f31, 144(%r1)
        stfd    %f30, 136(%r1)
        stmw    %r27, 116(%r1)
        mr      %r30, %r3
        mr      %r31, %r4
        fmr     %f30, %f1
        fmr     %f31, %f2
        li      %r3, 32
        bl      Ground_GetMapGObj
        lwz     %r29, 0x2C(%r3)
        lwz     %r28, 0x28(%r3)
        li      %r27, 0
        lbz     %r0, 0xC4(%r29)
        cmplwi  %r0, 2
        bne     done
        magnitude 0x38, 0, 993
        fcmpo   %cr0, %f30, %f1
        bng     marker
        magnitude 0x3C, 4, 1006
        fcmpo   %cr0, %f31, %f1
        bng     marker
        li      %r27, 1
marker:
        cmpwi   %r31, 0
        beq     done
        lbz     %r0, 0xC5(%r29)
        cmplwi  %r0, 0xFF
        bne     done
        li      %r27, 1
done:
        mr      %r3, %r27
        lmw     %r27, 116(%r1)
        lfd     %f30, 136(%r1)
        lfd     %f31, 144(%r1)
        lwz     %r0, 156(%r1)
        mtlr    %r0
        addi    %r1, %r1, 152
        blr
