# grtfennow's map object 2 process and touch-line answer, written from their
# steps at their guest addresses; their callees are stand-ins of the test.
        .text
        .globl  grTFennow_80223388
        .globl  grTFennow_802234F8
        .set    BASE, 0x80223388
        .set    K_EDGE, 0x7F08          # 130.0 from r2
        .set    PARAM, 0x804D6B10 - 0x804DB6A0  # yakumono_param from r13

# r3 map object 2: its seven parts' collision joints switched by their x.
grTFennow_80223388:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x40(%r1)
        stmw    %r28, 0x30(%r1)
        mr      %r31, %r3
        li      %r0, 55
        sth     %r0, 0x0C(%r1)
        li      %r0, 57
        sth     %r0, 0x0E(%r1)
        li      %r0, 59
        sth     %r0, 0x10(%r1)
        li      %r0, 61
        sth     %r0, 0x12(%r1)
        li      %r0, 63
        sth     %r0, 0x14(%r1)
        li      %r0, 65
        sth     %r0, 0x16(%r1)
        li      %r0, 67
        sth     %r0, 0x18(%r1)
        li      %r0, -1
        sth     %r0, 0x1A(%r1)
        addi    %r30, %r1, 0x0A
        b       next
part:   li      %r3, 2
        mr      %r4, %r29
        bl      Ground_801C32D4
        cmpwi   %r3, -1
        beq     next
        mr      %r28, %r3
        mr      %r3, %r31
        mr      %r4, %r29
        bl      Ground_801C3FA4
        cmplwi  %r3, 0
        bne     placed
        mr      %r3, %r28
        bl      mpLib_80057BC0
        b       next
placed: li      %r4, 0
        addi    %r5, %r1, 0x1C
        bl      lb_8000B1CC
        lfs     %f1, 0x1C(%r1)
        lfs     %f0, K_EDGE(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     off                     # not x < 130 (NaN too)
        mr      %r3, %r28
        bl      mpJointListAdd
        b       next
off:    mr      %r3, %r28
        bl      mpLib_80057BC0
next:   lhau    %r29, 2(%r30)
        cmpwi   %r29, -1
        bne     part
        bl      lb_800115F4
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        lmw     %r28, 0x30(%r1)
        lwz     %r0, 0x44(%r1)
        addi    %r1, %r1, 0x40
        mtlr    %r0
        blr

# r3 the line: the block's first word for a line of joint 0 or 1.
        .org    0x802234F8 - BASE
grTFennow_802234F8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stw     %r31, 0x14(%r1)
        stw     %r30, 0x10(%r1)
        mr      %r31, %r3
        cmpwi   %r3, -1
        bne     1f
        li      %r3, 0
        b       2f
1:      bl      mpJointFromLine
        cmpwi   %r3, -1
        mr      %r30, %r3
        bne     3f
        li      %r3, 0
        b       2f
3:      mr      %r3, %r31
        bl      mpLineGetKind
        cmplwi  %r30, 1
        bgt     4f
        lwz     %r3, PARAM(%r13)
        lwz     %r3, 0(%r3)
        b       2f
4:      li      %r3, 0
2:      lwz     %r0, 0x1C(%r1)
        lwz     %r31, 0x14(%r1)
        lwz     %r30, 0x10(%r1)
        addi    %r1, %r1, 0x18
        mtlr    %r0
        blr
