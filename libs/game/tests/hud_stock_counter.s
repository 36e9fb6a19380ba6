# The number counter's value shown on its digit joints, written from its
# steps: every digit blanked, the value clamped to 0..9999, the digit count
# taken from the unclamped value, one frame request per digit. r28 holds the
# pool at 0x80B80000: +0 10.0, +8 the double 2^52 + 2^31 (s32 conversion).

        .set    POOL, 0x80B8

# f1 = the signed word in `reg`, through the frame.
        .macro  to_float reg
        xoris   %r0, \reg, 0x8000
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f1, 16(%r1)
        lfd     %f2, 8(%r28)
        fsubs   %f1, %f1, %f2
        .endm

# Requests the frame `reg` on counter joint `k`.
        .macro  show k, reg
        to_float \reg
        lwz     %r3, 0x1EC + 4 * \k(%r30)
        bl      TUL_JObjReqAnimAll
        .endm

        .text
        .globl  ifStock_802FA2D0
ifStock_802FA2D0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stmw    %r26, 48(%r1)
        mr      %r31, %r3
        lis     %r28, POOL
        lis     %r30, 0x804A
        addi    %r30, %r30, 0x1378
        lwz     %r3, 0x1EC(%r30)
        lfs     %f1, 0(%r28)
        bl      TUL_JObjReqAnimAll
        mr      %r29, %r31
        cmpwi   %r29, 0
        bgt     1f
        li      %r29, 0
1:      cmpwi   %r29, 9999
        ble     2f
        li      %r29, 9999
2:      li      %r27, 10
        cmpwi   %r31, 999
        ble     .Lthree
        divw    %r26, %r29, %r27
        mullw   %r0, %r26, %r27
        subf    %r4, %r0, %r29
        show    2, %r4
        li      %r0, 100
        divw    %r26, %r29, %r0
        divw    %r3, %r29, %r27
        mullw   %r0, %r26, %r27
        subf    %r4, %r0, %r3
        show    3, %r4
        li      %r0, 1000
        divw    %r26, %r29, %r0
        li      %r0, 100
        divw    %r3, %r29, %r0
        mullw   %r0, %r26, %r27
        subf    %r4, %r0, %r3
        show    4, %r4
        li      %r0, 1000
        divw    %r4, %r29, %r0
        show    5, %r4
        b       .Ldone
.Lthree:
        cmpwi   %r31, 99
        ble     .Ltwo
        divw    %r26, %r29, %r27
        mullw   %r0, %r26, %r27
        subf    %r4, %r0, %r29
        show    3, %r4
        li      %r0, 100
        divw    %r26, %r29, %r0
        divw    %r3, %r29, %r27
        mullw   %r0, %r26, %r27
        subf    %r4, %r0, %r3
        show    4, %r4
        li      %r0, 100
        divw    %r4, %r29, %r0
        show    5, %r4
        b       .Ldone
.Ltwo:
        cmpwi   %r31, 9
        ble     .Lone
        divw    %r26, %r29, %r27
        mullw   %r0, %r26, %r27
        subf    %r4, %r0, %r29
        show    4, %r4
        divw    %r4, %r29, %r27
        show    5, %r4
        b       .Ldone
.Lone:
        show    5, %r29
.Ldone:
        lwz     %r3, 0x1EC(%r30)
        bl      TUL_JObjAnimAll
        lmw     %r26, 48(%r1)
        lwz     %r0, 76(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr
