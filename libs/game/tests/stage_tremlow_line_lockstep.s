# The race-track stage's line test for the CPU player, written from its
# steps at its guest address: the stage and line checks, the joint look-up
# (a stand-in of the test) and the chain of flags in registers and frame
# words, ending in r3.
        .text
        .globl  grTremlow_801EF844
grTremlow_801EF844:
        mflr    %r0
        lis     %r4, 0x804A
        stw     %r0, 4(%r1)
        addi    %r4, %r4, -0x1938       # stage_info
        stwu    %r1, -104(%r1)
        stmw    %r14, 0x20(%r1)
        lwz     %r0, 0x88(%r4)
        cmpwi   %r0, 19
        bne     no_line
        cmpwi   %r3, -1
        beq     no_line
        bl      mpJointFromLine         # at 0x801EF870
        li      %r0, 1
        stw     %r0, 0x18(%r1)
        stw     %r0, 0x14(%r1)
        stw     %r0, 0x10(%r1)
        li      %r4, 1
        li      %r5, 1
        li      %r6, 1
        li      %r7, 1
        li      %r8, 1
        li      %r9, 1
        li      %r10, 1
        li      %r11, 1
        li      %r12, 1
        li      %r14, 1
        li      %r15, 1
        li      %r16, 1
        li      %r17, 1
        li      %r18, 1
        li      %r19, 1
        li      %r20, 1
        li      %r21, 1
        li      %r22, 1
        li      %r23, 1
        li      %r24, 1
        li      %r25, 1
        li      %r26, 1
        li      %r27, 1
        li      %r28, 1
        li      %r29, 1
        li      %r30, 1
        li      %r31, 1
        cmpwi   %r3, 33
        beq     link_0
        cmpwi   %r3, 35
        beq     link_0
        li      %r11, 0
link_0:
        cmpwi   %r11, 0
        bne     link_1
        cmpwi   %r3, 38
        beq     link_1
        li      %r10, 0
link_1:
        cmpwi   %r10, 0
        bne     link_2
        cmpwi   %r3, 39
        beq     link_2
        li      %r9, 0
link_2:
        cmpwi   %r9, 0
        bne     link_3
        cmpwi   %r3, 40
        beq     link_3
        li      %r8, 0
link_3:
        cmpwi   %r8, 0
        bne     link_4
        cmpwi   %r3, 36
        beq     link_4
        li      %r7, 0
link_4:
        cmpwi   %r7, 0
        bne     link_5
        cmpwi   %r3, 37
        beq     link_5
        li      %r6, 0
link_5:
        cmpwi   %r6, 0
        bne     link_6
        cmpwi   %r3, 41
        beq     link_6
        li      %r5, 0
link_6:
        cmpwi   %r5, 0
        bne     link_7
        cmpwi   %r3, 42
        beq     link_7
        li      %r4, 0
link_7:
        cmpwi   %r4, 0
        bne     link_8
        cmpwi   %r3, 43
        beq     link_8
        li      %r12, 0
link_8:
        cmpwi   %r12, 0
        bne     link_9
        cmpwi   %r3, 44
        beq     link_9
        li      %r31, 0
link_9:
        cmpwi   %r31, 0
        bne     link_10
        cmpwi   %r3, 45
        beq     link_10
        li      %r30, 0
link_10:
        cmpwi   %r30, 0
        bne     link_11
        cmpwi   %r3, 46
        beq     link_11
        li      %r29, 0
link_11:
        cmpwi   %r29, 0
        bne     link_12
        cmpwi   %r3, 47
        beq     link_12
        li      %r28, 0
link_12:
        cmpwi   %r28, 0
        bne     link_13
        cmpwi   %r3, 48
        beq     link_13
        li      %r27, 0
link_13:
        cmpwi   %r27, 0
        bne     link_14
        cmpwi   %r3, 49
        beq     link_14
        li      %r26, 0
link_14:
        cmpwi   %r26, 0
        bne     link_15
        cmpwi   %r3, 50
        beq     link_15
        li      %r25, 0
link_15:
        cmpwi   %r25, 0
        bne     link_16
        cmpwi   %r3, 51
        beq     link_16
        li      %r24, 0
link_16:
        cmpwi   %r24, 0
        bne     link_17
        cmpwi   %r3, 52
        beq     link_17
        li      %r23, 0
link_17:
        cmpwi   %r23, 0
        bne     link_18
        cmpwi   %r3, 53
        beq     link_18
        li      %r22, 0
link_18:
        cmpwi   %r22, 0
        bne     link_19
        cmpwi   %r3, 54
        beq     link_19
        li      %r21, 0
link_19:
        cmpwi   %r21, 0
        bne     link_20
        cmpwi   %r3, 55
        beq     link_20
        li      %r20, 0
link_20:
        cmpwi   %r20, 0
        bne     link_21
        cmpwi   %r3, 56
        beq     link_21
        li      %r19, 0
link_21:
        cmpwi   %r19, 0
        bne     link_22
        cmpwi   %r3, 57
        beq     link_22
        li      %r18, 0
link_22:
        cmpwi   %r18, 0
        bne     link_23
        cmpwi   %r3, 58
        beq     link_23
        li      %r17, 0
link_23:
        cmpwi   %r17, 0
        bne     link_24
        cmpwi   %r3, 59
        beq     link_24
        li      %r16, 0
link_24:
        cmpwi   %r16, 0
        bne     link_25
        cmpwi   %r3, 60
        beq     link_25
        li      %r15, 0
link_25:
        cmpwi   %r15, 0
        bne     link_26
        cmpwi   %r3, 61
        beq     link_26
        li      %r14, 0
link_26:
        cmpwi   %r14, 0
        bne     link_27
        cmpwi   %r3, 62
        beq     link_27
        li      %r4, 0
        stw     %r4, 0x10(%r1)
link_27:
        lwz     %r4, 0x10(%r1)
        cmpwi   %r4, 0
        bne     link_28
        cmpwi   %r3, 63
        beq     link_28
        li      %r4, 0
        stw     %r4, 0x14(%r1)
link_28:
        lwz     %r4, 0x14(%r1)
        cmpwi   %r4, 0
        bne     link_29
        cmpwi   %r3, 64
        beq     link_29
        li      %r4, 0
        stw     %r4, 0x18(%r1)
link_29:
        lwz     %r4, 0x18(%r1)
        cmpwi   %r4, 0
        bne     link_30
        cmpwi   %r3, 65
        beq     link_30
        li      %r0, 0
link_30:
        cmpwi   %r0, 0
        beq     no_line
        li      %r3, 1
        b       leave
no_line:
        li      %r3, 0
leave:
        lmw     %r14, 0x20(%r1)
        lwz     %r0, 108(%r1)
        mtlr    %r0
        addi    %r1, %r1, 104
        blr
