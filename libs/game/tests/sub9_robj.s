# Functions of the reference-object unit as guest code at their guest
# addresses, written from their steps (the same single- and double-precision
# operations in the same operand order, the same guest calls), for the
# lockstep tests of their ports. The unit's constants are read through r2
# as the guest code does; the immediates of the structured direction-up
# port are read from past them (the tests write both). Callees are linked
# by address.

        .set    ONE, -4920              # robj_one, single
        .set    INT_BIAS, -4912         # double
        .set    EPS, -4904              # robj_eps, single
        .set    ZERO, -4900             # robj_zero, single
        .set    HALF, -4928             # robj_half, double
        .set    THREE, -4896            # robj_three, double
        .set    IMM_ONE, 0x600          # 1.0, 0.0 and 1e-10 as singles
        .set    IMM_ZERO, 0x604
        .set    IMM_EPS, 0x608

        .globl  TUL_RObjGetGlobalPosition, set_dirup_matrix, resolveCnsDirUp, resolveCnsOrientation

# r3 = list, r4 = subtype, r5 = result -> r3 = count.
        .section .t_position, "ax"
TUL_RObjGetGlobalPosition:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r26, 40(%r1)
        lis     %r6, 0x803B9580@ha
        addi    %r6, %r6, 0x803B9580@l
        lwz     %r0, 0(%r6)
        stw     %r0, 20(%r1)
        lwz     %r0, 4(%r6)
        stw     %r0, 24(%r1)
        lwz     %r0, 8(%r6)
        stw     %r0, 28(%r1)
        mr.     %r31, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        li      %r30, 0
        bne     1f
        li      %r3, 0
        b       .Lp_return
1:      lis     %r27, 0x80406E68@ha
        addi    %r27, %r27, 0x80406E68@l
.Lp_object:
        lwz     %r4, 4(%r31)
        rlwinm  %r3, %r4, 0, 1, 3
        addis   %r0, %r3, -0x1000
        cmpwi   %r0, 0
        bne     .Lp_next
        andis.  %r0, %r4, 0x8000
        beq     .Lp_next
        clrlwi  %r0, %r4, 4
        cmplw   %r28, %r0
        bne     .Lp_next
        lwz     %r0, 8(%r31)
        cmpwi   %r0, 0
        bne     2f
        subi    %r3, %r13, 22504
        li      %r4, 498
        mr      %r5, %r27
        bl      __assert
2:      lwz     %r26, 8(%r31)
        cmpwi   %r26, 0
        beq     3f
        lwz     %r4, 20(%r26)
        andis.  %r0, %r4, 0x0080
        bne     3f
        andi.   %r0, %r4, 0x40
        beq     3f
        mr      %r3, %r26
        bl      TUL_JObjSetupMatrixSub
3:      lwz     %r3, 8(%r31)
        addi    %r30, %r30, 1
        .irp    i, 0, 1, 2
        lfs     %f0, 20+4*\i(%r1)
        lfs     %f1, 0x50+16*\i(%r3)
        fadds   %f0, %f0, %f1
        stfs    %f0, 20+4*\i(%r1)
        .endr
.Lp_next:
        lwz     %r31, 0(%r31)
        cmpwi   %r31, 0
        bne     .Lp_object
        cmpwi   %r30, 0
        beq     .Lp_count
        lis     %r0, 0x4330
        stw     %r0, 32(%r1)
        xoris   %r0, %r30, 0x8000
        stw     %r0, 36(%r1)
        lfd     %f0, 32(%r1)
        lfd     %f1, INT_BIAS(%r2)
        fsubs   %f0, %f0, %f1
        lfs     %f1, ONE(%r2)
        fdivs   %f0, %f1, %f0           # inv
        .irp    i, 0, 1, 2
        lfs     %f1, 20+4*\i(%r1)
        fmuls   %f1, %f0, %f1
        stfs    %f1, 4*\i(%r29)
        .endr
.Lp_count:
        mr      %r3, %r30
.Lp_return:
        lmw     %r26, 40(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr
