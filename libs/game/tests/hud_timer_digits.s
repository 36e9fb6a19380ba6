# The match clock's digits written from their steps: minutes, seconds, the
# hours group with its mask from the clock root's hidden flag, hundredths.
# r28 holds ifTime_data, r22 the pool at 0x80B80000: +0 the double 2^52
# (u32 conversion), +8 0.0.

        .set    POOL, 0x80B8

# Glyph `reg` (low byte, unsigned) on digit joint k; the chain is walked again
# for the rate.
        .macro  digit k, reg
        clrlwi  %r0, \reg, 24
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f1, 16(%r1)
        lfd     %f2, 0(%r22)
        fsubs   %f1, %f1, %f2
        lwz     %r3, 8 + 4 * \k(%r28)
        lwz     %r3, 0x18(%r3)
        lwz     %r3, 8(%r3)
        lwz     %r3, 8(%r3)
        lwz     %r3, 0x64(%r3)
        bl      TUL_AObjReqAnim
        lwz     %r3, 8 + 4 * \k(%r28)
        lwz     %r3, 0x18(%r3)
        lwz     %r3, 8(%r3)
        lwz     %r3, 8(%r3)
        lwz     %r3, 0x64(%r3)
        lfs     %f1, 8(%r22)
        bl      TUL_AObjSetRate
        .endm

# dst = a % b and a / b into quot (signed, truncating).
        .macro  divmod dst, quot, a, b
        divw    \quot, \a, \b
        mullw   \dst, \quot, \b
        subf    \dst, \dst, \a
        .endm

        .macro  flags fn, k, mask
        lwz     %r3, 8 + 4 * \k(%r28)
        mr      %r4, \mask
        bl      \fn
        .endm

        .text
        .globl  ifTime_SetTime
ifTime_SetTime:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stmw    %r18, 24(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        lis     %r28, 0x804A
        addi    %r28, %r28, 0x1078
        lis     %r22, POOL
        li      %r21, 10
        li      %r20, 60
        li      %r19, 100
        bl      gm_GetStartVantorRules
        lbz     %r27, 1(%r3)
        rlwinm  %r27, %r27, 31, 31, 31
        li      %r0, 3600
        divw    %r26, %r30, %r0
        divw    %r25, %r30, %r20
        mullw   %r0, %r26, %r20
        subf    %r24, %r0, %r25
        cmpwi   %r27, 0
        beq     1f
        divmod  %r3, %r18, %r24, %r19
        b       2f
1:      divmod  %r3, %r18, %r25, %r19
        li      %r26, 0
2:      divw    %r23, %r3, %r21
        digit   4, %r23
        divmod  %r23, %r18, %r24, %r21
        digit   5, %r23
        divmod  %r3, %r18, %r30, %r20
        divw    %r23, %r3, %r21
        digit   8, %r23
        divmod  %r3, %r18, %r30, %r20
        divmod  %r23, %r18, %r3, %r21
        digit   9, %r23
        cmpwi   %r26, 0
        beq     .Lno_hours
        mr      %r3, %r31
        bl      TUL_JObjGetFlags
        andi.   %r23, %r3, 0x10
        xori    %r23, %r23, 0x10
        flags   TUL_JObjClearFlags, 0, %r23
        flags   TUL_JObjClearFlags, 3, %r23
        divmod  %r3, %r18, %r26, %r21
        digit   3, %r3
        divmod  %r3, %r18, %r26, %r19
        cmpwi   %r3, 9
        bgt     3f
        flags   TUL_JObjSetFlags, 2, %r23
        b       .Lfraction
3:      divmod  %r3, %r18, %r26, %r19
        divw    %r18, %r3, %r21
        flags   TUL_JObjClearFlags, 2, %r23
        digit   2, %r18
        b       .Lfraction
.Lno_hours:
        li      %r23, 0x10
        flags   TUL_JObjSetFlags, 3, %r23
        flags   TUL_JObjSetFlags, 2, %r23
        flags   TUL_JObjSetFlags, 0, %r23
.Lfraction:
        divmod  %r3, %r18, %r29, %r19
        divw    %r23, %r3, %r21
        digit   6, %r23
        divmod  %r23, %r18, %r29, %r21
        digit   7, %r23
        lmw     %r18, 24(%r1)
        lwz     %r0, 92(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr
